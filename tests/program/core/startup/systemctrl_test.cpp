/*
 * Runs the program's start-up on real files in temporary folders and checks the settings, texts,
 * dialogs and stored keys that result. A typical test puts down a settings file, calls Start and
 * looks at the context it returns; Stored reads the file itself, so memory and disk can be
 * compared. Message dialogs land in the Shown list of a scripted service. Tests of installed
 * copies also change XDG_CONFIG_HOME, permissions and, under root, the user of the process, and
 * put them back afterwards. The last tests check calibration defaults and date strings without a
 * start.
 */
#include "startup/systemctrl.h"

#include "profile/profile.h"
#include "program/support/setupfields.h"
#include "program/support/startupfixture.h"
#include "settings/inikeys.h"
#include "startup/datestrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace morvane {
namespace {

using test::StartupFixture;

// The default "<missing>" makes an absent key differ from one stored with an empty value.
QString Stored(const QString& file, const char* section, const char* key)
{
    return QString::fromStdString(profile::GetProfileString(section, key, "<missing>", file.toStdString()));
}

TEST_F(StartupFixture, StartFromAnEmptyFolderGivesTheDefaultsAndAFile)
{
    const TProgramContext& c = Start();
    EXPECT_EQ(c.Settings.IniFileName, IniFileName());
    EXPECT_EQ(c.System.LicenceFileGerman, folder.filePath(QStringLiteral("morvane73D.TXT")));
    EXPECT_EQ(c.System.LicenceFileEnglish, folder.filePath(QStringLiteral("morvane73E.TXT")));
    EXPECT_EQ(c.System.LastSaveName, QStringLiteral("tempfile"));
    EXPECT_FALSE(c.System.ConversionEnabled);
    EXPECT_FALSE(c.System.LanguageChanged);
    EXPECT_EQ(c.System.DeviceWindowCount, 0);
    EXPECT_EQ(c.System.LastCanResult, 0);
    EXPECT_FALSE(c.System.CalibrationPanelOpen);
    EXPECT_EQ(c.Settings.Language, LanguageGerman);
    EXPECT_EQ(c.Texts[MsgConfirmClose], QStringLiteral("Soll MORVANE Control beendet werden?"));
    EXPECT_EQ(c.Settings.RefreshTime, 10);
    EXPECT_EQ(c.Settings.CanBusInitWS, 2000);
    EXPECT_EQ(c.Settings.Net, QStringLiteral("MorvaneNet"));
    EXPECT_FALSE(c.Settings.CalibrationDefaultsValid);
    // The folder held no settings file before, so these two keys show that the start itself
    // created one.
    EXPECT_EQ(Stored(IniFileName(), inikey::Common, inikey::ApplicationName), QStringLiteral("MORVANE CONTROL MVC73"));
    EXPECT_EQ(Stored(IniFileName(), inikey::Control, inikey::Net), QStringLiteral("MorvaneNet"));
    EXPECT_TRUE(dialogs.Shown.empty());
}

// Each group of values has its own Write method, so a changed field reaches the file only when the
// matching method is called. The second Start then has to find all of them in the file.
TEST_F(StartupFixture, ValuesChangedInEverySectionAreReadBackAtTheNextStart)
{
    TProgramContext& first = Start();
    TSettings& s = first.Settings;
    s.MainLeft = 123;
    first.Ini.WriteMainWindowPosition();
    s.Language = LanguageEnglish;
    // Letters outside ASCII show that the text survives the way into the file's encoding and back.
    s.UserName = QStringLiteral("Grüße");
    s.RefreshTime = 25;
    s.CanBusReadTO = 250;
    first.Ini.WriteSystemSettings();
    s.SetupDef.Resolution = 11;
    first.Ini.WriteSetupDef();
    s.SetupDef1.PresetTime = 600;
    first.Ini.WriteSetupDef1();
    s.CANDevices[4].Name = QStringLiteral("Halle 4");
    s.CANDevices[4].Broadcast = true;
    first.Ini.WriteCanDevices();
    s.CalTop = 321;
    first.Ini.WriteCalibrationWindowPosition();
    // Device calibrations are stored one per device number and are not part of the settings
    // compared below; they are fetched on request with ReadDeviceCalibration.
    first.Ini.WriteDeviceCalibration(
        4, {.Point1Channel = 10, .Point1Energy = 20, .Point2Channel = 30, .Point2Energy = 40, .Channels = 2048});

    const TProgramContext& second = Start();
    const TSettings& t = second.Settings;
    EXPECT_EQ(t.MainLeft, 123);
    EXPECT_EQ(t.Language, LanguageEnglish);
    EXPECT_EQ(second.Texts[MsgConfirmClose], QStringLiteral("Do you want to close MORVANE Control?"));
    EXPECT_EQ(t.UserName, QStringLiteral("Grüße"));
    EXPECT_EQ(t.RefreshTime, 25);
    EXPECT_EQ(t.CanBusReadTO, 250);
    EXPECT_EQ(test::Fields(t.SetupDef).Resolution, 11);
    EXPECT_EQ(test::Fields(t.SetupDef1).PresetTime, 600U);
    EXPECT_EQ(t.CANDevices[4].Name, QStringLiteral("Halle 4"));
    EXPECT_TRUE(t.CANDevices[4].Broadcast);
    EXPECT_EQ(t.CalTop, 321);
    TCalibrationRecord loaded;
    EXPECT_EQ(second.Ini.ReadDeviceCalibration(4, loaded), TStoredCalibration::Found);
    EXPECT_EQ(loaded.Channels, 2048);
    EXPECT_EQ(loaded.Point2Energy, 40);
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(StartupFixture, BusTimesBelowTenAreRaisedAndLargeOnesKept)
{
    PutIni("[Control]\r\nCanBusInitWS=0\r\nCanBusReadTO=5000\r\n");
    const TProgramContext& c = Start();
    EXPECT_EQ(c.Settings.CanBusInitWS, MinimumBusTime);
    EXPECT_EQ(c.Settings.CanBusReadTO, 5000);
    // The minimum is applied in memory alone: the file still says 0. Likewise 5000 stays in the
    // settings, although the library reports 4000 for the same input.
    EXPECT_EQ(Stored(IniFileName(), inikey::Control, inikey::CanBusInitWS), QStringLiteral("0"));
}

TEST_F(StartupFixture, FrenchFromTheFirstMessageOn)
{
    PutIni("[System]\r\nLanguage=2\r\n");
    TProgramContext& c = Start();
    // The dialog is asked for right after the start, so its text shows that the stored language is
    // already in force.
    c.Dialogs.ShowCanBusDisconnected();
    EXPECT_EQ(dialogs.Shown.back().Text, QString::fromUtf8("Bus CAN déconnecté."));
}

TEST_F(StartupFixture, StoredNetNameIsKeptAndNotRewritten)
{
    PutIni("[Control]\nNet=Labor\n");
    // A missing net name is filled in and written at start; a stored one must pass through
    // untouched. The plain line feeds in this file are accepted as well.
    EXPECT_EQ(Start().Settings.Net, QStringLiteral("Labor"));
    EXPECT_EQ(Stored(IniFileName(), inikey::Control, inikey::Net), QStringLiteral("Labor"));
}

TEST_F(StartupFixture, HandEditedGarbageStartsWithDefaultsAndBounds)
{
    // Each line breaks a different rule: control bytes, a section without its closing bracket,
    // values out of range, text in place of a number and a calibration entry that is no list of
    // numbers. The start must get through all of it.
    PutIni("\x01\x02 garbage\r\n[System\r\nLanguage=200\r\n[Control]\r\nRefreshTime=-7\r\nAutoScanTime=99999\r\n"
           "CanBusInitWS=-100\r\nCanBusReadTO=zz\r\n[SetupDef]\r\nResolution=1000\r\nOffset=-1\r\n"
           "[Calibration]\r\nCalDefChannels=1024\r\nCalDefP1C=500\r\nCalDefP1E=5\r\nCalDefP2C=400\r\nCalDefP2E=6\r\n"
           "CalDev01=<<<,,,>>>\r\n");
    const TProgramContext& c = Start();
    // Language 200 ends as English, not as the German that a start without a file gives.
    EXPECT_EQ(c.Settings.Language, LanguageEnglish);
    EXPECT_EQ(c.Settings.RefreshTime, RefreshTimeMin);
    // RefreshTime is raised to its minimum, but this large value passes unchanged.
    EXPECT_EQ(c.Settings.AutoScanTime, 99999);
    EXPECT_EQ(c.Settings.CanBusInitWS, MinimumBusTime);
    EXPECT_EQ(c.Settings.CanBusReadTO, 200);
    // Resolution 1000 and Offset -1 leave no trace: the whole setup equals the defaults.
    EXPECT_EQ(test::Fields(c.Settings.SetupDef), test::Fields(defaults::Setup));
    // Point 1 has the higher channel (500 against 400) but the lower energy (5 against 6), so the
    // points are refused and cleared. The channel count of 1024 is valid by itself and stays.
    EXPECT_FALSE(c.Settings.CalibrationDefaultsValid);
    EXPECT_EQ(c.Settings.DefaultCalibration.Channels, 1024);
    EXPECT_EQ(c.Settings.DefaultCalibration.Point1Channel, 0);
    TCalibrationRecord record;
    // A damaged entry is reported as such and is not taken for a calibration that was found.
    EXPECT_EQ(c.Ini.ReadDeviceCalibration(1, record), TStoredCalibration::IllFormed);
}

// Start-up writes section Common and, with no net name stored, the net name:
// an unwritable file is told once for both. Each later save is told again;
// the main window's position, written when it closes, is not.
TEST_F(StartupFixture, UnwritableSettingsFileWarnsOnceAtStartAndAtEachSave)
{
    // A folder under the settings file's name can be neither read nor written as a file, even by
    // root.
    ASSERT_TRUE(QDir().mkdir(IniFileName()));
    TProgramContext& c = Start();
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Warning);
    EXPECT_EQ(dialogs.Shown[0].Buttons, TDialogButtons::Ok);
    const QString warning = QStringLiteral("In %1 kann nicht geschrieben werden").arg(IniFileName());
    EXPECT_EQ(dialogs.Shown[0].Text, warning);
    EXPECT_EQ(c.Settings.Net, QStringLiteral("MorvaneNet"));
    // Nothing could be read, so the window has its default width.
    EXPECT_EQ(c.Settings.MainWidth, 600);
    c.Settings.RefreshTime = 99;
    c.Ini.WriteSystemSettings();
    c.Ini.WriteSystemSettings();
    c.Ini.WriteMainWindowPosition();
    // One warning from the start and one from each of the two WriteSystemSettings calls make
    // three; the window position adds none.
    ASSERT_EQ(dialogs.Shown.size(), 3U);
    EXPECT_EQ(dialogs.Shown[1].Text, warning);
    EXPECT_EQ(dialogs.Shown[2].Text, warning);
    // A failed save does not undo the change in memory.
    EXPECT_EQ(c.Settings.RefreshTime, 99);
}

// A settings file whose name leaves no room for the replacement file written
// beside it: it reads, but every write fails, whoever runs the test. The
// warning comes after reading, so it beeps by the stored setting.
TEST_F(StartupFixture, WarningAboutAReadableButUnwritableFileFollowsItsBeepSetting)
{
    // With .INI the name has 249 characters. That is within the 255 that common Linux file systems
    // allow, but leaves just 6 for anything added to it. The path must be set before PutIni, which
    // derives the file name from it.
    programPath = folder.filePath(QString(245, QLatin1Char('m')));
    for (const bool beep : {true, false}) {
        PutIni(QByteArray("[System]\r\nMainWidth=640\r\nBeepOnWarning=") + (beep ? "1" : "0") + "\r\n");
        const TProgramContext& c = Start();
        // The stored 640 in place of the default 600 proves that the file was read.
        EXPECT_EQ(c.Settings.MainWidth, 640);
        ASSERT_EQ(dialogs.Shown.size(), 1U);
        EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Warning);
        EXPECT_EQ(dialogs.Shown[0].Beeped, beep);
        // The list outlives the start, so without this the second pass would find two dialogs.
        dialogs.Shown.clear();
    }
}

