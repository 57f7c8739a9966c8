/*
 * Builds the three tab pages and the button column in code, fills them from context.Settings and
 * copies the entries back when they are stored. The constructor builds, connects and then fills,
 * so filling already runs through the change handlers. Three marks steer the rest: modified
 * enables Save and makes FormClose store, and the two pending marks enable the Adjust buttons and
 * make FormClose ask about a bus time not yet sent. Bus times take a path of their own through
 * AdjustBusTime, which talks to the library and changes the setting without waiting for Save.
 */
#include "dialogs/optparameter.h"

#include "MorvaneAPI32.h"
#include "dialogs/changedirectory.h"
#include "spectrumfiles/ansitext.h"
#include "startup/systemctrl.h"
#include "widgets/boxlayouts.h"
#include "widgets/dialogbutton.h"
#include "widgets/hint.h"
#include "widgets/languagechoice.h"
#include "widgets/namedwidget.h"
#include "widgets/rangespinbox.h"
#include "widgets/singlelinevalidator.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvane {

namespace {

// The digit counts limit what can be typed, the ranges limit what a field yields: in a bus time
// field 9999 fits the four digits and reads as BusTimeMax, 4000. A limit with more digits than its
// count could no longer be typed.
constexpr int AutoScanDigits = 2;
constexpr int BusTimeMax = 4000; // milliseconds, the library's upper limit
constexpr int BusTimeDigits = 4;
constexpr int RefreshDigits = 3;
constexpr int PathEditCharacters = 40;

QLabel* NewUnitLabel(const char* name, const char* unit)
{
    return NewNamed<QLabel>(name, QString::fromLatin1(unit));
}

// A line edit does not take ownership of its validator, so the edit is made the validator's parent
// and frees it. The length limit is the same one that StoreSettings passes to AnsiText.
QLineEdit* NewIdentityEdit(const char* name)
{
    auto* edit = NewNamed<QLineEdit>(name);
    edit->setMaxLength(IdentityTextLength);
    edit->setValidator(new TSingleLineValidator(edit));
    return edit;
}

// The operator cannot type a path; the text changes through FormCreate and ChangeDirectory.
QLineEdit* NewPathEdit(const char* name)
{
    auto* edit = NewNamed<QLineEdit>(name);
    edit->setReadOnly(true);
    // The width follows the widget's font: at an average of 7 pixels a character the edit is at
    // least 7 * 40 = 280 pixels wide. Longer paths scroll inside it.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * PathEditCharacters);
    return edit;
}

} // namespace

// The order matters: ConnectHandlers and FormCreate use the widgets of all pages and the buttons,
// which are null until built, and FormCreate counts on the handlers being connected. The tabs
// start without a title and get it from ApplyCaptions.
TOptParameter::TOptParameter(TProgramContext& context, QWidget* parent, const TBusTimeLibrary& library)
    : TClosingDialog(parent), context(context), library(library)
{
    setObjectName(QStringLiteral("OptParameter"));
    ParameterPgCtrl = NewNamed<QTabWidget>("ParameterPgCtrl");
    ParameterPgCtrl->addTab(BuildPageCanBus(), QString());
    ParameterPgCtrl->addTab(BuildPageDataDir(), QString());
    ParameterPgCtrl->addTab(BuildPageSystem(), QString());
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ParameterPgCtrl);
    layout->addLayout(BuildButtons());
    // Holds the dialog at the size its layout asks for, so it cannot be resized by hand and adapts
    // when captions of another language are longer or shorter.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ConnectHandlers();
    FormCreate();
}

QWidget* TOptParameter::BuildPageCanBus()
{
    PageCanBus = NewNamed<QWidget>("PageCanBus");
    auto* page = new QVBoxLayout(PageCanBus);
    page->addWidget(BuildGrpBoxNet());
    page->addWidget(BuildGrpBoxBus());
    page->addWidget(BuildGrpBoxDvc());
    page->addStretch();
    return PageCanBus;
}

