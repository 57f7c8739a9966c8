// The energy calibration panel in the running program: points picked in a
// device window, energies typed, the axis in keV, the calibration stored and
// loaded per device, its refusals, its place, and its life beside the windows.
#include "program/windows/calibrationfixture.h"
#include "program/windows/dialogfixture.h"
#include "widgets/imagebox.h"

#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <optional>

namespace morvane {
namespace {

using test::CalibrationFixture;

// Drives the calibration panel as an operator does and checks what the panel, the window's
// calibration record, the drawn axis and the ini file then hold. The first tests run the main
// window: Ctrl and Alt clicks in a device window pass points to the panel, Adjust turns them into
// the window's energy line, and Save and Load exchange them with the CalDev keys. Adjust takes
// effect when the window is in calibration mode. The later tests build the panel on a bare program
// context, with a callback that names the active window. The scripted dialog service they share
// records whether a step was refused.
const QByteArray English = "[System]\r\nLanguage=1\r\n";
// Adjust and Save both answer with this text when the two points give no rising line, so the tests
// count it to see which clicks were refused.
const QString Invalid = QStringLiteral("The calibration is not correct.\r\nCheck your entries.");
// Comes up when a device window is open but the active window is of another kind. With no device
// window open the panel stays silent, as the last test here checks.
const QString NoCalibrationForView = QStringLiteral("For this view a calibration function is not to do.");

// The inherited SetUp sets the default locale to US English, so expected number texts such as
// 340.0 do not follow the machine's own settings.
class EnergyCalibration : public CalibrationFixture {
protected:
    // Emits the signal that QMenu sends just before it opens, so the program brings its items up
    // to date without a popup on the screen. The tests read the state of an item after this call.
    void ShowDevicesMenu() const { emit Find<QMenu>("MenuDevices")->aboutToShow(); }