TEST_F(StartupFixture, ProgramInAFolderThatCannotBeWrittenKeepsItsSettingsInTheConfigFolder)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    // Neither installed nor bin exists, so writing beside the program fails for root as well and
    // the config folder is chosen.
    programPath = folder.filePath(QStringLiteral("installed/bin/morvane73"));
    const TProgramContext& c = Start();
    const QString expected = folder.filePath(QStringLiteral("config/morvane73/morvane73.INI"));
    EXPECT_EQ(c.Settings.IniFileName, expected);
    // Finding the net name here shows that the start made the missing config folders and wrote the
    // file.
    EXPECT_EQ(Stored(expected, inikey::Control, inikey::Net), QStringLiteral("MorvaneNet"));
    EXPECT_TRUE(dialogs.Shown.empty());
    // The checks above are EXPECTs, which let the test go on after a failure, so the variable is
    // put back in that case too.
    wasSet ? qputenv("XDG_CONFIG_HOME", saved) : qunsetenv("XDG_CONFIG_HOME");
}

// Root passes every permission check, so a test run as root acts as nobody
// while it is in scope; root stays the saved user, to come back to.
class TOrdinaryUser {
public:
    // The group is changed first, because without root's user id the process could no longer do
    // it. For an ordinary user no call is made and acting is true at once. wasRoot must stay
    // declared before acting, whose value is worked out from it.
    TOrdinaryUser()
        : wasRoot(::geteuid() == 0),
          acting(!wasRoot || (::setresgid(Nobody, Nobody, 0) == 0 && ::setresuid(Nobody, Nobody, 0) == 0))
    {
    }
    // The order is reversed here: the saved user 0 allows the return to root, and the group
    // follows with root's rights.
    ~TOrdinaryUser()
    {
        if (wasRoot) {
            ::setresuid(0, 0, 0);
            ::setresgid(0, 0, 0);
        }
    }
    // A copy going out of scope would bring root back while the first object is still in use.
    TOrdinaryUser(const TOrdinaryUser&) = delete;
    TOrdinaryUser& operator=(const TOrdinaryUser&) = delete;

