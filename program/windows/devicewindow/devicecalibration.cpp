/*
 * Turns two channels and their energies into a calibration, which the operator can load, store per
 * device in the settings file or apply to the active window. Picks and loads fill the edits;
 * ValidateEntries parses them and computes Calibration, the record that Save writes and Adjust
 * hands over. DeviceId and Channels hold what the edits alone do not give: the device of the last
 * pick or load, and the channel count for the computation. The window to work on comes from the
 * activeChild callback at each load, save or adjust, so it follows the operator's change of
 * window.
 */
#include "devicewindow/devicecalibration.h"

#include "devicewindow/candvcchild.h"
#include "widgets/glyph.h"
#include "widgets/hint.h"
#include "widgets/languagechoice.h"
#include "widgets/namedwidget.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvane {

namespace {

// Two digits are enough for the device windows' Tags, 1 to 15.
constexpr int DeviceIdLength = 2;
constexpr int PointLength = 4;
// Room for the frame and the margins of an edit, in digits.
constexpr int EditPadding = 3;
const QString NoPoint = QStringLiteral("-");
const QString NoEnergy = QStringLiteral("0");

// A read-only edit that takes at most length characters when typed into;
// text set from code is shown whole, however long.
QLineEdit* Edit(const char* name, int length)
{
    auto* edit = NewNamed<QLineEdit>(name);
    edit->setReadOnly(true);
    const QRegularExpression upToLength(QStringLiteral(".{0,%1}").arg(length));
    // The edit is the validator's parent and deletes it.
    edit->setValidator(new QRegularExpressionValidator(upToLength, edit));
    // Measured in zeros of the edit's own font: a length of 4 gives room for 7 digits, a length of
    // 2 for 5.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(length + EditPadding, QLatin1Char('0'))));
    return edit;
}

} // namespace

// The order of the three steps matters: the handlers need the finished edits, and FormCreate fills
// those edits. Closing the panel deletes it, so it must be created with new, and its owner must
// not use the pointer after a close.
TDeviceCalibration::TDeviceCalibration(TProgramContext& context, QWidget* parent, TActiveChild activeChild)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      context(context), activeChild(std::move(activeChild))
{
    setObjectName(QStringLiteral("DeviceCalibration"));
    setAttribute(Qt::WA_DeleteOnClose);
    BuildForm();
    ConnectHandlers();
    FormCreate();
}

// The panel keeps its place for the next one, in the settings file too.
TDeviceCalibration::~TDeviceCalibration()
{
    // The place goes into the settings first, because the write below is given no values of its
    // own.
    context.Settings.CalLeft = x();
    context.Settings.CalTop = y();
    context.Ini.WriteCalibrationWindowPosition();
    // From here on device windows send no more calibration picks, as they test this flag on each
    // mouse release.
    context.System.CalibrationPanelOpen = false;
}