    // The texts of the boxes shown so far.
    QStringList Boxes() const
    {
        QStringList texts;
        // Keeps the order in which the boxes came up, so one comparison checks their number and
        // their texts together.
        for (const test::TShownDialog& box : dialogs.Shown) {
            texts << box.Text;
        }
        return texts;
    }
};

// The points (10, 100) and (110, 200) give a slope of (200 - 100) / (110 - 10) = 1 keV per channel
// and an offset of 100 - 10 = 90 keV. The expectations below follow from energy = 90 + channel.
TEST_F(EnergyCalibration, TwoPickedPointsAndTheirEnergiesPutTheAxisInKeV)
{
    TCanDvcChild& window = Open(test::WideNode);
    Measure(window);
    StartPicking(window);
    // Calibrate dereferences the panel without a check, so the test stops here if StartPicking
    // brought none up.
    ASSERT_NE(CalibrationPanel(), nullptr);
    EXPECT_TRUE(mainWindow->Context().System.CalibrationPanelOpen);
    Calibrate(window, 10, 100, 110, 200);
    EXPECT_EQ(Shown(*CalibrationPanel()), QStringLiteral("1: 10 100, 110 200; -")); // picks leave the status

    const TCalibrationRecord& record = window.Data.CalibrationRecord;
    EXPECT_EQ(record.DeviceId, test::WideNode);
    EXPECT_EQ(record.Channels, 512);
    EXPECT_FLOAT_EQ(record.Offset, 90.0F);
    // Channels count from 1, so the first energy is 90 + 1 and the last is 90 + 512.
    EXPECT_FLOAT_EQ(record.EnergyFirst, 91.0F);
    EXPECT_FLOAT_EQ(record.EnergyLast, 602.0F);
    const TDisplayParams& axis = window.DisplayParams;
    EXPECT_TRUE(axis.Calibrated);
    EXPECT_TRUE(axis.EnergyUnit);
    EXPECT_FLOAT_EQ(axis.KeVPerPoint, 1.0F);
    EXPECT_FLOAT_EQ(axis.EnergyOffset, 90.0F);
    const QStringList labels = AxisLabels(window);
    ASSERT_GE(labels.size(), 4);
    // AxisLabels lays the axis out again from DisplayParams; points 1, 50 and 100 give 90 + 1, 90
    // + 50 and 90 + 100.
    EXPECT_EQ(labels.mid(0, 3), (QStringList{QStringLiteral("91"), QStringLiteral("140"), QStringLiteral("190")}));
    EXPECT_TRUE(labels.contains(QStringLiteral("[keV]")));
    EXPECT_TRUE(Button(window, "ToolBSwapUnit")->isEnabled());
    // A click without a modifier moves the cursor and leaves the calibration points alone. Its
    // energy is 90 + 250 = 340 keV.
    ClickPoint(window, 250);
    EXPECT_EQ(Field(window, "EngyEd"), QStringLiteral("340.0"));
    EXPECT_TRUE(dialogs.Shown.empty());
}

// Runs the whole cycle: adjust, save, adjust differently without saving, reopen. The unsaved
// calibration gives the test its meaning, because the new panel must show the stored points and
// not the ones used last.
TEST_F(EnergyCalibration, SavedForItsDeviceAndLoadedAgainInANewPanel)
{
    TCanDvcChild& window = Open(test::WideNode);
    Measure(window);
    StartPicking(window);
    Calibrate(window, 10, 100, 110, 200);
    ClickPanel(*CalibrationPanel(), "SpdBtnSave");
    // The key ends in the two-digit device number. Its value is the channel count, then a channel
    // and energy pair for point 1 and one for point 2.
    EXPECT_TRUE(IniContent().contains("CalDev01=512,<10,100>,<110,200>")) << IniContent().toStdString();
    Calibrate(window, 20, 50, 220, 250); // adjusted, not saved
    // (20, 50) and (220, 250) rise by 1 keV per channel as well, but their offset is 50 - 20 = 30.
    EXPECT_FLOAT_EQ(window.DisplayParams.EnergyOffset, 30.0F);

    ClosePanel();
    EXPECT_FALSE(mainWindow->Context().System.CalibrationPanelOpen);
    Button(window, "ToolBCal")->click(); // calibration mode off; the panel is gone already
    Button(window, "ToolBCal")->click(); // on again: a new panel
    TDeviceCalibration& panel = *CalibrationPanel();
    EXPECT_EQ(Shown(panel), QStringLiteral("1: 10 100, 110 200; 512 channels"));
    // The load that comes with showing the panel fills the edits but does not unlock the energies.
    EXPECT_TRUE(Entry(panel, "Engy1Ed")->isReadOnly());
    EXPECT_TRUE(Entry(panel, "Engy2Ed")->isReadOnly());
    // Locked edits do not hold Adjust back: the loaded points move the offset from 30 back to 90.
    ClickPanel(panel, "SpdBtnAdjust");
    EXPECT_FLOAT_EQ(window.DisplayParams.EnergyOffset, 90.0F);
    EXPECT_FLOAT_EQ(window.Data.CalibrationRecord.EnergyLast, 602.0F);
    EXPECT_TRUE(dialogs.Shown.empty());
}

// Nothing is measured or picked here, since opening the panel is enough to load the entry.
// Language=0 selects German, and CalDev05 matches the node number 5.
TEST_F(EnergyCalibration, TheStoredEntryOfTheActiveDeviceInGerman)
{
    Open(test::SmallWideNode, "[System]\r\nLanguage=0\r\n[Calibration]\r\nCalDev05=1024,<100,662>,<900,1460>\r\n");
    TDeviceCalibration& panel = OpenPanelFromTheMenu();
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Kalibrierung Morvane"));
    EXPECT_EQ(Shown(panel), QStringLiteral("5: 100 662, 900 1460; 1024 Kanäle"));
}

// One stored entry and the panel text it must lead to, in the form that the fixture's Shown
// builds. Name goes into the trace of a failure.
struct TLoadCase {
    const char* Name;
    const char* Stored; // the Calibration section's device keys
    const char* Shown;
};

// The panel text for the CalDef values that the test below puts into its settings; the two must be
// changed together.
const char* const Defaults = "1: 50 100, 450 900; 1024 channels";

// The cases run one after the other on the same panel. The entry of the first must not show
// through in the five that expect the defaults, and the last checks that an entry for device 1 is
// taken up again after them.
const TLoadCase LoadCases[] = {
    {"a stored entry", "CalDev01=512,<10,100>,<110,200>\r\n", "1: 10 100, 110 200; 512 channels"},
    {"nothing stored", "", Defaults},
    {"an entry that does not parse", "CalDev01=1000,<10,100>,<110,200>\r\n", Defaults},
    {"an entry whose energies fall", "CalDev01=512,<10,200>,<110,100>\r\n", Defaults},
    {"an empty entry", "CalDev01=\r\n", Defaults},
    {"only another device's entry", "CalDev02=512,<10,100>,<110,200>\r\n", Defaults},
    {"an entry for device 1 again", "CalDev01=2048,<1,1>,<2000,3000>\r\n", "1: 1 1, 2000 3000; 2048 channels"},
};

TEST_F(EnergyCalibration, TheDefaultsStandInForAMissingOrUnusableEntry)
{
    const QByteArray defaults = "[Calibration]\r\nCalDefChannels=1024\r\nCalDefP1C=50\r\nCalDefP1E=100\r\n"
                                "CalDefP2C=450\r\nCalDefP2E=900\r\n";
    TCanDvcChild& window = Open(test::WideNode, English + defaults);
    Measure(window);
    StartPicking(window);
    EXPECT_EQ(Shown(*CalibrationPanel()), QString::fromLatin1(Defaults));
    ClickPanel(*CalibrationPanel(), "SpdBtnAdjust");
    // (50, 100) and (450, 900) give 800 / 400 = 2 keV per channel and an offset of 100 - 2 * 50 =
    // 0. Channel 1 then lies at 2 keV and channel 1024 at 2048 keV.
    EXPECT_FLOAT_EQ(window.Data.CalibrationRecord.Offset, 0.0F);
    EXPECT_FLOAT_EQ(window.Data.CalibrationRecord.EnergyFirst, 2.0F);
    EXPECT_FLOAT_EQ(window.Data.CalibrationRecord.EnergyLast, 2048.0F);
    for (const TLoadCase& c : LoadCases) {
        SCOPED_TRACE(c.Name);
        ClickPoint(window, 30, Qt::ControlModifier); // the panel shows something else before each load
        ClickPoint(window, 40, Qt::AltModifier);
        // This content has no CalDef keys, yet five cases expect the default values: those given
        // to Open must still be in force after the ini file has changed.
        PutIni(English + "[Calibration]\r\n" + c.Stored);
        ClickPanel(*CalibrationPanel(), "SpdBtnLoad");
        EXPECT_EQ(Shown(*CalibrationPanel()), QString::fromLatin1(c.Shown));
    }
    // Falling back to the defaults is silent, also for an entry that is present but unusable.
    EXPECT_TRUE(dialogs.Shown.empty());
}

// Three refusals come first: Save and Adjust without points, then Adjust with both points picked
// but both energies at 0.
TEST_F(EnergyCalibration, WithoutEntryOrDefaultsNothingIsAdjustedUntilBothPointsAndEnergiesAreThere)
{
    TCanDvcChild& window = Open(test::WideNode);
    Measure(window);
    StartPicking(window);
    TDeviceCalibration& panel = *CalibrationPanel();
    // Channels and status show a dash while they have no value, but the energies show 0, which is
    // a readable number that the check must still turn down.
    EXPECT_EQ(Shown(panel), QStringLiteral("1: - 0, - 0; -"));
    ClickPanel(panel, "SpdBtnSave");
    ClickPanel(panel, "SpdBtnAdjust");
    ClickPoint(window, 10, Qt::ControlModifier);
    ClickPoint(window, 110, Qt::AltModifier);
    ClickPanel(panel, "SpdBtnAdjust"); // energies still 0
    EXPECT_EQ(Boxes(), (QStringList{Invalid, Invalid, Invalid}));
    EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Warning);
    // After the refusal the focus is in the first energy edit, where typing has to go on.
    EXPECT_EQ(panel.focusWidget(), Entry(panel, "Engy1Ed"));
    EXPECT_FALSE(window.DisplayParams.Calibrated);
    EXPECT_FALSE(IniContent().contains("CalDev"));