    bool Acting() const { return acting; }

private:
    static constexpr uid_t Nobody = 65534;
    bool wasRoot;
    bool acting;
};

// As octal modes these four are 0444, 0555, 0755 and 0777. On a folder the Exe flags grant the
// right to search it, without which the files inside cannot be reached.
constexpr auto ReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr auto ReadAndSearch = ReadOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
constexpr auto OwnerWrites = ReadAndSearch | QFileDevice::WriteOwner;
constexpr auto AllWrite = OwnerWrites | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// An installed copy: the operator can write neither the program's folder nor
// the settings file that came with it, and has a config folder of his own.
class InstalledProgram : public StartupFixture {
protected:
    InstalledProgram()
        : savedConfigHome(qgetenv("XDG_CONFIG_HOME")), hadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
          installed(folder.filePath(QStringLiteral("installed"))), configHome(folder.filePath(QStringLiteral("config")))
    {
        // IniFileName follows programPath, so from here on it names the file inside installed.
        programPath = installed + QStringLiteral("/morvane73");
    }

    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
        ASSERT_TRUE(QDir().mkpath(installed));
        ASSERT_TRUE(QDir().mkpath(configHome));
        // QTemporaryDir makes its folder for the owner alone. When root acts as another user, that
        // user must be able to pass through it.
        ASSERT_TRUE(QFile::setPermissions(folder.path(), OwnerWrites));
        // The start makes its own subfolder here, possibly under a user who does not own this
        // folder.
        ASSERT_TRUE(QFile::setPermissions(configHome, AllWrite));
    }

    void TearDown() override
    {
        // A folder without write permission cannot be emptied by an ordinary user, so the
        // temporary folder could not be removed.
        QFile::setPermissions(installed, OwnerWrites);
        hadConfigHome ? qputenv("XDG_CONFIG_HOME", savedConfigHome) : qunsetenv("XDG_CONFIG_HOME");
    }

    // The steps must keep this order: the file is written, then made read-only, and the folder is
    // closed last, since no file can be created in it afterwards.
    void PutInstalledIni(const QByteArray& content) const
    {
        PutIni(content);
        ASSERT_TRUE(QFile::setPermissions(IniFileName(), ReadOnly));
        ASSERT_TRUE(QFile::setPermissions(installed, ReadAndSearch));
    }

    QByteArray savedConfigHome;
    bool hadConfigHome;
    QString installed;
    QString configHome;
};