// The widgets are made without a parent; adding them to a layout gives them one, and with it an
// owner that deletes them.
void TDeviceCalibration::BuildForm()
{
    DevcEd = Edit("DevcEd", DeviceIdLength);
    GroupBoxDvc = NewNamed<QGroupBox>("GroupBoxDvc");
    (new QHBoxLayout(GroupBoxDvc))->addWidget(DevcEd);
    Chan1Ed = Edit("Chan1Ed", PointLength);
    Engy1Ed = Edit("Engy1Ed", PointLength);
    GroupBoxP1 = PointBox("GroupBoxP1", Chan1Ed, Engy1Ed);
    Chan2Ed = Edit("Chan2Ed", PointLength);
    Engy2Ed = Edit("Engy2Ed", PointLength);
    GroupBoxP2 = PointBox("GroupBoxP2", Chan2Ed, Engy2Ed);
    SpdBtnLoad = SpeedButton("SpdBtnLoad", "open");
    SpdBtnSave = SpeedButton("SpdBtnSave", "save");
    SpdBtnAdjust = SpeedButton("SpdBtnAdjust", "adjust");

    Panel1 = NewNamed<QFrame>("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 4, 4, 4);
    for (QWidget* box : {GroupBoxDvc, GroupBoxP1, GroupBoxP2}) {
        row->addWidget(box);
    }
    for (QWidget* button : {SpdBtnLoad, SpdBtnSave, SpdBtnAdjust}) {
        row->addWidget(button, 0, Qt::AlignVCenter);
    }

    StatusBar = NewNamed<QStatusBar>("StatusBar");
    StatusBar->setSizeGripEnabled(false);
    SimplePanel = NewNamed<QLabel>("SimplePanel");
    StatusBar->addWidget(SimplePanel, 1);

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    form->addWidget(Panel1);
    form->addWidget(StatusBar);
    // Keeps the panel at the size its contents ask for, so the operator cannot resize it; the
    // status bar has no size grip for the same reason.
    form->setSizeConstraint(QLayout::SetFixedSize);
}

QGroupBox* TDeviceCalibration::PointBox(const char* name, QLineEdit* channel, QLineEdit* energy)
{
    auto* box = NewNamed<QGroupBox>(name);
    auto* row = new QHBoxLayout(box);
    row->addWidget(channel);
    row->addWidget(energy);
    return box;
}

QToolButton* TDeviceCalibration::SpeedButton(const char* name, const char* glyph)
{
    auto* button = NewNamed<QToolButton>(name);
    button->setIcon(Glyph(glyph));
    button->setAutoRaise(true);
    return button;
}

// An energy can be typed once its point has been picked (or its device set).
void TDeviceCalibration::ConnectHandlers()
{
    // textChanged fires only when the text really differs. Point 1 therefore listens to the device
    // as well: picking the same channel in another device window still unlocks its energy.
    const auto energy1Editable = [this] { Engy1Ed->setReadOnly(false); };
    connect(DevcEd, &QLineEdit::textChanged, this, energy1Editable);
    connect(Chan1Ed, &QLineEdit::textChanged, this, energy1Editable);
    connect(Chan2Ed, &QLineEdit::textChanged, this, [this] { Engy2Ed->setReadOnly(false); });
    connect(SpdBtnLoad, &QToolButton::clicked, this, &TDeviceCalibration::SpdBtnLoadClick);
    connect(SpdBtnSave, &QToolButton::clicked, this, &TDeviceCalibration::SpdBtnSaveClick);
    connect(SpdBtnAdjust, &QToolButton::clicked, this, &TDeviceCalibration::SpdBtnAdjustClick);
}

void TDeviceCalibration::FormCreate()
{
    // ByLanguage returns one of three member function pointers, which std::invoke calls on this
    // panel. This must come before any ShowEntries, which takes the status suffix from the texts
    // set here.
    std::invoke(ByLanguage(context.Settings.Language, &TDeviceCalibration::SetLanguageGerman,
                           &TDeviceCalibration::SetLanguageEnglish, &TDeviceCalibration::SetLanguageFrench),
                this);
    move(context.Settings.CalLeft, context.Settings.CalTop);
    Chan1Ed->setText(NoPoint);
    Engy1Ed->setText(NoEnergy);
    Chan2Ed->setText(NoPoint);
    Engy2Ed->setText(NoEnergy);
    SimplePanel->setText(NoPoint);
    // Allows device windows to send picks; the destructor takes it back.
    context.System.CalibrationPanelOpen = true;
}

void TDeviceCalibration::SetLanguageGerman()
{
    SetLanguage(DeviceCalibrationGerman);
}

void TDeviceCalibration::SetLanguageEnglish()
{
    SetLanguage(DeviceCalibrationEnglish);
}

void TDeviceCalibration::SetLanguageFrench()
{
    SetLanguage(DeviceCalibrationFrench);
}

// Only the address of the texts is kept, so they must outlive the panel.
void TDeviceCalibration::SetLanguage(const TDeviceCalibrationTexts& languageTexts)
{
    texts = &languageTexts;
    setWindowTitle(texts->Caption);
    GroupBoxDvc->setTitle(texts->GroupBoxDvc);
    GroupBoxP1->setTitle(texts->GroupBoxP1);
    GroupBoxP2->setTitle(texts->GroupBoxP2);
    SetHint(*DevcEd, texts->DevcEdHint);
    for (QLineEdit* channel : {Chan1Ed, Chan2Ed}) {
        SetHint(*channel, texts->ChannelHint);
    }
    for (QLineEdit* energy : {Engy1Ed, Engy2Ed}) {
        SetHint(*energy, texts->EnergyHint);
    }
    SetHint(*SpdBtnLoad, texts->SpdBtnLoadHint);
    SetHint(*SpdBtnSave, texts->SpdBtnSaveHint);
    SetHint(*SpdBtnAdjust, texts->SpdBtnAdjustHint);
}

void TDeviceCalibration::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Loading again then would overwrite what the operator has typed.
    if (!event->spontaneous()) {
        FormShow();
    }
}

