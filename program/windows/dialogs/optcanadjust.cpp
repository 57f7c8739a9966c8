/*
 * Edits the names and broadcast marks of the CAN nodes, one row of widgets per node. LoadRows
 * copies the table in the settings into the rows, StoreRows copies them back, and WriteRows has
 * the table written to the settings file, so storing must come before writing. Every change of a
 * row sets modified, which enables Save and makes FormClose ask. CANDevicesUnsaved in the settings
 * carries an unwritten state over to the next opening.
 */
#include "dialogs/optcanadjust.h"

#include "spectrumfiles/ansitext.h"
#include "widgets/dialogbutton.h"
#include "widgets/languagechoice.h"
#include "widgets/namedwidget.h"
#include "widgets/singlelinevalidator.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace morvane {

namespace {

// Filled by position: window title, Close, Cancel, Help, All new, Save, group title and the
// heading over the names. SetTexts hands them to the widgets.
const TOptCanAdjustTexts GermanTexts = {
    QStringLiteral("Geräte-Einstellung"),
    QStringLiteral("S&chließen"),
    QStringLiteral("&Abbrechen"),
    QStringLiteral("&Hilfe"),
    QStringLiteral("Alle &neu"),
    QStringLiteral("&Speichern"),
    QStringLiteral("Geräte"),
    QStringLiteral("Bezeichnung"),
};

const TOptCanAdjustTexts EnglishTexts = {
    QStringLiteral("Device adjust"), QStringLiteral("&Close"), QStringLiteral("C&ancel"), QStringLiteral("&Help"),
    QStringLiteral("All &new"),      QStringLiteral("&Save"),  QStringLiteral("Devices"), QStringLiteral("Name"),
};

const TOptCanAdjustTexts FrenchTexts = {
    QStringLiteral("Régler l'appareil"), QStringLiteral("&Fermer"),
    QStringLiteral("A&nnuler"),          QStringLiteral("&Aide"),
    QStringLiteral("Tout &nouveau"),     QStringLiteral("&Enregistrer"),
    QStringLiteral("Appareils"),         QStringLiteral("Nom"),
};

const QString BroadcastHeading = QStringLiteral("Broadcast");
constexpr int NameEditLength = 15;
constexpr int HeadingRow = 0;
constexpr int BevelRow = 1;
// Grid rows 0 and 1 hold the headings and the line below them, so the nodes start at row 2.
constexpr int FirstNodeRow = 2;

QString NumberedName(const char* prefix, int node)
{
    return QLatin1String(prefix) + QString::number(node);
}

QFrame* Bevel(QWidget* parent, const char* name)
{
    auto* bevel = NewNamed<QFrame>(name, parent);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return bevel;
}

// A node counts as in use when its slot says so; while no slot says so (and
// nothing in the program marks one), every node does, so that All new never
// leaves the operator without a row to type in.
bool NodeInUse(const TSettings& settings, int node)
{
    const auto& devices = settings.CANDevices;
    // The table is indexed by node number; slots before FirstNode do not count as marked.
    const bool anyMarked = std::any_of(devices.begin() + FirstNode, devices.end(),
                                       [](const TCanDeviceEntry& entry) { return entry.InUse != 0; });
    // With no slot marked every node passes; with node 3 alone marked, only node 3 does.
    return !anyMarked || devices[node].InUse != 0;
}

} // namespace

// The widgets must exist before FormCreate sets their texts and loads the rows.
TOptCanAdjust::TOptCanAdjust(TProgramContext& context, QWidget* parent) : TClosingDialog(parent), context(context)
{
    BuildForm();
    FormCreate();
}

