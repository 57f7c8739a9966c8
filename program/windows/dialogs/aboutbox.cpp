/*
 * Builds the about box: a sunken panel with icon, names, version and a read-only text, and an OK
 * button below it. The constructor makes all widgets in BuildForm and then fills in the captions
 * of the chosen language in FormCreate; this order matters because the widget pointers hold
 * nothing usable before BuildForm has run. The two buttons in the panel open further modal dialogs
 * on top of this one and pass them the same program context. That context is kept by reference, so
 * it must outlive the box.
 */
#include "dialogs/aboutbox.h"

#include "dialogs/infodll.h"
#include "dialogs/lizens.h"
#include "widgets/dialogbutton.h"
#include "widgets/languagechoice.h"
#include "widgets/memosize.h"
#include "widgets/namedwidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvane {

namespace {

const TAboutBoxTexts GermanTexts = {
    QStringLiteral("Information über...."),
    QStringLiteral("&Details"),
    QStringLiteral("&Lizenz"),
};

const TAboutBoxTexts EnglishTexts = {
    QStringLiteral("Information about...."),
    QStringLiteral("&Details"),
    QStringLiteral("&Licence"),
};

const TAboutBoxTexts FrenchTexts = {
    QStringLiteral("A propos de...."),
    QStringLiteral("&Détails"),
    QStringLiteral("&Licence"),
};

// The heading, product name, version and about text are the same in every language, so they stay
// outside the three tables.
const QString HeadingText = QStringLiteral("Morvane 73xx control system");
const QString ProductNameText = QStringLiteral("MORVANE CONTROL MVC73");
const QString VersionText = QStringLiteral("V2.0.1.004.- 27.01.2016");
// The line feeds make three lines. The first has 84 characters, more than the 56 of MemoColumns,
// so it can wrap and use the fourth row that MemoLines allows.
const QString AboutLines =
    QStringLiteral("Control program for the Morvane 73xx multichannel spectrum analysers on the CAN bus.\n"
                   "Copyright (c) 2026 Morvane 73xx control system developers\n"
                   "Offered under the MIT licence: see Licence.");
const QString ProgramIconFile = QStringLiteral(":/glyphs/morvane73.xpm");
constexpr int IconSize = 48;
constexpr int MemoColumns = 56;
constexpr int MemoLines = 4;

QLabel* BoldLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = NewNamed<QLabel>(name, parent);
    label->setText(text);
    // Starting from the label's own font changes the weight alone; family and size stay as they
    // were.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TAboutBox::TAboutBox(TProgramContext& context, QWidget* parent) : QDialog(parent), context(context)
{
    BuildForm();
    FormCreate();
}

void TAboutBox::BuildForm()
{
    setObjectName(QStringLiteral("AboutBox"));
    OKButton = NewNamed<QPushButton>("OKButton", this);
    OKButton->setText(QStringLiteral("&OK"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildPanel());
    layout->addLayout(buttons);
    // Ties the window to the size its contents ask for: the user cannot resize it, and it adapts
    // when SetTexts puts in longer or shorter captions.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TAboutBox::BuildPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ProgramIcon = NewNamed<QLabel>("ProgramIcon", panel);
    ProgramIcon->setPixmap(QPixmap(ProgramIconFile));
    // Together with the fixed size this stretches the picture to 48 by 48 pixels, whatever its own
    // size or proportions.
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setFixedSize(IconSize, IconSize);
    Heading = BoldLabel(panel, "Heading", HeadingText);
    ProductName = BoldLabel(panel, "ProductName", QString());
    Version = BoldLabel(panel, "Version", QString());
    Memo1 = NewNamed<QPlainTextEdit>("Memo1", panel);
    Memo1->setReadOnly(true);
    // Measured in the memo's own font, so the width follows the font size. It is a lower limit for
    // the whole widget, frame and scroll bar included.
    Memo1->setMinimumWidth(MemoColumns * Memo1->fontMetrics().horizontalAdvance(QLatin1Char('x')));
    SetVisibleLines(*Memo1, MemoLines);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(AboutLines);
    // Both buttons are made without a parent here; adding them to the grid, which is installed on
    // the panel, makes the panel their owner.
    BtnDetails = NewDialogButton("BtnDetails");
    BtnLicense = NewDialogButton("BtnLicense");
    connect(BtnDetails, &QPushButton::clicked, this, &TAboutBox::BtnDetailsClick);
    connect(BtnLicense, &QPushButton::clicked, this, &TAboutBox::BtnLicenseClick);
    auto* layout = new QGridLayout(panel);
    // The icon spans the three label rows in column 0. Column 1 alone stretches, which pushes the
    // two buttons to the right edge.
    layout->addWidget(ProgramIcon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(Heading, 0, 1, 1, 2);
    layout->addWidget(ProductName, 1, 1, 1, 2);
    layout->addWidget(Version, 2, 1, 1, 2);
    layout->addWidget(Memo1, 3, 0, 1, 3);
    layout->addWidget(BtnDetails, 4, 1, Qt::AlignRight);
    layout->addWidget(BtnLicense, 4, 2);
    layout->setColumnStretch(1, 1);
    return panel;
}

void TAboutBox::FormCreate()
{
    using TSetLanguage = void (TAboutBox::*)();
    // Picks one of the three methods by the language setting and then calls it on this object; the
    // brackets around the member pointer are needed because a call binds more tightly.
    const TSetLanguage setLanguage =
        ByLanguage<TSetLanguage>(context.Settings.Language, &TAboutBox::SetLanguageGerman,
                                 &TAboutBox::SetLanguageEnglish, &TAboutBox::SetLanguageFrench);
    (this->*setLanguage)();
    ProductName->setText(ProductNameText);
    Version->setText(VersionText);
}

void TAboutBox::SetLanguageGerman()
{
    SetTexts(GermanTexts);
}

void TAboutBox::SetLanguageEnglish()
{
    SetTexts(EnglishTexts);
}

void TAboutBox::SetLanguageFrench()
{
    SetTexts(FrenchTexts);
}

void TAboutBox::SetTexts(const TAboutBoxTexts& texts)
{
    setWindowTitle(texts.Form);
    BtnDetails->setText(texts.Details);
    BtnLicense->setText(texts.Licence);
}

void TAboutBox::BtnDetailsClick()
{
    // The dialog lives on the stack although it has a parent: exec returns only once it is closed,
    // and its destructor then takes it off this box's list of children, so it is not deleted
    // twice.
    TInfoDLL details(context, this);
    details.exec();
}

void TAboutBox::BtnLicenseClick()
{
    TLizens licence(context, this);
    licence.exec();
}

} // namespace morvane