// A freshly shown panel shows the stored points read-only until a point is
// picked in a device window.
void TDeviceCalibration::FormShow()
{
    LoadCalibration();
    // Must follow the load: filling the edits fires textChanged, whose handlers would unlock the
    // energies again.
    SetEnergiesReadOnly(true);
}

void TDeviceCalibration::SetEnergiesReadOnly(bool readOnly)
{
    Engy1Ed->setReadOnly(readOnly);
    Engy2Ed->setReadOnly(readOnly);
}

// The first point also decides the device, and so where Save will store the result. The energy
// already entered is kept.
void TDeviceCalibration::SetPoint1Channel(int32_t deviceId, int32_t channel)
{
    SetDeviceId(deviceId);
    Chan1Ed->setText(QString::number(channel));
}

// The channel count comes with the second point and replaces the one from the last load in the
// next computation.
void TDeviceCalibration::SetPoint2Channel(int32_t channel, int32_t channels)
{
    Channels = channels;
    Chan2Ed->setText(QString::number(channel));
}

void TDeviceCalibration::SetDeviceId(int32_t id)
{
    DeviceId = id;
    DevcEd->setText(QString::number(id));
}

// Returns false, with Calibration untouched, if the four texts do not parse. The computation also
// uses Channels and DeviceId, so both must be set before the call.
bool TDeviceCalibration::ValidateEntries()
{
    const auto points = ParseCalibrationEntries(Chan1Ed->text(), Engy1Ed->text(), Chan2Ed->text(), Engy2Ed->text());
    if (!points) {
        return false;
    }
    ComputeCalibration(*points);
    return true;
}

void TDeviceCalibration::ComputeCalibration(const TCalibrationPoints& points)
{
    // The qualified name reaches the free function; without it the name would find this method
    // itself. Calibration is replaced only if a line comes back.
    if (const auto line = morvane::ComputeCalibration(points, Channels, DeviceId)) {
        Calibration = *line;
    }
}

// Besides filling the edits this takes over the record's channel count, so it must run before
// ValidateEntries computes from them. The changed texts also unlock the energies.
void TDeviceCalibration::ShowEntries(const TCalibrationRecord& record)
{
    Chan1Ed->setText(QString::number(record.Point1Channel));
    Engy1Ed->setText(QString::number(record.Point1Energy));
    Chan2Ed->setText(QString::number(record.Point2Channel));
    Engy2Ed->setText(QString::number(record.Point2Energy));
    Channels = record.Channels;
    SimplePanel->setText(QString::number(Channels) + texts->StatusSuffix);
}