QGroupBox* TOptParameter::BuildGrpBoxNet()
{
    GrpBoxNet = NewNamed<QGroupBox>("GrpBoxNet");
    CheckBoxAutoScan = NewNamed<QCheckBox>("CheckBoxAutoScan");
    // The label, the minutes and the unit sit in a panel of their own, so that one setEnabled call
    // on it switches them together with the check box.
    PanelScanTime = NewNamed<QWidget>("PanelScanTime");
    LblTimeNet = NewNamed<QLabel>("LblTimeNet");
    SpinAutoScan = NewNamed<TRangeSpinBox>("SpinAutoScan", AutoScanTimeMin, AutoScanTimeMax, AutoScanDigits);
    QHBoxLayout* panel = Row({LblTimeNet, SpinAutoScan, NewUnitLabel("LblUnitNet", "min")});
    panel->setContentsMargins(0, 0, 0, 0);
    PanelScanTime->setLayout(panel);
    QHBoxLayout* group = Row({CheckBoxAutoScan});
    group->addStretch();
    group->addWidget(PanelScanTime);
    GrpBoxNet->setLayout(group);
    return GrpBoxNet;
}

QGroupBox* TOptParameter::BuildGrpBoxBus()
{
    GrpBoxBus = NewNamed<QGroupBox>("GrpBoxBus");
    LabelInitWS = NewNamed<QLabel>("LabelInitWS");
    SpinEdInitWS = NewNamed<TRangeSpinBox>("SpinEdInitWS", MinimumBusTime, BusTimeMax, BusTimeDigits);
    BtnAdjustInitWS = NewDialogButton("BtnAdjustInitWS");
    LblReadTO = NewNamed<QLabel>("LblReadTO");
    SpinEDReadTO = NewNamed<TRangeSpinBox>("SpinEDReadTO", MinimumBusTime, BusTimeMax, BusTimeDigits);
    BtnAdjustReadTO = NewDialogButton("BtnAdjustReadTO");
    auto* grid = new QGridLayout(GrpBoxBus);
    grid->addWidget(LabelInitWS, 0, 0);
    grid->addWidget(SpinEdInitWS, 0, 1);
    grid->addWidget(BtnAdjustInitWS, 0, 2);
    grid->addWidget(LblReadTO, 1, 0);
    grid->addWidget(SpinEDReadTO, 1, 1);
    grid->addWidget(BtnAdjustReadTO, 1, 2);
    return GrpBoxBus;
}

QGroupBox* TOptParameter::BuildGrpBoxDvc()
{
    GrpBoxDvc = NewNamed<QGroupBox>("GrpBoxDvc");
    LblActualView = NewNamed<QLabel>("LblActualView");
    LblTimeDvc = NewNamed<QLabel>("LblTimeDvc");
    SpinRefresh = NewNamed<TRangeSpinBox>("SpinRefresh", RefreshTimeMin, RefreshTimeMax, RefreshDigits);
    QHBoxLayout* group = Row({LblActualView});
    group->addStretch();
    group->addWidget(LblTimeDvc);
    group->addWidget(SpinRefresh);
    group->addWidget(NewUnitLabel("LblUnitDvc", "sec"));
    GrpBoxDvc->setLayout(group);
    return GrpBoxDvc;
}

QWidget* TOptParameter::BuildPageDataDir()
{
    PageDataDir = NewNamed<QWidget>("PageDataDir");
    auto* page = new QVBoxLayout(PageDataDir);
    GrpBoxMsrDir = BuildDirectoryGroup("GrpBoxMsrDir", EditMsrPath, "EditMsrPath", BtnChangeMsrDir, "BtnChangeMsrDir");
    GrpBoxCnvDir = BuildDirectoryGroup("GrpBoxCnvDir", EditCnvPath, "EditCnvPath", BtnChangeCnvDir, "BtnChangeCnvDir");
    page->addWidget(GrpBoxMsrDir);
    page->addWidget(GrpBoxCnvDir);
    page->addStretch();
    return PageDataDir;
}