    Type(Entry(panel, "Engy1Ed"), QStringLiteral("100"));
    Type(Entry(panel, "Engy2Ed"), QStringLiteral("200"));
    ClickPanel(panel, "SpdBtnAdjust");
    // Still the three earlier boxes, so this Adjust was accepted.
    EXPECT_EQ(dialogs.Shown.size(), 3U);
    EXPECT_TRUE(window.DisplayParams.Calibrated);
}

// Two points in the order in which Calibrate takes them, which Adjust and Save must both refuse.
struct TRefusedCase {
    const char* Name;
    int32_t Point1;
    int Energy1;
    int32_t Point2;
    int Energy2;
};

// A usable pair has both the channel and the energy of point 2 above those of point 1. The third
// case is the valid pair (10, 100) and (110, 200) with its points exchanged, so it is refused for
// its order alone.
const TRefusedCase RefusedCases[] = {
    {"equal channels", 100, 100, 100, 200},
    {"equal energies", 10, 100, 110, 100},
    {"point 2 below point 1", 110, 200, 10, 100},
    {"energies falling", 10, 200, 110, 100},
};

TEST_F(EnergyCalibration, PointsThatMakeNoRisingLineAreRefused)
{
    TCanDvcChild& window = Open(test::WideNode);
    Measure(window);
    StartPicking(window);
    for (const TRefusedCase& c : RefusedCases) {
        SCOPED_TRACE(c.Name);
        // Cleared so that the two boxes expected below belong to this case: one from the Adjust
        // inside Calibrate and one from Save.
        dialogs.Shown.clear();
        Calibrate(window, c.Point1, c.Energy1, c.Point2, c.Energy2);
        ClickPanel(*CalibrationPanel(), "SpdBtnSave");
        EXPECT_EQ(Boxes(), (QStringList{Invalid, Invalid}));
        // The cases share one window, so a pair accepted by mistake would leave Calibrated set and
        // fail the cases after it too.
        EXPECT_FALSE(window.DisplayParams.Calibrated);
        EXPECT_FALSE(IniContent().contains("CalDev"));
    }
}

TEST_F(EnergyCalibration, AWindowOfAnotherKindHasNoCalibration)
{
    TCanDvcChild& window = Open(test::WideNode, English + "[Calibration]\r\nCalDev01=512,<10,100>,<110,200>\r\n");
    auto* other = new QWidget; // a window of another kind, as a text window is
    // The subwindow takes the widget as its child, so it is freed with the MDI area and needs no
    // delete here.
    QMdiSubWindow* text = Frame()->addSubWindow(other);
    text->show();
    Frame()->setActiveSubWindow(text);
    TDeviceCalibration& panel = OpenPanelFromTheMenu(); // showing it loads
    for (const char* button : {"SpdBtnLoad", "SpdBtnSave", "SpdBtnAdjust"}) {
        ClickPanel(panel, button);
    }
    // Four boxes: one from the load on showing the panel and one from each of the three buttons.
    EXPECT_EQ(Boxes(), QStringList(4, NoCalibrationForView));
    EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Information);
    EXPECT_EQ(Shown(panel), QStringLiteral(": - 0, - 0; -"));