// A file window (Tag 0) looks up the device its file came from, while the
// panel's device stays 0.
bool TDeviceCalibration::LoadCalibration()
{
    TCanDvcChild* window = CalibratableWindow();
    if (window == nullptr) {
        return false;
    }
    SetDeviceId(window->Tag());
    // Example: a file window whose file came from device 7 reads the calibration of device 7, but
    // the panel shows device 0, by which Save later knows to ask first.
    const int32_t device = window->Tag() == 0 ? window->FileAddress : window->Tag();
    if (context.Ini.ReadDeviceCalibration(device, Calibration) == TStoredCalibration::Found) {
        ShowEntries(Calibration);
        if (ValidateEntries()) {
            return true;
        }
    }
    LoadDefaults();
    return true;
}

// Without valid defaults the entries stay as they were.
void TDeviceCalibration::LoadDefaults()
{
    if (!context.Settings.CalibrationDefaultsValid) {
        return;
    }
    const TCalibrationRecord& defaults = context.Settings.DefaultCalibration;
    // Only the points and the channel count are copied; the rest of the record is computed from
    // them by ValidateEntries below.
    Calibration.Point1Channel = defaults.Point1Channel;
    Calibration.Point1Energy = defaults.Point1Energy;
    Calibration.Point2Channel = defaults.Point2Channel;
    Calibration.Point2Energy = defaults.Point2Energy;
    Calibration.Channels = defaults.Channels;
    ShowEntries(Calibration);
    ValidateEntries();
}

// Finds the active window if it can be calibrated. With no device window open or no active child
// it returns nullptr silently; a child of another kind, or one with a negative Tag, also brings a
// message.
TCanDvcChild* TDeviceCalibration::CalibratableWindow()
{
    QWidget* child = activeChild ? activeChild() : nullptr;
    if (context.System.DeviceWindowCount <= 0 || child == nullptr) {
        return nullptr;
    }
    auto* window = qobject_cast<TCanDvcChild*>(child);
    if (window == nullptr || window->Tag() < 0) {
        context.Dialogs.ShowNoCalibrationForView();
        return nullptr;
    }
    return window;
}

// Shared check of Save and Adjust. The window is tested first, so the operator is not told of
// invalid entries when there is nothing to use them on. After that message the focus goes to the
// first energy.
TCanDvcChild* TDeviceCalibration::WindowForValidEntries()
{
    TCanDvcChild* window = CalibratableWindow();
    if (window == nullptr) {
        return nullptr;
    }
    if (!ValidateEntries()) {
        context.Dialogs.ShowCalibrationInvalid();
        Engy1Ed->setFocus();
        return nullptr;
    }
    return window;
}

// The window takes it only while its calibration mode is on.
void TDeviceCalibration::ApplyToActiveDevice(TCanDvcChild& window)
{
    window.ApplyCalibration(Calibration);
}

// The energies can be typed after a load, whether or not it changed what the
// edits show.
void TDeviceCalibration::SpdBtnLoadClick()
{
    if (LoadCalibration()) {
        SetEnergiesReadOnly(false);
    }
}

// The entries go under the device of the last pick or load; a calibration
// made in a file window (device 0) goes under the device the active window's
// file came from, after the operator agrees to replace what is stored there.
void TDeviceCalibration::SpdBtnSaveClick()
{
    TCanDvcChild* window = WindowForValidEntries();
    if (window == nullptr) {
        return;
    }
    // The device need not be that of the active window: after a pick in window 5, Save still
    // writes under 5 even if window 3 has become active.
    int32_t device = DeviceId;
    if (DeviceId == 0) {
        device = window->FileAddress;
        // Only this case asks, because the panel shows device 0 and the operator cannot see there
        // whose calibration would be replaced.
        if (!context.Dialogs.AskOverwriteCalibration(device)) {
            return;
        }
    }
    context.Ini.WriteDeviceCalibration(device, Calibration);
}

// Acts on the active window, whichever device the panel shows, and stores nothing; keeping the
// calibration takes a separate Save.
void TDeviceCalibration::SpdBtnAdjustClick()
{
    if (TCanDvcChild* window = WindowForValidEntries()) {
        ApplyToActiveDevice(*window);
    }
}

} // namespace morvane