// Hands the new edit and button back through the reference parameters, which are the caller's
// members. This must happen before ConnectHandlers and FormCreate use those members.
QGroupBox* TOptParameter::BuildDirectoryGroup(const char* groupName, QLineEdit*& edit, const char* editName,
                                              QPushButton*& button, const char* buttonName)
{
    auto* group = NewNamed<QGroupBox>(groupName);
    edit = NewPathEdit(editName);
    button = NewDialogButton(buttonName);
    group->setLayout(Row({edit, button}));
    return group;
}

QWidget* TOptParameter::BuildPageSystem()
{
    PageSystem = NewNamed<QWidget>("PageSystem");
    auto* page = new QVBoxLayout(PageSystem);
    page->addWidget(BuildGrpBoxUserdata());
    auto* choices = new QHBoxLayout;
    choices->addWidget(BuildGroupBoxLanguage());
    choices->addWidget(BuildGrpBoxTones());
    page->addLayout(choices);
    page->addStretch();
    return PageSystem;
}

QGroupBox* TOptParameter::BuildGrpBoxUserdata()
{
    GrpBoxUserdata = NewNamed<QGroupBox>("GrpBoxUserdata");
    LabelUser = NewNamed<QLabel>("LabelUser");
    EdUser = NewIdentityEdit("EdUser");
    EdUserAddon = NewIdentityEdit("EdUserAddon");
    LabelName = NewNamed<QLabel>("LabelName");
    EdName = NewIdentityEdit("EdName");
    auto* grid = new QGridLayout(GrpBoxUserdata);
    grid->addWidget(LabelUser, 0, 0);
    grid->addWidget(EdUser, 0, 1);
    grid->addWidget(EdUserAddon, 1, 1);
    grid->addWidget(LabelName, 2, 0);
    grid->addWidget(EdName, 2, 1);
    return GrpBoxUserdata;
}

QGroupBox* TOptParameter::BuildGroupBoxLanguage()
{
    GroupBoxLanguage = NewNamed<QGroupBox>("GroupBoxLanguage");
    RadioBtnGerman = NewNamed<QRadioButton>("RadioBtnGerman");
    RadioBtnEnglish = NewNamed<QRadioButton>("RadioBtnEnglish");
    RadioBtnFrench = NewNamed<QRadioButton>("RadioBtnFrench");
    // Radio buttons with the same parent exclude each other in Qt, so checking one unchecks the
    // one before it, and both report the change through toggled.
    GroupBoxLanguage->setLayout(Column({RadioBtnGerman, RadioBtnEnglish, RadioBtnFrench}));
    return GroupBoxLanguage;
}

QGroupBox* TOptParameter::BuildGrpBoxTones()
{
    GrpBoxTones = NewNamed<QGroupBox>("GrpBoxTones");
    ChkBoxMsgBeep = NewNamed<QCheckBox>("ChkBoxMsgBeep");
    ChkBoxWarning = NewNamed<QCheckBox>("ChkBoxWarning");
    ChkBoxErrBeep = NewNamed<QCheckBox>("ChkBoxErrBeep");
    GrpBoxTones->setLayout(Column({ChkBoxMsgBeep, ChkBoxWarning, ChkBoxErrBeep}));
    return GrpBoxTones;
}

QLayout* TOptParameter::BuildButtons()
{
    BitBtnClose = NewDialogButton("BitBtnClose");
    BitBtnBreak = NewDialogButton("BitBtnBreak");
    BitBtnHelp = NewDialogButton("BitBtnHelp");
    // Hidden explicitly, the button stays hidden when the dialog is shown. It still gets its
    // caption in ApplyCaptions.
    BitBtnHelp->hide();
    BitBtnSave = NewDialogButton("BitBtnSave");
    return ButtonColumn({BitBtnClose, BitBtnBreak, BitBtnHelp, BitBtnSave});
}