void TOptCanAdjust::BuildForm()
{
    setObjectName(QStringLiteral("OptCanAdjust"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildRows());
    layout->addLayout(BuildButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Needs the button that BuildButtons has just created. Focus starts on Close, so stray typing
    // does not change a name.
    BitBtnClose->setFocus();
}

QGroupBox* TOptCanAdjust::BuildRows()
{
    GroupBoxDvcs = NewNamed<QGroupBox>("GroupBoxDvcs", this);
    LabelNames = NewNamed<QLabel>("LabelNames", GroupBoxDvcs);
    auto* broadcast = NewNamed<QLabel>("Label16", GroupBoxDvcs);
    broadcast->setText(BroadcastHeading);
    auto* layout = new QGridLayout(GroupBoxDvcs);
    layout->addWidget(LabelNames, HeadingRow, 1);
    layout->addWidget(broadcast, HeadingRow, 2, Qt::AlignHCenter);
    layout->addWidget(Bevel(GroupBoxDvcs, "Bevel1"), BevelRow, 0, 1, 3);
    for (int node = FirstNode; node <= LastNode; ++node) {
        AddRow(layout, node);
    }
    return GroupBoxDvcs;
}

// Creates the three widgets of one node and records them in rows, where the later loops find them
// by node number.
void TOptCanAdjust::AddRow(QGridLayout* layout, int node)
{
    QGroupBox* group = GroupBoxDvcs;
    TRow& row = rows[node];
    // qPrintable points into a temporary that lasts until the end of the statement, so the pointer
    // must not be kept.
    row.Label = NewNamed<QLabel>(qPrintable(NumberedName("Label", node)), group);
    row.Label->setText(QString::number(node));
    row.Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.Edit = NewNamed<QLineEdit>(qPrintable(NumberedName("Edit", node)), group);
    row.Edit->setMaxLength(NameEditLength);
    row.Edit->setValidator(new TSingleLineValidator(row.Edit));
    row.Edit->setMinimumWidth(row.Edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * NameEditLength);
    row.CheckBox = NewNamed<QCheckBox>(qPrintable(NumberedName("CheckBox", node)), group);
    // textChanged also fires when the program sets the text, so loading and clearing rows reach
    // SetModified too. That function uses BitBtnSave, which does not exist yet while the rows are
    // built; no text may be set here after connecting.
    connect(row.Edit, &QLineEdit::textChanged, this, &TOptCanAdjust::Edit1Change);
    connect(row.CheckBox, &QCheckBox::toggled, this, &TOptCanAdjust::CheckBox1Click);
    // FirstNode lands in FirstNodeRow, and each following node one row lower.
    const int gridRow = FirstNodeRow + node - FirstNode;
    layout->addWidget(row.Label, gridRow, 0);
    layout->addWidget(row.Edit, gridRow, 1);
    layout->addWidget(row.CheckBox, gridRow, 2, Qt::AlignHCenter);
}

QLayout* TOptCanAdjust::BuildButtons()
{
    BitBtnClose = NewDialogButton("BitBtnClose");
    BitBtnBreak = NewDialogButton("BitBtnBreak");
    BitBtnHelp = NewDialogButton("BitBtnHelp");
    // Hidden, the button takes no room in the layout, yet it still exists for SetTexts.
    BitBtnHelp->hide();
    BtnAllNew = NewDialogButton("BtnAllNew");
    BitBtnSave = NewDialogButton("BitBtnSave");
    // accept() ends in the overridden done(), so Close passes through FormClose like the other
    // ways out.
    connect(BitBtnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnBreak, &QPushButton::clicked, this, &TOptCanAdjust::BitBtnBreakClick);
    connect(BtnAllNew, &QPushButton::clicked, this, &TOptCanAdjust::BtnAllNewClick);
    connect(BitBtnSave, &QPushButton::clicked, this, &TOptCanAdjust::BitBtnSaveClick);
    auto* layout = new QVBoxLayout;
    layout->addWidget(BitBtnClose);
    layout->addWidget(BitBtnBreak);
    layout->addWidget(BitBtnHelp);
    layout->addStretch();
    layout->addWidget(Bevel(this, "Bevel2"));
    layout->addWidget(BtnAllNew);
    layout->addWidget(BitBtnSave);
    return layout;
}

void TOptCanAdjust::FormCreate()
{
    using TSetLanguage = void (TOptCanAdjust::*)();
    const TSetLanguage setLanguage =
        ByLanguage<TSetLanguage>(context.Settings.Language, &TOptCanAdjust::SetLanguageGerman,
                                 &TOptCanAdjust::SetLanguageEnglish, &TOptCanAdjust::SetLanguageFrench);
    (this->*setLanguage)();
    LoadRows();
    // Must follow LoadRows, whose texts have set modified through the change signals. This puts
    // back the real state: unchanged, unless an earlier store failed.
    SetModified(context.Settings.CANDevicesUnsaved);
}

// Never keeps the dialog open; the table in memory keeps the edited rows
// whatever the answer. No lets go of rows an earlier store could not write,
// as of the new ones.
bool TOptCanAdjust::FormClose()
{
    // Untouched rows are neither stored nor asked about.
    if (!modified) {
        return true;
    }
    StoreRows();
    if (context.Dialogs.AskSaveChanges()) {
        // The result is not needed: a failed write does not hold the dialog open, and the unsaved
        // flag brings the question back next time.
        WriteRows();
    } else {
        context.Settings.CANDevicesUnsaved = false;
    }
    return true;
}

// Cancel withdraws nothing: it closes as Close does, with the same question.
void TOptCanAdjust::BitBtnBreakClick()
{
    done(QDialog::Rejected);
}

void TOptCanAdjust::SetLanguageGerman()
{
    SetTexts(GermanTexts);
}

void TOptCanAdjust::SetLanguageEnglish()
{
    SetTexts(EnglishTexts);
}

void TOptCanAdjust::SetLanguageFrench()
{
    SetTexts(FrenchTexts);
}

void TOptCanAdjust::SetTexts(const TOptCanAdjustTexts& texts)
{
    setWindowTitle(texts.Form);
    BitBtnClose->setText(texts.Close);
    BitBtnBreak->setText(texts.Break);
    BitBtnHelp->setText(texts.Help);
    BtnAllNew->setText(texts.AllNew);
    BitBtnSave->setText(texts.Save);
    GroupBoxDvcs->setTitle(texts.Devices);
    LabelNames->setText(texts.Names);
}

void TOptCanAdjust::Edit1Change()
{
    SetModified(true);
}

void TOptCanAdjust::CheckBox1Click()
{
    SetModified(true);
}

// Only a successful write clears modified; after a failure the button stays enabled for another
// try.
void TOptCanAdjust::BitBtnSaveClick()
{
    StoreRows();
    if (WriteRows()) {
        SetModified(false);
    }
}

// Empties the rows on screen only. The table keeps the old names until StoreRows runs, on Save or
// on closing.
void TOptCanAdjust::BtnAllNewClick()
{
    ClearRows();
    // Rows are disabled only here; after loading, all of them can be edited.
    DisableRowsNotInUse();
    // Needed although clearing sends change signals: rows that were already empty send none.
    SetModified(true);
}

// Saved is always the opposite of modified, so modified alone is kept.
void TOptCanAdjust::SetModified(bool value)
{
    modified = value;
    BitBtnSave->setEnabled(modified);
}

// A longer name from the settings file is shown whole, so that storing the
// rows does not cut it; typing stays limited to NameEditLength.
void TOptCanAdjust::LoadRows()
{
    for (int node = FirstNode; node <= LastNode; ++node) {
        const TCanDeviceEntry& entry = context.Settings.CANDevices[node];
        // Must come before setText, which cuts the text to the current limit. A name of 20
        // characters raises the limit of its row to 20, one of 8 leaves it at 15.
        rows[node].Edit->setMaxLength(std::max<int>(NameEditLength, entry.Name.size()));
        rows[node].Edit->setText(entry.Name);
        rows[node].CheckBox->setChecked(entry.Broadcast);
    }
}

// A store the settings file refused leaves the rows unsaved, here and when
// the dialog is opened again, so that Save stays offered and closing asks.
bool TOptCanAdjust::WriteRows()
{
    return NoteWritten(context.Settings.CANDevicesUnsaved, context.Ini.WriteCanDevices());
}

// Disabled rows are stored as well, so after All new their slots become empty too. InUse is left
// as it was.
void TOptCanAdjust::StoreRows()
{
    for (int node = FirstNode; node <= LastNode; ++node) {
        TCanDeviceEntry& entry = context.Settings.CANDevices[node];
        // The limit passed here is DeviceNameLength, not the 15 characters of the edit field.
        entry.Name = AnsiText(rows[node].Edit->text(), DeviceNameLength);
        entry.Broadcast = rows[node].CheckBox->isChecked();
    }
}

void TOptCanAdjust::ClearRows()
{
    for (int node = FirstNode; node <= LastNode; ++node) {
        rows[node].Edit->clear();
        rows[node].CheckBox->setChecked(false);
    }
}

// Reads the marks from the table, not from the rows, so clearing the rows beforehand does not
// affect the outcome.
void TOptCanAdjust::DisableRowsNotInUse()
{
    for (int node = FirstNode; node <= LastNode; ++node) {
        const bool inUse = NodeInUse(context.Settings, node);
        rows[node].Label->setEnabled(inUse);
        rows[node].Edit->setEnabled(inUse);
        rows[node].CheckBox->setEnabled(inUse);
    }
}

} // namespace morvane
