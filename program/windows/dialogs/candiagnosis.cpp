/*
 * Shows a snapshot of the library's CAN data in three group boxes of read-only fields. The
 * constructor first builds all widgets, then FormCreate sets the captions, reads the library
 * values into members and copies these into the fields. Each step needs the one before it: the
 * captions need the labels, and the version field needs the replacement text that SetTexts stores.
 * Nothing is read again later, so a new state of the bus shows only in a newly made window.
 */
#include "dialogs/candiagnosis.h"

#include "MorvaneAPI32.h"
#include "dialogs/candiagnosisformat.h"
#include "messages/hexcode.h"
#include "messages/librarytext.h"
#include "widgets/languagechoice.h"
#include "widgets/memosize.h"
#include "widgets/namedwidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace morvane {

namespace {

// Thirteen strings in the order of the fields in TCANDiagnosisTexts. As all fields have the same
// type, a string left out still compiles: without the third one, the manufacturer's caption would
// move to the driver label and the last field would stay empty.
const TCANDiagnosisTexts GermanTexts = {
    QStringLiteral("Diagnose CAN-Bus "),
    QStringLiteral("Hardware"),
    QStringLiteral("Treiber"),
    QStringLiteral("Hersteller"),
    QStringLiteral("Netzwerk"),
    QStringLiteral("Name"),
    QStringLiteral("Baudrate"),
    QStringLiteral("Verzögerungszeiten"),
    QStringLiteral("Connector"),
    QStringLiteral("Letzte CAN-Funktion"),
    QStringLiteral("Letzter CAN-Fehler"),
    QStringLiteral("Letzter CAN-Status"),
    QStringLiteral("nicht verfügbar "),
};

// Filled row by row, left to right, so the third entry of the first row is the driver caption.
const TCANDiagnosisTexts EnglishTexts = {
    QStringLiteral("Diagnosis CAN-Bus "), QStringLiteral("Hardware"),       QStringLiteral("Driver"),
    QStringLiteral("Manufacturer"),       QStringLiteral("Network"),        QStringLiteral("Name"),
    QStringLiteral("Baudrate"),           QStringLiteral("Delay times"),    QStringLiteral("Connector"),
    QStringLiteral("Last CAN function"),  QStringLiteral("Last CAN error"), QStringLiteral("Last CAN status"),
    QStringLiteral("not available "),
};

const TCANDiagnosisTexts FrenchTexts = {
    QStringLiteral("Diagnosis CAN-bus "),
    QStringLiteral("Materiel"),
    QStringLiteral("Driver"),
    QStringLiteral("Manufacture"),
    QStringLiteral("Réseau"),
    QStringLiteral("Nom"),
    QStringLiteral("Baudrate"),
    QStringLiteral("Temps délai"),
    QStringLiteral("Connexion"),
    QStringLiteral("Ultimate CAN fonction"),
    QStringLiteral("Ultimate CAN erreur"),
    QStringLiteral("Ultimate CAN statut"),
    QStringLiteral("not available "),
};

const QColor Silver(192, 192, 192);
constexpr int VersionInfoVisibleLines = 4;

// The value fields are read-only and silver, so they read as output.
void MakeValueField(QWidget& field)
{
    // Works on a copy of the field's palette, so its other colours stay. Base is the background of
    // text entry widgets, and setting it without a colour group covers the active, inactive and
    // disabled state alike.
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, Silver);
    field.setPalette(palette);
}

QLineEdit* ValueEdit(QWidget* parent, const char* name)
{
    auto* edit = NewNamed<QLineEdit>(name, parent);
    edit->setReadOnly(true);
    MakeValueField(*edit);
    return edit;
}

// For captions that are the same in every language: SetTexts does not touch these labels, so their
// text is set here and no member keeps them.
QLabel* FixedLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = NewNamed<QLabel>(name, parent);
    label->setText(text);
    return label;
}

// A label and its value field side by side in row of layout.
void AddValueRow(QGridLayout& layout, int row, QLabel*& label, const char* labelName, QLineEdit*& edit,
                 const char* editName)
{
    // The layout must already be installed on its group box, since the box found here becomes the
    // parent of both widgets. The label and edit pointers are passed by reference, so the call
    // fills the dialog's members; the label stays blank until SetTexts runs.
    QWidget* group = layout.parentWidget();
    label = NewNamed<QLabel>(labelName, group);
    edit = ValueEdit(group, editName);
    layout.addWidget(label, row, 0);
    layout.addWidget(edit, row, 1);
}

