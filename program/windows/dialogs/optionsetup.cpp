/*
 * Shows a form for a measurement setup, filled from the defaults held in the settings, and carries
 * the operator's choices back to those settings, to the settings file or to an instrument. The
 * form is built and connected first; FormCreate then loads the defaults, restricts the controls
 * and sets the change flags, in that order. Both the controls and the member setup hold the
 * values: setup is corrected while loading and overwritten by ReadControls before a store or a
 * send. The virtual methods are the steps a derived dialog replaces, while building, closing and
 * saving are shared.
 */
#include "dialogs/optionsetup.h"

#include "MorvaneAPI32.h"
#include "widgets/languagechoice.h"
#include "widgets/namedwidget.h"
#include "widgets/rangespinbox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace morvane {

namespace {

// The setup holds the delay as a code counted from 1 in button order, so "30 µsec" is code 3 at
// button index 2.
constexpr uint8_t FirstDelay = 1;
constexpr uint8_t HighestNarrowDelay = 2;
constexpr uint8_t NarrowWidth = 8;
constexpr uint8_t MediumWidth = 16;
constexpr uint8_t WideWidth = 32;
// A stored offset above this limit is replaced by 0 in ShowChannelWidth, not cut down to the
// limit.
constexpr int OffsetMax = 400;
constexpr int OffsetDigits = 3;
constexpr int PresetTimeDigits = 8;

struct TRadioItem {
    const char* Name;
    const char* Caption;
};

// The order counts here and in DelayItems: a button's index is added to the first code to get the
// stored value. An entry inserted in the middle would shift the meaning of those after it.
constexpr std::array<TRadioItem, 5> ResolutionItems{{
    {"RaBtRes8", "8 Bit"},
    {"RaBtRes9", "9 Bit"},
    {"RaBtRes10", "10 Bit"},
    {"RaBtRes11", "11 Bit"},
    {"RaBtRes12", "12 Bit"},
}};

constexpr std::array<TRadioItem, 4> DelayItems{{
    {"RaBtDel1", "10 µsec"},
    {"RaBtDel2", "20 µsec"},
    {"RaBtDel3", "30 µsec"},
    {"RaBtDel4", "40 µsec"},
}};

constexpr std::array<TRadioItem, 3> WidthItems{{
    {"RaBtWid8", "8 Bit"},
    {"RaBtWid16", "16 Bit"},
    {"RaBtWid32", "32 Bit"},
}};

// The group's radio buttons, one below the other.
template <std::size_t N>
std::array<QRadioButton*, N> AddRadioButtons(QGroupBox& group, const std::array<TRadioItem, N>& items)
{
    // Qt makes radio buttons with the same parent exclude each other, so each set needs a group
    // box of its own; with a shared parent, choosing a delay would uncheck the resolution.
    auto* layout = new QVBoxLayout(&group);
    std::array<QRadioButton*, N> buttons{};
    for (std::size_t i = 0; i < N; ++i) {
        buttons[i] = NewNamed<QRadioButton>(items[i].Name, &group);
        // The delay captions contain the two-byte character µ, hence the explicit UTF-8
        // conversion.
        buttons[i]->setText(QString::fromUtf8(items[i].Caption));
        layout->addWidget(buttons[i]);
    }
    layout->addStretch();
    return buttons;
}

// value is one of the count values from first on.
bool InRange(int value, int first, std::size_t count)
{
    // With first 1 and count 4 the values 1 to 4 pass, while 0 and 5 fail.
    return value >= first && value < first + static_cast<int>(count);
}

// The index of the first checked button; none checked counts as the first.
template <std::size_t N>
uint8_t FirstChecked(const std::array<QRadioButton*, N>& buttons)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (buttons[i]->isChecked()) {
            return static_cast<uint8_t>(i);
        }
    }
    return 0;
}

// Takes every number of up to its digits as typed; its value is in range at
// once, and so is its text once the focus leaves it.
QSpinBox* SpinEdit(const char* name, int maximum, int digits, QWidget* parent)
{
    return NewNamed<TRangeSpinBox>(name, 0, maximum, digits, parent);
}