// Filling the controls at opening runs these handlers as an operator's change
// would, so they listen to every change, not only to clicks.
void TOptParameter::ConnectHandlers()
{
    connect(CheckBoxAutoScan, &QCheckBox::toggled, this, &TOptParameter::CheckBoxAutoScanClick);
    connect(SpinEdInitWS, &QSpinBox::valueChanged, this, &TOptParameter::SpinEdInitWSChange);
    connect(SpinEDReadTO, &QSpinBox::valueChanged, this, &TOptParameter::SpinEDReadTOChange);
    connect(BtnAdjustInitWS, &QPushButton::clicked, this, &TOptParameter::BtnAdjustInitWSClick);
    connect(BtnAdjustReadTO, &QPushButton::clicked, this, &TOptParameter::BtnAdjustReadTOClick);
    // The lambda bridges the clicked signal to a method that needs to know which edit to change;
    // both folder buttons share ChangeDirectory.
    connect(BtnChangeMsrDir, &QPushButton::clicked, this, [this] { ChangeDirectory(*EditMsrPath); });
    connect(BtnChangeCnvDir, &QPushButton::clicked, this, [this] { ChangeDirectory(*EditCnvPath); });
    connect(RadioBtnGerman, &QRadioButton::toggled, this, &TOptParameter::RadioBtnGermanClick);
    connect(RadioBtnEnglish, &QRadioButton::toggled, this, &TOptParameter::RadioBtnEnglishClick);
    connect(RadioBtnFrench, &QRadioButton::toggled, this, &TOptParameter::RadioBtnFrenchClick);
    connect(BitBtnSave, &QPushButton::clicked, this, &TOptParameter::BitBtnSaveClick);
    connect(BitBtnBreak, &QPushButton::clicked, this, &TOptParameter::BitBtnBreakClick);
    connect(BitBtnClose, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    ConnectMarkingHandlers();
}

// The refresh field, the identity edits and the beep boxes only mark the
// entries as changed; the auto-scan minutes have no handler.
void TOptParameter::ConnectMarkingHandlers()
{
    // The lambda takes no parameter, so it fits signals that carry a number, a text or a state
    // alike; Qt drops the surplus arguments.
    const auto mark = [this] { SetModified(true); };
    connect(SpinRefresh, &QSpinBox::valueChanged, this, mark);
    for (QLineEdit* edit : {EdUser, EdUserAddon, EdName}) {
        connect(edit, &QLineEdit::textChanged, this, mark);
    }
    for (QCheckBox* box : {ChkBoxMsgBeep, ChkBoxWarning, ChkBoxErrBeep}) {
        connect(box, &QCheckBox::toggled, this, mark);
    }
}

// Filling the controls marks the entries as changed and the language as
// chosen, as an operator's changes would; only the bus times start unsent.
void TOptParameter::FormCreate()
{
    ApplyCaptions(ByLanguage(context.Settings.Language, OptParameterGerman, OptParameterEnglish, OptParameterFrench));
    ParameterPgCtrl->setCurrentWidget(PageCanBus);
    context.System.DirectoryChosen = false;
    // This comes before the filling, not after it. Checking the language button in
    // ShowSystemSettings then runs LanguageChosen, which sets the mark again, so the dialog opens
    // with Save enabled.
    SetModified(false);
    ShowCanBusSettings();
    const TSettings& s = context.Settings;
    EditMsrPath->setText(s.MeasureDataPath);
    EditCnvPath->setText(s.ConvertDataPath);
    // Without conversion the group is hidden, but its edit is still filled above, so StoreSettings
    // writes the old path back unchanged instead of an empty one.
    GrpBoxCnvDir->setEnabled(context.System.ConversionEnabled);
    GrpBoxCnvDir->setVisible(context.System.ConversionEnabled);
    ShowSystemSettings();
}

// Each pending mark is cleared after its field is filled, because setValue runs the change
// handler, which raises the mark. In the other order a bus time would count as unsent as soon as
// the dialog opens.
void TOptParameter::ShowCanBusSettings()
{
    const TSettings& s = context.Settings;
    autoScan = s.AutoScan;
    CheckBoxAutoScan->setChecked(autoScan);
    SpinAutoScan->setValue(s.AutoScanTime);
    // The handler of the check box does not run when the stored state is off, since the box starts
    // unchecked and nothing toggles. The panel is therefore switched here as well.
    PanelScanTime->setEnabled(autoScan);
    SpinEdInitWS->setValue(s.CanBusInitWS);
    // Remembers the value at opening, which FormClose puts back if a changed init wait is left
    // unsent.
    initWaitInForce = s.CanBusInitWS;
    SetInitWSPending(false);
    SpinEDReadTO->setValue(s.CanBusReadTO);
    readTimeoutInForce = s.CanBusReadTO;
    SetReadTOPending(false);
    SpinRefresh->setValue(s.RefreshTime);
}

void TOptParameter::ShowSystemSettings()
{
    const TSettings& s = context.Settings;
    EdUser->setText(s.Organisation);
    EdUserAddon->setText(s.OrgAddon);
    EdName->setText(s.UserName);
    // Checking the button runs its handler, which applies the captions of the same language once
    // more and sets LanguageChanged. BitBtnBreakClick takes that flag back unless the entries were
    // stored.
    ByLanguage(s.Language, RadioBtnGerman, RadioBtnEnglish, RadioBtnFrench)->setChecked(true);
    ChkBoxMsgBeep->setChecked(s.BeepOnMessage);
    ChkBoxWarning->setChecked(s.BeepOnWarning);
    ChkBoxErrBeep->setChecked(s.BeepOnError);
}

// Runs at opening and again at each choice of a language, so a widget whose text depends on the
// language needs its line here or it keeps the old one. It sets texts and hints only, leaving
// values and marks alone.
void TOptParameter::ApplyCaptions(const TOptParameterTexts& t)
{
    setWindowTitle(t.Caption);
    BitBtnClose->setText(t.Close);
    BitBtnBreak->setText(t.Cancel);
    BitBtnHelp->setText(t.Help);
    BitBtnSave->setText(t.Save);
    // The tab is looked up by its page, so the captions stay right if the order of the tabs
    // changes.
    ParameterPgCtrl->setTabText(ParameterPgCtrl->indexOf(PageCanBus), t.PageCanBus);
    GrpBoxNet->setTitle(t.Network);
    CheckBoxAutoScan->setText(t.AutoScan);
    LblTimeNet->setText(t.TimeNet);
    GrpBoxBus->setTitle(t.BusControl);
    LabelInitWS->setText(t.InitWait);
    BtnAdjustInitWS->setText(t.AdjustInitWait);
    LblReadTO->setText(t.ReadTimeout);
    BtnAdjustReadTO->setText(t.AdjustReadTimeout);
    GrpBoxDvc->setTitle(t.Devices);
    LblActualView->setText(t.ActualView);
    LblTimeDvc->setText(t.TimeDvc);
    ParameterPgCtrl->setTabText(ParameterPgCtrl->indexOf(PageDataDir), t.PageDataDir);
    GrpBoxMsrDir->setTitle(t.MeasureDir);
    BtnChangeMsrDir->setText(t.ChangeMeasureDir);
    GrpBoxCnvDir->setTitle(t.ConvertDir);
    BtnChangeCnvDir->setText(t.ChangeConvertDir);
    ParameterPgCtrl->setTabText(ParameterPgCtrl->indexOf(PageSystem), t.PageSystem);
    GrpBoxUserdata->setTitle(t.UserData);
    LabelUser->setText(t.User);
    LabelName->setText(t.Name);
    GroupBoxLanguage->setTitle(t.Language);
    RadioBtnGerman->setText(t.German);
    RadioBtnEnglish->setText(t.English);
    RadioBtnFrench->setText(t.French);
    GrpBoxTones->setTitle(t.Tones);
    ChkBoxMsgBeep->setText(t.MessageBeep);
    ChkBoxWarning->setText(t.WarningBeep);
    ChkBoxErrBeep->setText(t.ErrorBeep);
    SetHint(*EdUser, t.HintUser);
    SetHint(*EdUserAddon, t.HintUserAddon);
    SetHint(*EdName, t.HintName);
}

// Shows the language as a preview; context.Settings.Language keeps its value until StoreSettings
// runs.
void TOptParameter::SetCaptionsGerman()
{
    ApplyCaptions(OptParameterGerman);
}

void TOptParameter::SetCaptionsEnglish()
{
    ApplyCaptions(OptParameterEnglish);
}

void TOptParameter::SetCaptionsFrench()
{
    ApplyCaptions(OptParameterFrench);
}

// Keeps the mark and the Save button in step. Setting the member directly would leave the button
// in its old state.
void TOptParameter::SetModified(bool value)
{
    modified = value;
    BitBtnSave->setEnabled(value);
}

// The mark and the Adjust button change together, so the button is enabled exactly while FormClose
// would ask about this time.
void TOptParameter::SetInitWSPending(bool pending)
{
    initWSPending = pending;
    BtnAdjustInitWS->setEnabled(pending);
}

void TOptParameter::SetReadTOPending(bool pending)
{
    readTOPending = pending;
    BtnAdjustReadTO->setEnabled(pending);
}

// The init wait is not stored here: it changes only through its button and
// the closing question.
void TOptParameter::StoreSettings()
{
    TSettings& s = context.Settings;
    s.AutoScan = autoScan;
    // With the scan switched off the stored minutes stay as they were, so a number left in the
    // disabled field does not replace them.
    if (autoScan) {
        s.AutoScanTime = SpinAutoScan->value();
    }
    s.RefreshTime = SpinRefresh->value();
    s.CanBusReadTO = SpinEDReadTO->value();
    s.MeasureDataPath = EditMsrPath->text();
    s.ConvertDataPath = EditCnvPath->text();
    s.Organisation = AnsiText(EdUser->text(), IdentityTextLength);
    s.OrgAddon = AnsiText(EdUserAddon->text(), IdentityTextLength);
    s.UserName = AnsiText(EdName->text(), IdentityTextLength);
    s.BeepOnMessage = ChkBoxMsgBeep->isChecked();
    s.BeepOnWarning = ChkBoxWarning->isChecked();
    s.BeepOnError = ChkBoxErrBeep->isChecked();
    // English is also the fallback if no button is checked.
    s.Language = RadioBtnGerman->isChecked()   ? LanguageGerman
                 : RadioBtnFrench->isChecked() ? LanguageFrench
                                               : LanguageEnglish;
}

// Once the language is stored, the message texts and the library speak it at
// once, and the main window follows when the dialog returns, even if the
// operator cancels afterwards: the program is never half in one language.
void TOptParameter::StoreEntries()
{
    // The settings come first, because both calls below take the language from them.
    StoreSettings();
    context.Texts.SelectMessageTexts(context.Settings.Language);
    MorvaneDLLSelectLanguage(&context.Settings.Language);
    // Tells the caller to caption itself anew, while languageStored makes a later Cancel keep that
    // flag.
    context.System.LanguageChanged = true;
    languageStored = true;
}

// StoreSettings reads the autoScan member and not the box, so the member has to follow each
// toggle.
void TOptParameter::CheckBoxAutoScanClick(bool checked)
{
    autoScan = checked;
    PanelScanTime->setEnabled(checked);
    SetModified(true);
}

// Runs on any change of the field, including the setValue calls in ShowCanBusSettings and
// AdjustBusTime. Turning the number back to its old value does not clear the mark; a successful
// Adjust does.
void TOptParameter::SpinEdInitWSChange()
{
    SetModified(true);
    SetInitWSPending(true);
}

void TOptParameter::SpinEDReadTOChange()
{
    SetModified(true);
    SetReadTOPending(true);
}

void TOptParameter::BtnAdjustInitWSClick()
{
    // The mark is cleared after AdjustBusTime returns, because writing the library's value into
    // the field can raise it again. After a refusal it stays set, so the button remains enabled
    // and FormClose still asks.
    if (AdjustBusTime(library.InitWait, *SpinEdInitWS, context.Settings.CanBusInitWS, initWaitInForce)) {
        SetInitWSPending(false);
    }
}

void TOptParameter::BtnAdjustReadTOClick()
{
    if (AdjustBusTime(library.ReadTimeout, *SpinEDReadTO, context.Settings.CanBusReadTO, readTimeoutInForce)) {
        SetReadTOPending(false);
    }
}

// Sends the field's value. Whether the library takes it or not, the setting
// and the field then hold the value the library holds, so that a refused
// value never reaches the settings file. True when the library took it.
bool TOptParameter::AdjustBusTime(const TBusTimeFunctions& functions, TRangeSpinBox& field, int32_t& setting,
                                  int32_t& inForce)
{
    // The library reports success with 0. For example, if it holds 100 and refuses 250, Get
    // returns 100, and the setting, the value in force and the field all become 100.
    const bool accepted = functions.Set(field.value()) == 0;
    // A reference into context.Settings, so the value counts at once and Cancel does not take it
    // back.
    setting = functions.Get();
    inForce = setting;
    field.setValue(setting);
    if (!accepted) {
        context.Dialogs.ShowParameterFaulty();
    }
    return accepted;
}

// The folder dialog is given its starting folder and returns its choice through the same two
// members of context.System: CurrentFileName carries the path, DirectoryChosen says whether one
// was chosen.
void TOptParameter::ChangeDirectory(QLineEdit& edit)
{
    context.System.CurrentFileName = edit.text();
    // A flag left from an earlier choice would make a cancelled dialog look like a new choice.
    context.System.DirectoryChosen = false;
    TChangeDirectory(context, this).exec();
    if (context.System.DirectoryChosen) {
        edit.setText(context.System.CurrentFileName);
        SetModified(true);
    }
}

void TOptParameter::RadioBtnGermanClick(bool checked)
{
    // A change of language toggles two buttons, the one left and the one chosen. Without this test
    // the button being left would apply its captions too.
    if (checked) {
        SetCaptionsGerman();
        LanguageChosen();
    }
}

void TOptParameter::RadioBtnEnglishClick(bool checked)
{
    if (checked) {
        SetCaptionsEnglish();
        LanguageChosen();
    }
}

void TOptParameter::RadioBtnFrenchClick(bool checked)
{
    if (checked) {
        SetCaptionsFrench();
        LanguageChosen();
    }
}

// The language itself changes only when the entries are stored.
void TOptParameter::LanguageChosen()
{
    SetModified(true);
    context.System.LanguageChanged = true;
}

// A store the settings file refused leaves the entries marked as changed, so
// that closing asks again.
void TOptParameter::BitBtnSaveClick()
{
    // WriteSystemSettings is given no values, so the entries must be in the settings before it
    // runs. Bus times still unsent keep their pending marks.
    StoreEntries();
    if (context.Ini.WriteSystemSettings()) {
        SetModified(false);
    }
}

// Cancel withdraws the changes not yet stored; a language already stored
// stays marked, so that the main window still follows it.
void TOptParameter::BitBtnBreakClick()
{
    // Cleared before done, so that FormClose finds no entries to store and does not ask about
    // saving.
    modified = false;
    // If French was saved and German then clicked, languageStored is true: the flag stays set and
    // the stored language is still French. If nothing was stored, the flag that opening or a click
    // has set is withdrawn.
    context.System.LanguageChanged = languageStored;
    done(QDialog::Rejected);
}

// True when the dialog may close. When both bus times wait unsent, both
// questions are asked and the second answer decides.
bool TOptParameter::FormClose()
{
    if (modified) {
        // Storing first means the question is already asked in the language just chosen. The
        // answer decides only about writing the file; the settings in memory have the entries
        // either way.
        StoreEntries();
        if (context.Dialogs.AskSaveChanges()) {
            context.Ini.WriteSystemSettings();
        }
    }
    bool closes = true;
    if (initWSPending) {
        closes = context.Dialogs.AskInitWaitNotApplied();
        if (closes) {
            // The operator closes without sending, so the setting returns to the value in force.
            // On the other answer the field, the mark and the setting stay as they are.
            context.Settings.CanBusInitWS = initWaitInForce;
        }
    }
    // Asked independently of the first answer. StoreSettings copies this field even when it was
    // not sent, so agreeing here puts the value in force back into the settings in memory.
    if (readTOPending) {
        closes = context.Dialogs.AskReadTimeoutNotApplied();
        if (closes) {
            context.Settings.CanBusReadTO = readTimeoutInForce;
        }
    }
    return closes;
}

} // namespace morvane