QString SignedHex(int32_t value)
{
    // The cast keeps the bit pattern, so a negative code appears as its 32-bit two's complement:
    // -1 is passed on as 0xFFFFFFFF and not with a minus sign.
    return FormatHexCode(static_cast<uint32_t>(value));
}

} // namespace

// Qt::Tool makes this a tool window that stays above its parent. The context is used only here for
// the language and is not kept.
TCANDiagnosis::TCANDiagnosis(TProgramContext& context, QWidget* parent) : QDialog(parent, Qt::Tool)
{
    BuildForm();
    FormCreate(context.Settings.Language);
}

void TCANDiagnosis::BuildForm()
{
    setObjectName(QStringLiteral("CANDiagnosis"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildHardwareGroup());
    layout->addWidget(BuildNetGroup());
    layout->addWidget(BuildConnectorGroup());
    // Keeps the window as large as its contents ask for, so it grows with the label widths that
    // AlignValueColumns sets after the build.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QGroupBox* TCANDiagnosis::BuildHardwareGroup()
{
    GrpBoxHardware = NewNamed<QGroupBox>("GrpBoxHardware", this);
    auto* layout = new QGridLayout(GrpBoxHardware);
    AddValueRow(*layout, 0, LabelDrivername, "LabelDrivername", EdDrivername, "EdDrivername");
    // This row is laid out by hand because its value is a memo of several lines and not a line
    // edit; the label is aligned to the top so that it stands beside the first line.
    LabelManufacturer = NewNamed<QLabel>("LabelManufacturer", GrpBoxHardware);
    MemoVersionInfo = NewNamed<QPlainTextEdit>("MemoVersionInfo", GrpBoxHardware);
    MemoVersionInfo->setReadOnly(true);
    MakeValueField(*MemoVersionInfo);
    SetVisibleLines(*MemoVersionInfo, VersionInfoVisibleLines);
    layout->addWidget(LabelManufacturer, 1, 0, Qt::AlignTop);
    layout->addWidget(MemoVersionInfo, 1, 1);
    return GrpBoxHardware;
}

QGroupBox* TCANDiagnosis::BuildNetGroup()
{
    GrpBoxNet = NewNamed<QGroupBox>("GrpBoxNet", this);
    auto* layout = new QGridLayout(GrpBoxNet);
    AddValueRow(*layout, 0, LabelNetname, "LabelNetname", EdNetName, "EdNetName");
    AddValueRow(*layout, 1, LabelBaudrate, "LabelBaudrate", EdNetBaudrate, "EdNetBaudrate");
    LabelDelaytimes = NewNamed<QLabel>("LabelDelaytimes", GrpBoxNet);
    EdInitWS = ValueEdit(GrpBoxNet, "EdInitWS");
    EdReadTO = ValueEdit(GrpBoxNet, "EdReadTO");
    auto* times = new QHBoxLayout;
    times->addWidget(FixedLabel(GrpBoxNet, "LabelInitWS", QStringLiteral("InitWS")));
    times->addWidget(EdInitWS);
    times->addWidget(FixedLabel(GrpBoxNet, "LabelReadTO", QStringLiteral("ReadTO")));
    times->addWidget(EdReadTO);
    times->addWidget(FixedLabel(GrpBoxNet, "LabelMsec", QStringLiteral("[msec]")));
    // The caption and the row of times both span the two columns, as this row has its own short
    // labels. That is why LabelDelaytimes takes no part in AlignValueColumns.
    layout->addWidget(LabelDelaytimes, 2, 0, 1, 2);
    layout->addLayout(times, 3, 0, 1, 2);
    return GrpBoxNet;
}

QGroupBox* TCANDiagnosis::BuildConnectorGroup()
{
    GrpBoxConnector = NewNamed<QGroupBox>("GrpBoxConnector", this);
    auto* layout = new QGridLayout(GrpBoxConnector);
    AddValueRow(*layout, 0, LabelCANFunction, "LabelCANFunction", EdCanFunction, "EdCanFunction");
    AddValueRow(*layout, 1, LabelCANError, "LabelCANError", EdCanError, "EdCanError");
    AddValueRow(*layout, 2, LabelCANState, "LabelCANState", EdCanStatus, "EdCanStatus");
    return GrpBoxConnector;
}

void TCANDiagnosis::FormCreate(uint8_t language)
{
    using TSetLanguage = void (TCANDiagnosis::*)();
    // One member function pointer is chosen by the language number and called on this object. It
    // must run before ShowValues, which needs missingVersion from the table.
    const TSetLanguage setLanguage =
        ByLanguage<TSetLanguage>(language, &TCANDiagnosis::SetLanguageGerman, &TCANDiagnosis::SetLanguageEnglish,
                                 &TCANDiagnosis::SetLanguageFrench);
    (this->*setLanguage)();
    ReadLibraryValues();
    ShowValues();
}

void TCANDiagnosis::SetLanguageGerman()
{
    SetTexts(GermanTexts);
}

void TCANDiagnosis::SetLanguageEnglish()
{
    SetTexts(EnglishTexts);
}

void TCANDiagnosis::SetLanguageFrench()
{
    SetTexts(FrenchTexts);
}

void TCANDiagnosis::SetTexts(const TCANDiagnosisTexts& texts)
{
    setWindowTitle(texts.Form);
    GrpBoxHardware->setTitle(texts.Hardware);
    LabelDrivername->setText(texts.Driver);
    LabelManufacturer->setText(texts.Manufacturer);
    GrpBoxNet->setTitle(texts.Network);
    LabelNetname->setText(texts.NetName);
    LabelBaudrate->setText(texts.BaudRate);
    LabelDelaytimes->setText(texts.DelayTimes);
    GrpBoxConnector->setTitle(texts.Connector);
    LabelCANFunction->setText(texts.CanFunction);
    LabelCANError->setText(texts.CanError);
    LabelCANState->setText(texts.CanStatus);
    // Kept in a member because this text belongs to no label; ShowValues uses it when the library
    // gives no version text.
    missingVersion = texts.MissingVersion;
    // Has to come last, since the label widths are measured from the texts set above.
    AlignValueColumns();
}

// The value fields of the three groups start in one column, whatever the
// widths of the language's labels.
void TCANDiagnosis::AlignValueColumns()
{
    // The labels of all three groups that stand in the first column of a value row. A new value
    // row needs its label here, or its field may start further right than the others.
    QLabel* const labels[] = {LabelDrivername,  LabelManufacturer, LabelNetname, LabelBaudrate,
                              LabelCANFunction, LabelCANError,     LabelCANState};
    // Takes the widest label and gives its width to all: with wanted widths of 60, 95 and 80, each
    // label becomes at least 95 wide. A second pass is needed because the maximum is known only
    // after the first.
    int width = 0;
    for (const QLabel* label : labels) {
        width = std::max(width, label->sizeHint().width());
    }
    for (QLabel* label : labels) {
        label->setMinimumWidth(width);
    }
}

// Once each, in this order; the texts share the library's result buffers, so
// each is copied before the next call.
void TCANDiagnosis::ReadLibraryValues()
{
    netName = LibraryText(MorvaneGetCANNetName());
    driverName = LibraryText(MorvaneGetCANDriverName());
    versionText = LibraryText(MorvaneCANUSBVersion());
    // Plain numbers, so unlike the texts they need no copy out of a shared buffer.
    baudRate = MorvaneGetCANBaudrate();
    initWS = MorvaneGetCanBusInitWS();
    readTO = MorvaneGetCanBusReadTO();
    canResult = MorvaneGetCANResult();
    busState = MorvaneGetCANBusState();
    canFunction = LibraryText(MorvaneGetCANFunction());
}

void TCANDiagnosis::ShowValues()
{
    EdDrivername->setText(driverName);
    // The version text becomes one memo line per part; an empty text leaves the single line with
    // missingVersion.
    MemoVersionInfo->setPlainText(VersionInfoLines(versionText, missingVersion).join(QLatin1Char('\n')));
    EdNetName->setText(netName);
    // A known code appears as a bit rate, any other as a hexadecimal number, so an unusual setting
    // remains visible.
    EdNetBaudrate->setText(BaudRateText(baudRate));
    EdInitWS->setText(QString::number(initWS));
    EdReadTO->setText(QString::number(readTO));
    EdCanFunction->setText(canFunction);
    // The error and the status are codes and shown in hexadecimal, while the two delay times above
    // are decimal milliseconds.
    EdCanError->setText(SignedHex(canResult));
    EdCanStatus->setText(SignedHex(busState));
}

} // namespace morvane