    // The MDI area activates subwindows, so the frame around the device window is passed and not
    // the window itself.
    Frame()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window.parentWidget()));
    ClickPanel(panel, "SpdBtnLoad");
    EXPECT_EQ(Shown(panel), QStringLiteral("1: 10 100, 110 200; 512 channels"));
    // No fifth box: Load goes by the window that is active at the click, even though the panel was
    // opened over another.
    EXPECT_EQ(dialogs.Shown.size(), 4U);
}

// Opening the panel has already loaded a usable entry, so calibration mode is the one thing
// missing at the first Adjust.
TEST_F(EnergyCalibration, AdjustIsIgnoredOutsideCalibrationMode)
{
    TCanDvcChild& window = Open(test::WideNode, English + "[Calibration]\r\nCalDev01=512,<10,100>,<110,200>\r\n");
    Measure(window);
    TDeviceCalibration& panel = OpenPanelFromTheMenu();
    const QImage before = Picture(window);
    ClickPanel(panel, "SpdBtnAdjust");
    EXPECT_FALSE(window.DisplayParams.Calibrated);
    EXPECT_FALSE(window.DisplayParams.EnergyUnit);
    // The record still has no channels, so the ignored Adjust left it alone as well as the axis.
    EXPECT_EQ(window.Data.CalibrationRecord.Channels, 0);
    EXPECT_EQ(Picture(window), before);
    EXPECT_TRUE(dialogs.Shown.empty());

    Button(window, "ToolBCal")->click(); // calibration mode: the same panel comes forward
    // Compares addresses: turning the mode on must keep the open panel, to which the reference
    // above still points.
    EXPECT_EQ(CalibrationPanel(), &panel);
    ClickPanel(panel, "SpdBtnAdjust");
    EXPECT_TRUE(window.DisplayParams.EnergyUnit);
    // The axis in keV changes the picture, whereas the ignored Adjust left it the same pixel for
    // pixel.
    EXPECT_NE(Picture(window), before);
}