// The operator's own settings file starts as a copy of the one beside the
// program, which holds a language and a device name in the Windows code page;
// later starts read the operator's file as he left it.
TEST_F(InstalledProgram, StartsTheOperatorsSettingsFileOnceAsACopyOfTheOneBesideTheProgram)
{
    const QByteArray beside("[System]\r\nLanguage=1\r\n[CANDevices]\r\nCAN01=Z\xe4hler\r\n");
    PutInstalledIni(beside);
    const QString own = configHome + QStringLiteral("/morvane73/morvane73.INI");
    // Declared after the files are in place, which the other user could not have put there. It
    // ends with the test body, so TearDown runs as the first user again.
    const TOrdinaryUser user;
    ASSERT_TRUE(user.Acting()) << "cannot act as an ordinary user";
    const TProgramContext& first = Start();
    EXPECT_EQ(first.Settings.IniFileName, own);
    EXPECT_EQ(first.Settings.Language, LanguageEnglish);
    EXPECT_EQ(first.Texts[MsgConfirmClose], QStringLiteral("Do you want to close MORVANE Control?"));
    // The byte e4 is ä in Windows-1252; the name must arrive as Unicode text, not as a raw byte.
    EXPECT_EQ(first.Settings.CANDevices[1].Name, QStringLiteral("Zähler"));
    EXPECT_EQ(Stored(own, inikey::CANDevices, "CAN01"), QStringLiteral("Zähler"));
    // The original has no net name, so this key was added to the copy after copying.
    EXPECT_EQ(Stored(own, inikey::Control, inikey::Net), QStringLiteral("MorvaneNet"));
    EXPECT_TRUE(QFileInfo(own).permissions().testFlag(QFileDevice::WriteOwner));
    EXPECT_TRUE(dialogs.Shown.empty());
    // Compared byte by byte: the start wrote nothing back to the file beside the program.
    EXPECT_EQ(IniContent(), beside);

    // These writes go straight to the file, as an edit between two starts would. A second copying
    // would bring back English and Zähler.
    ASSERT_TRUE(profile::WriteProfileString(inikey::System, inikey::Language, "2", own.toStdString()));
    ASSERT_TRUE(profile::WriteProfileString(inikey::CANDevices, "CAN01", "Halle", own.toStdString()));
    const TProgramContext& second = Start();
    EXPECT_EQ(second.Settings.Language, LanguageFrench);
    EXPECT_EQ(second.Settings.CANDevices[1].Name, QStringLiteral("Halle"));
    EXPECT_TRUE(dialogs.Shown.empty());
}