// Enter stores or sends nothing: no button of the form is a default button.
QPushButton* Button(const char* name, QWidget* parent)
{
    auto* button = NewNamed<QPushButton>(name, parent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// FormCreate runs here and not in the constructor delegated to, because a virtual call made while
// a base class is being constructed does not reach the derived override. TOptionSetup1 uses the
// other constructor and calls FormCreate itself.
TOptionSetup::TOptionSetup(TProgramContext& context, QWidget* parent, int32_t node)
    : TOptionSetup(context, parent, node, {QStringLiteral("OptionSetup"), QStringLiteral("Setup 73xx-0")})
{
    FormCreate();
}

TOptionSetup::TOptionSetup(TProgramContext& context, QWidget* parent, int32_t node, const TFormName& form)
    : QDialog(parent), context(context), node(node)
{
    setObjectName(form.ObjectName);
    setWindowTitle(form.Caption);
    BuildForm();
    ConnectHandlers();
}

// Call it after construction, since FormCreate disables the send button. Mode 1 appends to the
// title as it stands, so a second call would append the suffix again.
void TOptionSetup::SetMode(int32_t mode)
{
    const bool deviceMode = mode == DeviceMode;
    BitBtnDevice->setEnabled(deviceMode);
    if (deviceMode) {
        setWindowTitle(windowTitle() + QLatin1Char(':') + Texts().CaptionSuffix);
    }
}

// Keeps saved the opposite of modified and offers Save exactly while there are changes. The change
// handlers and a successful save go through here.
void TOptionSetup::SetModified(bool a)
{
    modified = a;
    saved = !a;
    BitBtnSave->setEnabled(a);
}

// Loading the controls runs their change handlers as an operator's edits
// would; the dialog nevertheless opens unchanged, unless it holds defaults
// the settings file refused.
void TOptionSetup::FormCreate()
{
    ApplyTexts(Texts());
    // Loading comes first because RestrictControls corrects the values it put into setup. The
    // flags follow last, as both steps trigger the change handlers, which would leave the dialog
    // marked as modified.
    LoadDefaults();
    RestrictControls();
    modified = DefaultsUnsaved();
    saved = false;
    BitBtnSave->setEnabled(modified);
    BitBtnDevice->setEnabled(false);
}

const TOptionSetupTexts& TOptionSetup::Texts() const
{
    return ByLanguage(context.Settings.Language, OptionSetupGerman, OptionSetupEnglish, OptionSetupFrench);
}

void TOptionSetup::LoadDefaults()
{
    // This is a copy: corrections and edits stay in the dialog until StoreDefaults puts them back.
    setup = context.Settings.SetupDef;
    ShowResolution();
    ShowDelay();
    ShowChannelWidth();
}

// The 73xx-0 instruments take 10 or 20 µs and 8 or 16 bit, and have no preset
// time. A width of 32 from a hand-edited file would be read as 8 bit, so it
// is shown as 8 bit too.
void TOptionSetup::RestrictControls()
{
    // ShowDelay has already forced the code into 1 to 4, so this catches 3 and 4: a stored 30 µs
    // becomes code 1, which is 10 µs. Setup and button change together so that they agree.
    if (setup.DelayTime > HighestNarrowDelay) {
        setup.DelayTime = FirstDelay;
        delayButtons[0]->setChecked(true);
    }
    delayButtons[2]->setEnabled(false);
    delayButtons[3]->setEnabled(false);
    if (setup.ChannelWidth == WideWidth) {
        setup.ChannelWidth = NarrowWidth;
        RaBtWid8->setChecked(true);
    }
    setup.PresetTime = 0;
    SpinPresetTime->setValue(0);
    SpinPresetTime->setEnabled(false);
    setup.AutoMode = 0;
    CheckBoxAuto->setEnabled(false);
    CheckBoxAuto->setChecked(false);
}

// Preset time and auto mode stay as the restriction left them: 0.
void TOptionSetup::ReadControls()
{
    ReadCommonControls();
    // The 32 bit button needs no case: it is disabled, and RestrictControls has moved a check on
    // it to 8 bit.
    setup.ChannelWidth = RaBtWid16->isChecked() ? MediumWidth : NarrowWidth;
}

void TOptionSetup::StoreDefaults()
{
    // Changes the settings in memory only; the file is left to WriteDefaults.
    context.Settings.SetupDef = setup;
}

bool TOptionSetup::WriteDefaults()
{
    // No setup is passed, so the callers run StoreDefaults first.
    return context.Ini.WriteSetupDef();
}

// Returned by reference so that FormClose can clear the flag in whichever settings field the
// derived dialog names.
bool& TOptionSetup::DefaultsUnsaved()
{
    return context.Settings.SetupDefUnsaved;
}

QString TOptionSetup::ResultText(int32_t node, int32_t result) const
{
    return SetupResultText(Texts().Result, node, result);
}

// A value without a button is replaced in setup too, not just on the form; this also keeps the
// index below within the array.
void TOptionSetup::ShowResolution()
{
    if (!InRange(setup.Resolution, FirstResolution, resolutionButtons.size())) {
        setup.Resolution = FirstResolution;
    }
    resolutionButtons[setup.Resolution - FirstResolution]->setChecked(true);
}

void TOptionSetup::ShowDelay()
{
    if (!InRange(setup.DelayTime, FirstDelay, delayButtons.size())) {
        setup.DelayTime = FirstDelay;
    }
    // Code 4 checks index 3, "40 µsec"; a stored 0 or 5 has become code 1 and checks index 0.
    delayButtons[setup.DelayTime - FirstDelay]->setChecked(true);
}

// Width 32 can still be checked from code although its button is disabled for the operator;
// TOptionSetup1 relies on that. Any width other than 16 or 32 becomes 8.
void TOptionSetup::ShowChannelWidth()
{
    if (setup.ChannelWidth == MediumWidth) {
        RaBtWid16->setChecked(true);
    } else if (setup.ChannelWidth == WideWidth) {
        RaBtWid32->setChecked(true);
    } else {
        setup.ChannelWidth = NarrowWidth;
        RaBtWid8->setChecked(true);
    }
    RaBtWid32->setEnabled(false);
    // The spin box would limit a larger value by itself and then differ from setup. Resetting it
    // first keeps both equal: 400 stays 400, 401 becomes 0.
    if (setup.Offset > SpinOffset->maximum()) {
        setup.Offset = 0;
    }
    SpinOffset->setValue(setup.Offset);
}

// Overwrites three fields and leaves the others as they are, so each ReadControls has to settle
// width, preset time and auto mode itself. With the third delay button checked the code is 1 + 2 =
// 3.
void TOptionSetup::ReadCommonControls()
{
    setup.Resolution = static_cast<uint8_t>(FirstResolution + FirstChecked(resolutionButtons));
    setup.DelayTime = static_cast<uint8_t>(FirstDelay + FirstChecked(delayButtons));
    setup.Offset = static_cast<uint16_t>(SpinOffset->value());
}

void TOptionSetup::closeEvent(QCloseEvent* event)
{
    // The question has to come first: for a visible dialog QDialog::closeEvent calls reject, which
    // clears modified and would drop the changes unasked.
    FormClose();
    QDialog::closeEvent(event);
}

// Cancel and Escape: close without the question.
void TOptionSetup::reject()
{
    // With the flag cleared, a close event that still follows finds nothing to ask about. Defaults
    // already stored in memory are not taken back.
    modified = false;
    QDialog::reject();
}

void TOptionSetup::BuildForm()
{
    auto* groups = new QHBoxLayout;
    groups->addWidget(BuildResolutionGroup());
    groups->addWidget(BuildDelayGroup());
    groups->addWidget(BuildChannelWidthGroup());
    auto* values = new QHBoxLayout;
    values->addLayout(BuildOffsetRow());
    values->addWidget(BuildAutoGroup());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BuildSaveAsGroup());
    buttons->addLayout(BuildCloseButtons());
    auto* form = new QVBoxLayout(this);
    form->addLayout(groups);
    form->addLayout(values);
    form->addLayout(buttons);
    // The dialog keeps to the size its layout asks for, so it adapts when ApplyTexts sets captions
    // of another length.
    form->setSizeConstraint(QLayout::SetFixedSize);
}

QGroupBox* TOptionSetup::BuildResolutionGroup()
{
    ResolutionGrp = NewNamed<QGroupBox>("ResolutionGrp", this);
    resolutionButtons = AddRadioButtons(*ResolutionGrp, ResolutionItems);
    return ResolutionGrp;
}

QGroupBox* TOptionSetup::BuildDelayGroup()
{
    DelayGrp = NewNamed<QGroupBox>("DelayGrp", this);
    delayButtons = AddRadioButtons(*DelayGrp, DelayItems);
    return DelayGrp;
}

QGroupBox* TOptionSetup::BuildChannelWidthGroup()
{
    ChannelWGrp = NewNamed<QGroupBox>("ChannelWGrp", this);
    // The widths 8, 16 and 32 do not follow from a button index, so these buttons are kept by name
    // instead of in an array member.
    const std::array<QRadioButton*, 3> buttons = AddRadioButtons(*ChannelWGrp, WidthItems);
    RaBtWid8 = buttons[0];
    RaBtWid16 = buttons[1];
    RaBtWid32 = buttons[2];
    return ChannelWGrp;
}

QLayout* TOptionSetup::BuildOffsetRow()
{
    auto* label = NewNamed<QLabel>("Label2", this);
    label->setText(QStringLiteral("Offset"));
    SpinOffset = SpinEdit("SpinOffset", OffsetMax, OffsetDigits, this);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(SpinOffset);
    return row;
}

QGroupBox* TOptionSetup::BuildAutoGroup()
{
    AutoGrp = NewNamed<QGroupBox>("AutoGrp", this);
    SpinPresetTime = SpinEdit("SpinPresetTime", PresetTimeMax, PresetTimeDigits, AutoGrp);
    auto* unit = NewNamed<QLabel>("Label1", AutoGrp);
    unit->setText(QStringLiteral("[sec]"));
    CheckBoxAuto = NewNamed<QCheckBox>("CheckBoxAuto", AutoGrp);
    CheckBoxAuto->setText(QStringLiteral("AUTO-Mode"));
    auto* layout = new QGridLayout(AutoGrp);
    layout->addWidget(SpinPresetTime, 0, 0);
    layout->addWidget(unit, 0, 1);
    layout->addWidget(CheckBoxAuto, 1, 0, 1, 2);
    return AutoGrp;
}

QGroupBox* TOptionSetup::BuildSaveAsGroup()
{
    GroupBoxSaveas = NewNamed<QGroupBox>("GroupBoxSaveas", this);
    BitBtnSave = Button("BitBtnSave", GroupBoxSaveas);
    BitBtnDevice = Button("BitBtnDevice", GroupBoxSaveas);
    auto* layout = new QHBoxLayout(GroupBoxSaveas);
    layout->addWidget(BitBtnSave);
    layout->addWidget(BitBtnDevice);
    return GroupBoxSaveas;
}

QLayout* TOptionSetup::BuildCloseButtons()
{
    BitBtnClose = Button("BitBtnClose", this);
    BitBtnClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitBtnCancel = Button("BitBtnCancel", this);
    BitBtnCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtnHelp = Button("BitBtnHelp", this);
    BitBtnHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    BitBtnHelp->setVisible(false);
    auto* column = new QVBoxLayout;
    column->addWidget(BitBtnClose);
    column->addWidget(BitBtnCancel);
    column->addWidget(BitBtnHelp);
    column->addStretch();
    return column;
}

// On toggled and valueChanged, which changes made from code emit as well.
void TOptionSetup::ConnectHandlers()
{
    // Switching from one radio button to another emits toggled for both, so the handler runs
    // twice; that does no harm, as it merely sets flags.
    for (QRadioButton* button : resolutionButtons) {
        connect(button, &QRadioButton::toggled, this, &TOptionSetup::RaBtRes8Click);
    }
    for (QRadioButton* button : delayButtons) {
        connect(button, &QRadioButton::toggled, this, &TOptionSetup::RaBtDel1Click);
    }
    for (QRadioButton* button : {RaBtWid8, RaBtWid16, RaBtWid32}) {
        connect(button, &QRadioButton::toggled, this, &TOptionSetup::RaBtWid8Click);
    }
    connect(CheckBoxAuto, &QCheckBox::toggled, this, &TOptionSetup::CheckBoxAutoClick);
    connect(SpinOffset, &QSpinBox::valueChanged, this, &TOptionSetup::SpinOffsetChange);
    connect(SpinPresetTime, &QSpinBox::valueChanged, this, &TOptionSetup::SpinPresetTimeChange);
    connect(BitBtnSave, &QPushButton::clicked, this, &TOptionSetup::BitBtnSaveClick);
    connect(BitBtnDevice, &QPushButton::clicked, this, &TOptionSetup::BitBtnDeviceClick);
    // Close goes through closeEvent and so through FormClose with its question, whereas Cancel
    // calls reject directly.
    connect(BitBtnClose, &QPushButton::clicked, this, &TOptionSetup::close);
    connect(BitBtnCancel, &QPushButton::clicked, this, &TOptionSetup::reject);
}

void TOptionSetup::ApplyTexts(const TOptionSetupTexts& texts)
{
    BitBtnClose->setText(texts.Close);
    BitBtnCancel->setText(texts.Cancel);
    BitBtnHelp->setText(texts.Help);
    BitBtnSave->setText(texts.Save);
    BitBtnDevice->setText(texts.Device);
    ResolutionGrp->setTitle(texts.ResolutionGroup);
    DelayGrp->setTitle(texts.DelayGroup);
    ChannelWGrp->setTitle(texts.ChannelWidthGroup);
    AutoGrp->setTitle(texts.AutoGroup);
    GroupBoxSaveas->setTitle(texts.SaveAsGroup);
}

// Like the handlers after it, this one takes over no value; the controls are read when the setup
// is stored or sent.
void TOptionSetup::RaBtRes8Click()
{
    SetModified(true);
}

void TOptionSetup::RaBtDel1Click()
{
    SetModified(true);
}

void TOptionSetup::RaBtWid8Click()
{
    SetModified(true);
}

void TOptionSetup::CheckBoxAutoClick()
{
    SetModified(true);
}

void TOptionSetup::SpinOffsetChange()
{
    SetModified(true);
}

void TOptionSetup::SpinPresetTimeChange()
{
    SetModified(true);
}

void TOptionSetup::BitBtnSaveClick()
{
    // Each step feeds the next: controls to setup, setup to the defaults in memory, then to the
    // file. If the file refuses, the dialog stays modified and Save enabled.
    ReadControls();
    StoreDefaults();
    if (WriteSection()) {
        SetModified(false);
    }
}

// A setup the instrument took counts as a changed default not yet stored.
void TOptionSetup::BitBtnDeviceClick()
{
    ReadControls();
    const int32_t result = MorvaneDeviceSetup(node, setup);
    // Result 0 means the instrument took the setup. With another result the change flags stay as
    // they were; the message appears in both cases.
    if (result == 0) {
        SetModified(true);
    }
    context.Dialogs.ShowSetupResult(ResultText(node, result));
}

// The defaults in memory take the dialog's values whatever the answer; only
// Yes writes them to the settings file. No lets go of defaults an earlier
// store could not write, as of the new ones.
void TOptionSetup::FormClose()
{
    if (!modified || saved) {
        return;
    }
    ReadControls();
    StoreDefaults();
    if (context.Dialogs.AskSaveChanges()) {
        WriteSection();
    } else {
        // Without this the next dialog would open as modified and ask again about values the
        // operator has just declined to write.
        DefaultsUnsaved() = false;
    }
}

// A store the settings file refused leaves the changes unsaved, here and when
// the dialog is opened again, so that Save stays offered and closing asks.
bool TOptionSetup::WriteSection()
{
    return NoteWritten(DefaultsUnsaved(), WriteDefaults());
}

} // namespace morvane