TEST_F(EnergyCalibration, EnergiesCanBeTypedOnceTheirPointsArePicked)
{
    TCanDvcChild& window = Open(test::WideNode);
    Measure(window);
    StartPicking(window);
    TDeviceCalibration& panel = *CalibrationPanel();
    // Before a pick the edit is locked, so selecting its text and typing over it leaves the 0 in
    // place.
    Type(Entry(panel, "Engy1Ed"), QStringLiteral("5"));
    EXPECT_EQ(Entry(panel, "Engy1Ed")->text(), QStringLiteral("0"));
    ClickPoint(window, 10, Qt::ControlModifier);
    EXPECT_FALSE(Entry(panel, "Engy1Ed")->isReadOnly());
    // A pick unlocks the energy of its own point and leaves the other one locked.
    EXPECT_TRUE(Entry(panel, "Engy2Ed")->isReadOnly());
    ClickPoint(window, 110, Qt::ShiftModifier); // Shift does what Alt does
    EXPECT_FALSE(Entry(panel, "Engy2Ed")->isReadOnly());
    EXPECT_EQ(Entry(panel, "Chan2Ed")->text(), QStringLiteral("110"));
    Type(Entry(panel, "Engy2Ed"), QStringLiteral("123456")); // four characters, as the edit takes
    EXPECT_EQ(Entry(panel, "Engy2Ed")->text(), QStringLiteral("1234"));
    ClickPoint(window, 20, Qt::ControlModifier | Qt::AltModifier); // neither point
    EXPECT_EQ(Entry(panel, "Chan1Ed")->text(), QStringLiteral("10"));
}