struct TCalibrationCase {
    const char* Name;
    TCalibrationRecord Read;
    bool Valid;
};

// The device id, offset and end energies get values other than zero, so that the test can see them
// being cleared.
TCalibrationRecord Calibration(int32_t channels, int32_t c1, int32_t e1, int32_t c2, int32_t e2)
{
    return {.DeviceId = 9,
            .Point1Channel = c1,
            .Point1Energy = e1,
            .Point2Channel = c2,
            .Point2Energy = e2,
            .Channels = channels,
            .Offset = 1.0F,
            .EnergyFirst = 2.0F,
            .EnergyLast = 3.0F};
}

// Both points need channels and energies above zero, and point 2 may not lie below point 1 in
// either. Equal points pass. A count of 1000 is refused where 256 and 1024 are accepted, but a
// point at channel 900 of 256 is no reason to refuse.
const TCalibrationCase CalibrationCases[] = {
    {"two ordered points", Calibration(1024, 100, 662, 900, 1460), true},
    {"equal points", Calibration(1024, 300, 662, 300, 662), true},
    {"points beyond the channels are left to the panel", Calibration(256, 100, 1, 900, 2), true},
    {"channels swapped", Calibration(1024, 500, 10, 400, 20), false},
    {"energies swapped", Calibration(1024, 100, 20, 900, 10), false},
    {"channel count 1000", Calibration(1000, 100, 662, 900, 1460), false},
    {"point channel 0", Calibration(1024, 0, 662, 900, 1460), false},
    {"energy 0", Calibration(1024, 100, 0, 900, 1460), false},
    {"nothing stored", Calibration(0, 0, 0, 0, 0), false},
};