// Load leaves both energies open to typing, also when it shows what the
// edits showed already, as a second Load or a stored entry shown again does.
TEST_F(EnergyCalibration, EnergiesCanBeTypedAfterEveryLoad)
{
    // Both cases are loaded twice. The first click finds the edits as the opening load left them,
    // the second finds them unlocked and typed over.
    const struct {
        const char* Name;
        const char* Stored;
        const char* Shown;
    } cases[] = {
        {"a stored entry", "[Calibration]\r\nCalDev01=512,<10,100>,<110,200>\r\n", "1: 10 100, 110 200; 512 channels"},
        {"nothing stored", "", "1: - 0, - 0; -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(test::WideNode, English + c.Stored);
        TDeviceCalibration& panel = OpenPanelFromTheMenu();
        EXPECT_EQ(Shown(panel), QString::fromLatin1(c.Shown));
        EXPECT_TRUE(Entry(panel, "Engy1Ed")->isReadOnly()); // until a pick or a load
        for (int load = 1; load <= 2; ++load) {
            SCOPED_TRACE(load);
            ClickPanel(panel, "SpdBtnLoad");
            // Type selects the old text first, so the edit ends with 662 and not with an addition
            // to the loaded value. In a locked edit the loaded value would remain and fail the
            // checks below.
            Type(Entry(panel, "Engy1Ed"), QStringLiteral("662"));
            Type(Entry(panel, "Engy2Ed"), QStringLiteral("1460"));
            EXPECT_EQ(Entry(panel, "Engy1Ed")->text(), QStringLiteral("662"));
            EXPECT_EQ(Entry(panel, "Engy2Ed")->text(), QStringLiteral("1460"));
        }
    }
    EXPECT_TRUE(dialogs.Shown.empty());
}

// A stored energy wider than the edits' four typed characters is shown and
// used whole.
TEST_F(EnergyCalibration, ALongerStoredEnergyIsKeptWhole)
{
    // The slope is (10000 - 5000) / (900 - 100) = 6.25 keV per channel, so the offset is 5000 -
    // 6.25 * 100 = 4375. Cut to four characters, 10000 would become 1000, and the falling line
    // would be refused.
    TCanDvcChild& window = Open(test::WideNode, English + "[Calibration]\r\nCalDev01=4096,<100,5000>,<900,10000>\r\n");
    Measure(window);
    StartPicking(window);
    EXPECT_EQ(Shown(*CalibrationPanel()), QStringLiteral("1: 100 5000, 900 10000; 4096 channels"));
    ClickPanel(*CalibrationPanel(), "SpdBtnAdjust");
    EXPECT_EQ(window.Data.CalibrationRecord.Point2Energy, 10000);
    EXPECT_FLOAT_EQ(window.Data.CalibrationRecord.Offset, 4375.0F);
}

TEST_F(EnergyCalibration, ThePanelKeepsItsPlaceAcrossCloseAndReopen)
{
    Open(test::WideNode);
    TDeviceCalibration& first = OpenPanelFromTheMenu();
    // The place a panel gets when the settings name none.
    EXPECT_EQ(first.pos(), QPoint(100, 10));
    first.move(250, 60);
    ClosePanel();
    // The file is checked straight after the close, so the place must be written then and not at
    // the end of the program.
    EXPECT_TRUE(IniContent().contains("CalLeft=250")) << IniContent().toStdString();
    EXPECT_TRUE(IniContent().contains("CalTop=60"));
    TDeviceCalibration& second = OpenPanelFromTheMenu();
    EXPECT_EQ(second.pos(), QPoint(250, 60));
    second.move(270, 80);
    Item("DeviceItemCalibration")->trigger(); // freed by the menu: the place is kept as well
    // Checked without a wait: the menu frees the panel at once, whereas ClosePanel has to wait for
    // it. The reference second must not be used from here on.
    EXPECT_EQ(CalibrationPanel(), nullptr);
    EXPECT_EQ(OpenPanelFromTheMenu().pos(), QPoint(270, 80));
}

TEST_F(EnergyCalibration, TheFirstPanelOpensWhereTheSettingsSay)
{
    Open(test::WideNode, English + "[Calibration]\r\nCalLeft=320\r\nCalTop=45\r\n");
    // No panel was open before in this test, so the place has to come from the settings.
    EXPECT_EQ(OpenPanelFromTheMenu().pos(), QPoint(320, 45));
}

TEST_F(EnergyCalibration, TheDevicesMenuItemFollowsTheWindowsAndThePanel)
{
    PutIni(English);
    // Started and scanned by hand, because the item must be looked at before a device window
    // exists.
    Start();
    mainWindow->ScanNet();
    QAction* item = Item("DeviceItemCalibration");
    ShowDevicesMenu();
    EXPECT_FALSE(item->isEnabled());
    OpenWindow(1, test::WideNode);
    ShowDevicesMenu();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    ShowDevicesMenu();
    EXPECT_NE(CalibrationPanel(), nullptr);
    EXPECT_TRUE(item->isChecked());
    item->trigger(); // a second choice closes the panel
    ShowDevicesMenu();
    EXPECT_EQ(CalibrationPanel(), nullptr);
    EXPECT_FALSE(mainWindow->Context().System.CalibrationPanelOpen);
    EXPECT_FALSE(item->isChecked());
}

TEST_F(EnergyCalibration, ThePanelGoesWithTheLastWindow)
{
    PutIni(English);
    Start();
    mainWindow->ScanNet();
    TCanDvcChild& wide = OpenWindow(1, test::WideNode);
    TCanDvcChild& probe = OpenWindow(3, test::SmallWideNode);
    // Moved away from the default place, so that the ini check below proves the place is stored
    // when the program itself closes the panel.
    OpenPanelFromTheMenu().move(200, 30);
    // Closes the frame around the window, as its close box does. One device window is left, so the
    // panel has to stay.
    probe.parentWidget()->close();
    EXPECT_NE(CalibrationPanel(), nullptr);
    wide.parentWidget()->close();
    EXPECT_EQ(CalibrationPanel(), nullptr);
    EXPECT_FALSE(mainWindow->Context().System.CalibrationPanelOpen);
    EXPECT_TRUE(IniContent().contains("CalLeft=200"));

    OpenWindow(1, test::WideNode);
    OpenPanelFromTheMenu();
    mainWindow->ScanNet(); // closes the device windows
    EXPECT_EQ(CalibrationPanel(), nullptr);
}

// A spectrum-file window's calibration belongs to the device its file came
// from; the panel shows device 0 for it.
TEST_F(EnergyCalibration, AFileWindowLoadsAndSavesUnderTheDeviceOfItsFile)
{
    PutIni(English + "[Calibration]\r\nCalDev07=1024,<100,662>,<900,1460>\r\n");
    Start();
    auto* file = new TCanDvcChild(mainWindow->Context());
    file->SetTag(0);
    file->FileAddress = 7;
    file->Data.SpectrumRecord.ChannelCount = 1024;
    // A flat spectrum of 3 counts in each channel is enough, as the test needs points to click and
    // no peak.
    std::fill_n(file->Data.SpectrumRecord.Counts, 1024, 3);
    // Connected before StartPicking, because the window asks for the panel by a signal that the
    // main window has to receive.
    mainWindow->ConnectDeviceWindow(*file);
    // AddChild puts the window into its frame, on which the parentWidget call below depends.
    mainWindow->AddChild(file, QStringLiteral("SPECTRUM.MVB"));
    file->SetDeviceControlState(ModeNoAccess);
    file->parentWidget()->show();
    file->BinAndDrawSpectrum();
    StartPicking(*file);
    TDeviceCalibration& panel = *CalibrationPanel();
    EXPECT_EQ(Shown(panel), QStringLiteral("0: 100 662, 900 1460; 1024 channels"));

    Calibrate(*file, 10, 100, 110, 200);
    EXPECT_FLOAT_EQ(file->DisplayParams.EnergyOffset, 90.0F);
    // Answers the first Save. The second finds the script empty and gets the default Yes.
    dialogs.Answers = {TModalResult::No};
    ClickPanel(panel, "SpdBtnSave");
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_TRUE(dialogs.Shown[0].Text.contains(QStringLiteral("the calibration of device #7.")))
        << dialogs.Shown[0].Text.toStdString();
    // After No the old entry stands as it was.
    EXPECT_TRUE(IniContent().contains("CalDev07=1024,<100,662>,<900,1460>"));
    ClickPanel(panel, "SpdBtnSave"); // Yes
    EXPECT_EQ(dialogs.Shown.size(), 2U);
    // The count is now 512 and not 1024: picking point 2 hands over the number of points the
    // window displays, not the channel count of the file's record.
    EXPECT_TRUE(IniContent().contains("CalDev07=512,<10,100>,<110,200>")) << IniContent().toStdString();
    EXPECT_FALSE(IniContent().contains("CalDev00"));
}

// Builds the panel directly, without a main window. The third constructor argument is a callback
// that tells the panel which window is active.
class EnergyCalibrationPanel : public test::DialogFixture {};

// One row for a language. The two channel edits share ChannelTip, and the two energy edits share
// EnergyTip.
struct TLanguageCase {
    uint8_t Language;
    const char* Caption;
    const char* Device;
    const char* Point1;
    const char* Point2;
    const char* ChannelTip;
    const char* EnergyTip;
    const char* LoadTip;
    const char* SaveTip;
    const char* AdjustTip;
    const char* Status;
};

// The last row uses the number 7 and expects the English texts: a language number without texts of
// its own falls back to English.
const TLanguageCase LanguageCases[] = {
    {LanguageGerman, "Kalibrierung Morvane", "Gerät", "Punkt 1:  [keV]", "Punkt 2:  [keV]", "Kanal", "Energiewert",
     "Laden", "Speichern", "Einstellen", "1024 Kanäle"},
    {LanguageEnglish, "Calibration Morvane", "Device", "Point 1:  [keV]", "Point 2:  [keV]", "Channel", "Energy value",
     "Load", "Save", "Adjust", "1024 channels"},
    {LanguageFrench, "Etalonnage spectre", "Appareil", "Point 1 : [keV]", "Point 2 : [keV]", "Voie", "Valeur énergie",
     "Charger", "Enregistrer", "Régler", "1024 Voies"},
    {7, "Calibration Morvane", "Device", "Point 1:  [keV]", "Point 2:  [keV]", "Channel", "Energy value", "Load",
     "Save", "Adjust", "1024 channels"},
};

TEST_F(EnergyCalibrationPanel, EachLanguageCaptionsThePanel)
{
    for (const TLanguageCase& c : LanguageCases) {
        SCOPED_TRACE(static_cast<int>(c.Language));
        TProgramContext& context = StartIn(c.Language);
        // Stored before the panel is shown, since showing it loads the entry, and the status with
        // 1024 channels comes from there. Device 3 matches the tag of the window below.
        context.Ini.WriteDeviceCalibration(
            3,
            {.Point1Channel = 100, .Point1Energy = 662, .Point2Channel = 900, .Point2Energy = 1460, .Channels = 1024});
        TCanDvcChild window(context);
        window.SetTag(3);
        // The callback refers to the local window, so the panel has to go first; the delete in the
        // loop body sees to that.
        auto* panel = new TDeviceCalibration(context, nullptr, [&window] { return &window; });
        panel->show();
        // Texts such as Gerät and Régler go beyond ASCII, so the literals are decoded as UTF-8
        // before the comparison.
        const auto u = [](const char* text) { return QString::fromUtf8(text); };
        EXPECT_EQ(panel->windowTitle(), u(c.Caption));
        EXPECT_EQ(test::Child<QGroupBox>(*panel, "GroupBoxDvc").title(), u(c.Device));
        EXPECT_EQ(test::Child<QGroupBox>(*panel, "GroupBoxP1").title(), u(c.Point1));
        EXPECT_EQ(test::Child<QGroupBox>(*panel, "GroupBoxP2").title(), u(c.Point2));
        EXPECT_EQ(test::Child<QLineEdit>(*panel, "DevcEd").toolTip(), QStringLiteral("ID"));
        for (const char* name : {"Chan1Ed", "Chan2Ed"}) {
            EXPECT_EQ(test::Child<QLineEdit>(*panel, name).toolTip(), u(c.ChannelTip));
        }
        for (const char* name : {"Engy1Ed", "Engy2Ed"}) {
            EXPECT_EQ(test::Child<QLineEdit>(*panel, name).toolTip(), u(c.EnergyTip));
        }
        EXPECT_EQ(test::Child<QToolButton>(*panel, "SpdBtnLoad").toolTip(), u(c.LoadTip));
        EXPECT_EQ(test::Child<QToolButton>(*panel, "SpdBtnSave").toolTip(), u(c.SaveTip));
        EXPECT_EQ(test::Child<QToolButton>(*panel, "SpdBtnAdjust").toolTip(), u(c.AdjustTip));
        EXPECT_EQ(test::Child<QLabel>(*panel, "SimplePanel").text(), u(c.Status));
        delete panel;
        // Deleting the panel without closing it must clear the flag too, or the program would go
        // on taking it for open.
        EXPECT_FALSE(context.System.CalibrationPanelOpen);
    }
}

// Tool window on top of the program, with only a close box, and as small as
// its contents in every language.
TEST_F(EnergyCalibrationPanel, AToolWindowOnTopThatFreesItself)
{
    TProgramContext& context = StartIn(LanguageFrench);
    QWidget owner;
    auto* panel = new TDeviceCalibration(context, &owner, [] { return nullptr; });
    // The constructor sets the flag; the panel has not been shown yet.
    EXPECT_TRUE(context.System.CalibrationPanelOpen);
    EXPECT_EQ(panel->windowType(), Qt::Tool);
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(panel->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(panel->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    panel->show();
    EXPECT_EQ(panel->minimumSize(), panel->maximumSize()); // not to be resized
    // A QPointer turns null when its object is destroyed, so the test can wait for the end of the
    // panel without touching freed memory.
    QPointer<TDeviceCalibration> watch(panel);
    panel->close();
    EXPECT_TRUE(QTest::qWaitFor([&watch] { return watch.isNull(); }));
    EXPECT_FALSE(context.System.CalibrationPanelOpen);
}

// Load, Save and Adjust need an open device or file window that is active;
// without one they do nothing and say nothing.
TEST_F(EnergyCalibrationPanel, WithoutAWindowToWorkOnNothingHappens)
{
    QWidget notADeviceWindow;
    struct {
        const char* Name;
        bool DeviceWindowOpen;
        QWidget* Active;
    } cases[] = {
        {"a device window open, none active", true, nullptr},
        {"no device window open, another window active", false, &notADeviceWindow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TProgramContext& context = StartIn(LanguageEnglish);
        // Declared before the panel, so that it is destroyed after it. In the second case it stays
        // empty and the context has no device window.
        std::optional<TCanDvcChild> window;
        if (c.DeviceWindowOpen) {
            window.emplace(context);
        }
        // This panel lives on the stack and must not be closed here, because closing makes it free
        // itself.
        TDeviceCalibration panel(context, nullptr, [&c] { return c.Active; });
        panel.show();
        for (const char* button : {"SpdBtnLoad", "SpdBtnSave", "SpdBtnAdjust"}) {
            test::Child<QToolButton>(panel, button).click();
        }
        EXPECT_TRUE(dialogs.Shown.empty());
        // An empty device and locked energies show that a Load without a window to work on changes
        // nothing in the panel.
        EXPECT_EQ(test::Child<QLineEdit>(panel, "DevcEd").text(), QString());
        EXPECT_TRUE(test::Child<QLineEdit>(panel, "Engy1Ed").isReadOnly());
        EXPECT_TRUE(test::Child<QLineEdit>(panel, "Engy2Ed").isReadOnly());
    }
}

} // namespace
} // namespace morvane