TEST(CheckCalibrationDefaults, ValidOrPointsClearedAndChannelsKept)
{
    for (const TCalibrationCase& c : CalibrationCases) {
        SCOPED_TRACE(c.Name);
        TSettings settings;
        settings.DefaultCalibration = c.Read;
        CheckCalibrationDefaults(settings);
        const TCalibrationRecord& r = settings.DefaultCalibration;
        EXPECT_EQ(settings.CalibrationDefaultsValid, c.Valid);
        // The count is kept even when it is itself the reason for refusal, as with 1000.
        EXPECT_EQ(r.Channels, c.Read.Channels);
        EXPECT_EQ(r.Point1Channel, c.Valid ? c.Read.Point1Channel : 0);
        EXPECT_EQ(r.Point1Energy, c.Valid ? c.Read.Point1Energy : 0);
        EXPECT_EQ(r.Point2Channel, c.Valid ? c.Read.Point2Channel : 0);
        EXPECT_EQ(r.Point2Energy, c.Valid ? c.Read.Point2Energy : 0);
        // These four fields are cleared for valid records too; the defaults carry just the points
        // and the channel count.
        EXPECT_EQ(r.DeviceId, 0);
        EXPECT_EQ(r.Offset, 0.0F);
        EXPECT_EQ(r.EnergyFirst, 0.0F);
        EXPECT_EQ(r.EnergyLast, 0.0F);
    }
}

struct TDateCase {
    const char* Locale;
    const char* Time;
};

const TDateCase DateCases[] = {
    {"de_DE", "14:03:09"},
    {"en_US", "2:03:09 PM"},
    {"fr_FR", "14:03:09"},
};

TEST(DateStrings, DayMonthYearAndTheLocalesLongTimeWithoutZone)
{
    // Day 5 and month 3 would show a swap, and single digits show the padding with zeros. The
    // afternoon hour separates the 12-hour from the 24-hour form.
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 3, 9));
    for (const TDateCase& c : DateCases) {
        SCOPED_TRACE(c.Locale);
        TSystemState state;
        SetDateStrings(state, moment, QLocale(QString::fromLatin1(c.Locale)));
        // The date has the same form in every locale of the table; the time alone follows the
        // locale.
        EXPECT_EQ(state.DateString, QStringLiteral("05.03.2024"));
        EXPECT_EQ(state.TimeString, QString::fromLatin1(c.Time));
    }
}

TEST(DateStrings, UpdateTakesToday)
{
    // The day is taken before and after the call, so the test also holds when midnight falls in
    // between.
    const QString before = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    TSystemState state;
    UpdateDateStrings(state);
    const QString after = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(state.DateString == before || state.DateString == after);
    EXPECT_FALSE(state.TimeString.isEmpty());
    EXPECT_LE(state.TimeString.size(), DateTextLength);
}

} // namespace
} // namespace morvane
