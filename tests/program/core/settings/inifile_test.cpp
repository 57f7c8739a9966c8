/*
 * Runs the reader and the writers of the settings file against a real file in a temporary folder.
 * A test puts bytes into the file or changes the shared settings object, calls TIniFile, and then
 * looks at the settings object, at the raw value under a key, or at a second settings object read
 * from the same file. Refused writes arrive through a callback that collects the file names in a
 * list. The last two tests put a folder in the place of the file to make writes fail, and count
 * the reports of each writer.
 */
#include "settings/inifile.h"

#include "profile/profile.h"
#include "program/support/setupfields.h"
#include "settings/inikeys.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace morvane {
namespace {

using test::Fields;
using test::TSetupFields;

// Googletest builds a new fixture for each test, so each starts with an empty folder, default
// settings and an empty list of failures.
class IniFileTest : public ::testing::Test {
protected:
    IniFileTest() : ini(settings, [this](const QString& name) { failures.push_back(name); })
    {
        // The path is set after ini was built, so the tests rely on TIniFile working on this same
        // settings object and taking the path from it when a method is called.
        settings.IniFileName = folder.filePath(QStringLiteral("morvane73.INI"));
    }

    // Opening with WriteOnly truncates, so each call replaces the whole file, which the loop over
    // RuleCases depends on. Without the Text flag the bytes, CR LF included, reach the disk
    // unchanged. A failed assertion leaves only this helper, not the test that called it.
    void PutFile(const QByteArray& content) const
    {
        QFile file(settings.IniFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Goes past TIniFile and its defaults to the text in the file. A key the file lacks gives
    // "<missing>", so a test can tell a key that was not written from one written with its default
    // value.
    QString Stored(const char* section, const std::string& key) const
    {
        return QString::fromStdString(
            profile::GetProfileString(section, key, "<missing>", settings.IniFileName.toStdString()));
    }

    // A second settings object read from the same file.
    TSettings ReadBack() const
    {
        TSettings other;
        other.IniFileName = settings.IniFileName;
        // Reading writes section Common too, so this call touches the file. Keys the file lacks
        // come back as defaults. No callback is handed over, so failures holds only what ini
        // itself reports.
        TIniFile(other, {}).ReadSettings();
        return other;
    }

    // The order of these members matters. They are built from top to bottom, so settings and
    // failures exist before ini, which takes the one and whose callback appends to the other. On
    // destruction ini goes first and the folder, with the file in it, last.
    QTemporaryDir folder;
    TSettings settings;
    std::vector<QString> failures;
    TIniFile ini;
};

TEST_F(IniFileTest, WithoutAFileEverySettingHasItsDefault)
{
    ini.ReadSettings();
    EXPECT_EQ(settings.MainLeft, 10);
    EXPECT_EQ(settings.MainTop, 20);
    EXPECT_EQ(settings.MainWidth, 600);
    EXPECT_EQ(settings.MainHeight, 400);
    EXPECT_TRUE(settings.BeepOnMessage);
    EXPECT_TRUE(settings.BeepOnWarning);
    EXPECT_TRUE(settings.BeepOnError);
    // The home folder depends on the account that runs the test, so it is asked for here and not
    // written out.
    EXPECT_EQ(settings.MeasureDataPath, QDir::homePath());
    EXPECT_EQ(settings.ConvertDataPath, QDir::homePath());
    EXPECT_TRUE(settings.Organisation.isEmpty());
    EXPECT_TRUE(settings.OrgAddon.isEmpty());
    EXPECT_TRUE(settings.UserName.isEmpty());
    EXPECT_EQ(settings.Language, LanguageGerman);
    EXPECT_TRUE(settings.Net.isEmpty());
    EXPECT_FALSE(settings.AutoScan);
    EXPECT_EQ(settings.AutoScanTime, 5);
    EXPECT_EQ(settings.RefreshTime, 10);
    EXPECT_EQ(settings.CanBusInitWS, 2000);
    EXPECT_EQ(settings.CanBusReadTO, 200);
    EXPECT_EQ(Fields(settings.SetupDef), (TSetupFields{8, 1, 8, 0, 0, 0}));
    EXPECT_EQ(Fields(settings.SetupDef1), (TSetupFields{8, 1, 8, 0, 0, 0}));
    for (int node = FirstNode; node <= LastNode; ++node) {
        // An unnamed device is called by its node number, without a leading zero: node 3 is "3",
        // though its key is CAN03.
        EXPECT_EQ(settings.CANDevices[node].Name, QString::number(node));
        EXPECT_FALSE(settings.CANDevices[node].Broadcast);
        EXPECT_EQ(settings.CANDevices[node].InUse, 0);
    }
    EXPECT_EQ(settings.CalLeft, 100);
    EXPECT_EQ(settings.CalTop, 10);
    EXPECT_EQ(settings.DefaultCalibration.Channels, 0);
    EXPECT_EQ(settings.DefaultCalibration.Point2Energy, 0);
    // A missing file is no failure: the write of section Common creates it.
    EXPECT_TRUE(failures.empty());
}

TEST_F(IniFileTest, ReadingWritesSectionCommonFirst)
{
    ini.ReadSettings();
    EXPECT_EQ(Stored(inikey::Common, inikey::ApplicationName), QStringLiteral("MORVANE CONTROL MVC73"));
    EXPECT_EQ(Stored(inikey::Common, inikey::Version), QStringLiteral("2.0.1.004"));
    EXPECT_EQ(Stored(inikey::Common, inikey::DateOfModifying), QStringLiteral("27.01.2016"));
    QFile file(settings.IniFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file did not exist before, so these are its first bytes. It is opened without the Text
    // flag so that the CR LF is compared as stored.
    EXPECT_TRUE(file.readAll().startsWith("[Common]\r\n"));
}

TEST_F(IniFileTest, ReadsEverySectionAsStored)
{
    // Section and key names match in any case, as [system] and mainleft show, and a Boolean of 5
    // counts as true. Only some of the device keys are given, so that stored names and defaults
    // can be checked side by side.
    PutFile("[system]\r\nmainleft=11\r\nMainTop=21\r\nMainWidth=601\r\nMainHeight=401\r\n"
            "BeepOnMessage=0\r\nBeepOnWarning=5\r\nBeepOnError=0\r\n"
            "MeasureDataPath=/data/mess\r\nConvertDataPath=/data/konv\r\n"
            "Organisation=Müller Gerätebau\r\nOrgAddon=Labor\r\nUserName=Zoë\r\nLanguage=2\r\n"
            "[Control]\r\nNet=LabNet\r\nAutoScan=1\r\nAutoScanTime=7\r\nRefreshTime=30\r\n"
            "CanBusInitWS=1500\r\nCanBusReadTO=300\r\n"
            "[SetupDef]\r\nResolution=10\r\nDelayTime=2\r\nChannelWidth=16\r\nOffset=400\r\nAutoMode=0\r\n"
            "PresetTime=0\r\n"
            "[SetupDef1]\r\nResolution=12\r\nDelayTime=4\r\nChannelWidth=32\r\nOffset=0\r\nAutoMode=1\r\n"
            "PresetTime=3600\r\n"
            "[CANDevices]\r\nCAN01=Detektor A\r\nCAN15=Letzter\r\nCANbc03=1\r\n"
            "[Calibration]\r\nCalLeft=50\r\nCalTop=60\r\nCalDefP1C=100\r\nCalDefP1E=662\r\nCalDefP2C=900\r\n"
            "CalDefP2E=1460\r\nCalDefChannels=1024\r\n");
    ini.ReadSettings();
    EXPECT_EQ(settings.MainLeft, 11);
    EXPECT_EQ(settings.MainTop, 21);
    EXPECT_EQ(settings.MainWidth, 601);
    EXPECT_EQ(settings.MainHeight, 401);
    EXPECT_FALSE(settings.BeepOnMessage);
    EXPECT_TRUE(settings.BeepOnWarning);
    EXPECT_FALSE(settings.BeepOnError);
    EXPECT_EQ(settings.MeasureDataPath, QStringLiteral("/data/mess"));
    EXPECT_EQ(settings.ConvertDataPath, QStringLiteral("/data/konv"));
    EXPECT_EQ(settings.Organisation, QStringLiteral("Müller Gerätebau"));
    EXPECT_EQ(settings.OrgAddon, QStringLiteral("Labor"));
    EXPECT_EQ(settings.UserName, QStringLiteral("Zoë"));
    EXPECT_EQ(settings.Language, LanguageFrench);
    EXPECT_EQ(settings.Net, QStringLiteral("LabNet"));
    EXPECT_TRUE(settings.AutoScan);
    EXPECT_EQ(settings.AutoScanTime, 7);
    EXPECT_EQ(settings.RefreshTime, 30);
    EXPECT_EQ(settings.CanBusInitWS, 1500);
    EXPECT_EQ(settings.CanBusReadTO, 300);
    EXPECT_EQ(Fields(settings.SetupDef), (TSetupFields{10, 2, 16, 400, 0, 0}));
    EXPECT_EQ(Fields(settings.SetupDef1), (TSetupFields{12, 4, 32, 0, 1, 3600}));
    EXPECT_EQ(settings.CANDevices[1].Name, QStringLiteral("Detektor A"));
    // CAN05 is not in the file, so node 5 keeps its default between nodes that have stored names.
    EXPECT_EQ(settings.CANDevices[5].Name, QStringLiteral("5"));
    EXPECT_EQ(settings.CANDevices[15].Name, QStringLiteral("Letzter"));
    EXPECT_TRUE(settings.CANDevices[3].Broadcast);
    EXPECT_FALSE(settings.CANDevices[4].Broadcast);
    EXPECT_EQ(settings.CalLeft, 50);
    EXPECT_EQ(settings.CalTop, 60);
    EXPECT_EQ(settings.DefaultCalibration.Point1Channel, 100);
    EXPECT_EQ(settings.DefaultCalibration.Point1Energy, 662);
    EXPECT_EQ(settings.DefaultCalibration.Point2Channel, 900);
    EXPECT_EQ(settings.DefaultCalibration.Point2Energy, 1460);
    EXPECT_EQ(settings.DefaultCalibration.Channels, 1024);
}

// One row of the table of hand-edited values: the text stored under a section and key, and the
// number the setting must then have.
struct TRuleCase {
    const char* Name;
    const char* Section;
    const char* Key;
    const char* Stored;
    // Picks the setting to compare. It returns int32_t for Booleans and bytes as well, so one loop
    // can serve rows about different fields.
    int32_t (*Read)(const TSettings&);
    int32_t Expected;
};

int32_t LanguageOf(const TSettings& s)
{
    return s.Language;
}
int32_t MainLeftOf(const TSettings& s)
{
    return s.MainLeft;
}
int32_t RefreshTimeOf(const TSettings& s)
{
    return s.RefreshTime;
}
int32_t AutoScanTimeOf(const TSettings& s)
{
    return s.AutoScanTime;
}
int32_t CanBusInitWSOf(const TSettings& s)
{
    return s.CanBusInitWS;
}
int32_t CanBusReadTOOf(const TSettings& s)
{
    return s.CanBusReadTO;
}
int32_t ResolutionOf(const TSettings& s)
{
    return s.SetupDef.Resolution;
}
int32_t DelayTimeOf(const TSettings& s)
{
    return s.SetupDef.DelayTime;
}
// Reads SetupDef1, as PresetTimeOf and AutoModeOf do, while ResolutionOf, DelayTimeOf and OffsetOf
// read SetupDef. A row has to name the matching section, or it would compare a default that its
// stored text never touched.
int32_t ChannelWidthOf(const TSettings& s)
{
    return s.SetupDef1.ChannelWidth;
}
int32_t OffsetOf(const TSettings& s)
{
    return s.SetupDef.Offset;
}
int32_t PresetTimeOf(const TSettings& s)
{
    // The largest preset accepted is 16777216, so the value fits into int32_t.
    return static_cast<int32_t>(s.SetupDef1.PresetTime);
}
int32_t AutoModeOf(const TSettings& s)
{
    return s.SetupDef1.AutoMode;
}
int32_t BeepOnErrorOf(const TSettings& s)
{
    return s.BeepOnError ? 1 : 0;
}
int32_t CalLeftOf(const TSettings& s)
{
    return s.CalLeft;
}

// The rules differ by key. Language goes by its low byte, and a byte above 2 gives English: 258 is
// 0x102, low byte 2, French, while -1 has low byte 255. RefreshTime is brought into 1 to 600. The
// setup fields fall back to their default when out of range, and the auto-scan and CAN bus times
// are kept as stored. Text that is no number gives the default, which for Language is 0.
const TRuleCase RuleCases[] = {
    {"language 7 is English", "System", "Language", "7", LanguageOf, 1},
    {"language 258 is French by its low byte", "System", "Language", "258", LanguageOf, 2},
    {"language -1 is English", "System", "Language", "-1", LanguageOf, 1},
    {"language 200 is English", "System", "Language", "200", LanguageOf, 1},
    {"language in hexadecimal", "System", "Language", "0x2", LanguageOf, 2},
    {"language that is no number", "System", "Language", "fr", LanguageOf, 0},
    {"hexadecimal integer", "System", "MainLeft", "0x20", MainLeftOf, 32},
    {"negative integer kept", "System", "MainLeft", "-5", MainLeftOf, -5},
    {"empty value gives the default", "System", "MainLeft", "", MainLeftOf, 10},
    {"integer beyond 32 bits gives the default", "System", "MainLeft", "99999999999", MainLeftOf, 10},
    {"Boolean that is no number", "System", "BeepOnError", "ja", BeepOnErrorOf, 1},
    {"Boolean -1 is true", "System", "BeepOnError", "-1", BeepOnErrorOf, 1},
    {"refresh time 0 raised to 1 s", "Control", "RefreshTime", "0", RefreshTimeOf, 1},
    {"negative refresh time raised to 1 s", "Control", "RefreshTime", "-10", RefreshTimeOf, 1},
    {"huge refresh time cut to 600 s", "Control", "RefreshTime", "2147483647", RefreshTimeOf, 600},
    {"auto-scan time 0 kept as it stands", "Control", "AutoScanTime", "0", AutoScanTimeOf, 0},
    {"auto-scan time 77 kept as it stands", "Control", "AutoScanTime", "77", AutoScanTimeOf, 77},
    {"auto-scan time that is no number", "Control", "AutoScanTime", "often", AutoScanTimeOf, 5},
    {"init wait 0 kept for start-up to raise", "Control", "CanBusInitWS", "0", CanBusInitWSOf, 0},
    {"read time-out 5000 kept for the library to clamp", "Control", "CanBusReadTO", "5000", CanBusReadTOOf, 5000},
    {"resolution above a byte gives the default", "SetupDef", "Resolution", "256", ResolutionOf, 8},
    {"negative delay gives the default", "SetupDef", "DelayTime", "-1", DelayTimeOf, 1},
    {"channel width 255 fits the byte", "SetupDef1", "ChannelWidth", "255", ChannelWidthOf, 255},
    {"offset above 16 bits gives the default", "SetupDef", "Offset", "65536", OffsetOf, 0},
    {"offset 65535 fits", "SetupDef", "Offset", "65535", OffsetOf, 65535},
    {"negative preset gives the default", "SetupDef1", "PresetTime", "-1", PresetTimeOf, 0},
    {"preset beyond the dialogs' range gives the default", "SetupDef1", "PresetTime", "16777217", PresetTimeOf, 0},
    {"largest preset", "SetupDef1", "PresetTime", "16777216", PresetTimeOf, 16777216},
    {"auto mode any non-zero", "SetupDef1", "AutoMode", "3", AutoModeOf, 1},
    {"calibration panel position that is no number", "Calibration", "CalLeft", "x", CalLeftOf, 100},
};

TEST_F(IniFileTest, HandEditedValuesGiveDefaultsOrBoundsNeverGarbage)
{
    for (const TRuleCase& c : RuleCases) {
        SCOPED_TRACE(c.Name);
        // The file holds this one key only, so ReadSettings has to set the field anew in each
        // round. The MainLeft rows show it: after 32 and -5 the empty value must give 10, not
        // leave -5 standing.
        PutFile(QByteArray("[") + c.Section + "]\r\n" + c.Key + "=" + c.Stored + "\r\n");
        ini.ReadSettings();
        EXPECT_EQ(c.Read(settings), c.Expected);
    }
}

TEST_F(IniFileTest, LongTextsAreCut)
{
    const QString fifty = QString(50, QLatin1Char('o'));
    const QString twentyFive = QString(25, QLatin1Char('n'));
    // The user name is 39 letters and one emoji, which takes two UTF-16 units, 41 in all. A plain
    // cut at 40 would keep half of the emoji; the expected 39 letters show that the pair is
    // dropped whole. Device names are cut at 20 and not at 40.
    PutFile(("[System]\r\nOrganisation=" + fifty + "\r\nUserName=" + QString(39, QLatin1Char('u')) +
             QStringLiteral("😀") + "\r\n[CANDevices]\r\nCAN05=" + twentyFive + "\r\n")
                .toUtf8());
    ini.ReadSettings();
    EXPECT_EQ(settings.Organisation, fifty.left(40));
    EXPECT_EQ(settings.UserName, QString(39, QLatin1Char('u')));
    EXPECT_EQ(settings.CANDevices[5].Name, twentyFive.left(20));
}

// A settings file brought over from Windows holds its texts in the Windows
// code page; they are read as they were meant, the lines written are saved
// in UTF-8 and the others keep their bytes.
TEST_F(IniFileTest, ASettingsFileFromWindowsKeepsItsNames)
{
    // FC and F6 are ü and ö in Windows-1252, and neither byte occurs in well-formed UTF-8. The
    // escapes end before l, h and r because these are no hexadecimal digits; a letter from a to f
    // in that place would be taken into the escape.
    PutFile("[System]\r\nOrganisation=M\xFCller & S\xF6hne\r\nUserName=J\xFCrgen\r\n"
            "[CANDevices]\r\nCAN03=K\xFChlraum\r\n");
    ini.ReadSettings();
    EXPECT_EQ(settings.Organisation, QStringLiteral("Müller & Söhne"));
    EXPECT_EQ(settings.UserName, QStringLiteral("Jürgen"));
    EXPECT_EQ(settings.CANDevices[3].Name, QStringLiteral("Kühlraum"));

    // This writes Organisation but no device names, so one line is converted and the CAN03 line is
    // not.
    ini.WriteSystemSettings();
    QFile file(settings.IniFileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.contains("Organisation=M\xC3\xBCller & S\xC3\xB6hne\r\n"));
    EXPECT_TRUE(content.contains("CAN03=K\xFChlraum\r\n")) << "the lines not written keep their bytes";
    // The file now mixes both encodings. Reading all of it as Windows-1252 because of the CAN03
    // line would turn Müller into MÃ¼ller.
    EXPECT_EQ(ReadBack().Organisation, QStringLiteral("Müller & Söhne"));
}

TEST_F(IniFileTest, SystemSettingsWriteBackAndLeaveThePositionAlone)
{
    ini.ReadSettings();
    // MainLeft and, further down, Net are changed although WriteSystemSettings does not write
    // them. Their defaults in the object read back show that the new values stayed in memory.
    settings.MainLeft = 77;
    settings.BeepOnMessage = false;
    settings.BeepOnError = false;
    settings.MeasureDataPath = QStringLiteral("/mess/daten");
    settings.ConvertDataPath = QStringLiteral("/konv/daten");
    settings.Organisation = QStringLiteral("Société Générale");
    settings.OrgAddon = QStringLiteral("Abt. 3");
    settings.UserName = QStringLiteral("Jürgen");
    settings.Language = LanguageFrench;
    settings.AutoScan = true;
    settings.AutoScanTime = 9;
    settings.RefreshTime = 45;
    settings.CanBusInitWS = 1234;
    settings.CanBusReadTO = 321;
    settings.Net = QStringLiteral("NotWritten");
    ini.WriteSystemSettings();
    const TSettings back = ReadBack();
    // The default, not 77: the position has its own writer, WriteMainWindowPosition.
    EXPECT_EQ(back.MainLeft, 10);
    EXPECT_FALSE(back.BeepOnMessage);
    EXPECT_TRUE(back.BeepOnWarning);
    EXPECT_FALSE(back.BeepOnError);
    EXPECT_EQ(back.MeasureDataPath, settings.MeasureDataPath);
    EXPECT_EQ(back.ConvertDataPath, settings.ConvertDataPath);
    EXPECT_EQ(back.Organisation, settings.Organisation);
    EXPECT_EQ(back.OrgAddon, settings.OrgAddon);
    EXPECT_EQ(back.UserName, settings.UserName);
    EXPECT_EQ(back.Language, LanguageFrench);
    EXPECT_TRUE(back.AutoScan);
    EXPECT_EQ(back.AutoScanTime, 9);
    EXPECT_EQ(back.RefreshTime, 45);
    EXPECT_EQ(back.CanBusInitWS, 1234);
    EXPECT_EQ(back.CanBusReadTO, 321);
    EXPECT_TRUE(back.Net.isEmpty());
}

TEST_F(IniFileTest, MainWindowPositionWritesOnlyTheFourKeys)
{
    ini.ReadSettings();
    // A negative position and a height of 0 are stored and read back as they are, without bounds.
    settings.MainLeft = -3;
    settings.MainTop = 4;
    settings.MainWidth = 800;
    settings.MainHeight = 0;
    settings.BeepOnMessage = false;
    ini.WriteMainWindowPosition();
    const TSettings back = ReadBack();
    EXPECT_EQ(back.MainLeft, -3);
    EXPECT_EQ(back.MainTop, 4);
    EXPECT_EQ(back.MainWidth, 800);
    EXPECT_EQ(back.MainHeight, 0);
    // The flag was changed in memory and shares section System with the position, yet its key is
    // absent: neither reading nor this writer stores it.
    EXPECT_EQ(Stored(inikey::System, inikey::BeepOnMessage), QStringLiteral("<missing>"));
}

TEST_F(IniFileTest, NetNameWritesOnlyNet)
{
    settings.Net = QStringLiteral("MorvaneNet");
    settings.AutoScan = true;
    // No ReadSettings came before, so this also shows that a writer can create the file by itself.
    ini.WriteNetName();
    EXPECT_EQ(Stored(inikey::Control, inikey::Net), QStringLiteral("MorvaneNet"));
    EXPECT_EQ(Stored(inikey::Control, inikey::AutoScan), QStringLiteral("<missing>"));
}

TEST_F(IniFileTest, EachSetupWritesItsOwnSection)
{
    ini.ReadSettings();
    // The values stand in the order resolution, delay time, channel width, offset, auto mode,
    // preset time, the same order that Fields is compared in.
    settings.SetupDef = {9, 2, 16, 123, 0, 0};
    settings.SetupDef1 = {12, 3, 32, 0, 1, 86400};
    ini.WriteSetupDef();
    TSettings back = ReadBack();
    EXPECT_EQ(Fields(back.SetupDef), (TSetupFields{9, 2, 16, 123, 0, 0}));
    // SetupDef1 was already changed in memory, so the defaults here prove that WriteSetupDef left
    // the other section alone.
    EXPECT_EQ(Fields(back.SetupDef1), (TSetupFields{8, 1, 8, 0, 0, 0}));
    ini.WriteSetupDef1();
    back = ReadBack();
    EXPECT_EQ(Fields(back.SetupDef1), (TSetupFields{12, 3, 32, 0, 1, 86400}));
    // The raw text is checked as well, because a wrong key name used by both reader and writer
    // would survive the round trip unnoticed.
    EXPECT_EQ(Stored(inikey::SetupDef1, inikey::PresetTime), QStringLiteral("86400"));
    EXPECT_EQ(Stored(inikey::SetupDef1, inikey::AutoMode), QStringLiteral("1"));
}

TEST_F(IniFileTest, CanDevicesWriteAllFifteenNamesAndFlags)
{
    ini.ReadSettings();
    settings.CANDevices[2].Name = QStringLiteral("Bohrloch Süd");
    settings.CANDevices[15].Broadcast = true;
    ini.WriteCanDevices();
    EXPECT_EQ(Stored(inikey::CANDevices, "CAN02"), QStringLiteral("Bohrloch Süd"));
    // Names that were not changed are written too, here the default of node 9, and the node number
    // in the key is padded to two digits.
    EXPECT_EQ(Stored(inikey::CANDevices, "CAN09"), QStringLiteral("9"));
    EXPECT_EQ(Stored(inikey::CANDevices, "CANbc15"), QStringLiteral("1"));
    // A cleared flag is stored as 0 and not left out.
    EXPECT_EQ(Stored(inikey::CANDevices, "CANbc01"), QStringLiteral("0"));
    const TSettings back = ReadBack();
    EXPECT_EQ(back.CANDevices[2].Name, QStringLiteral("Bohrloch Süd"));
    EXPECT_TRUE(back.CANDevices[15].Broadcast);
}

TEST_F(IniFileTest, CalibrationWindowPositionWritesBack)
{
    settings.CalLeft = 300;
    settings.CalTop = 40;
    ini.WriteCalibrationWindowPosition();
    const TSettings back = ReadBack();
    EXPECT_EQ(back.CalLeft, 300);
    EXPECT_EQ(back.CalTop, 40);
    // The default calibration lives in the same section but is not part of the panel position, so
    // its keys must stay absent.
    EXPECT_EQ(Stored(inikey::Calibration, inikey::CalDefChannels), QStringLiteral("<missing>"));
}

TEST_F(IniFileTest, DeviceCalibrationWritesItsKeyAndReadsBack)
{
    // DeviceId 99 differs from the numbers passed below, which shows that the key is formed from
    // the argument and not from the record. The offset is not part of the stored text.
    const TCalibrationRecord record{.DeviceId = 99,
                                    .Point1Channel = 100,
                                    .Point1Energy = 662,
                                    .Point2Channel = 900,
                                    .Point2Energy = 1460,
                                    .Channels = 1024,
                                    .Offset = 5.0F};
    ini.WriteDeviceCalibration(7, record);
    ini.WriteDeviceCalibration(12, record);
    EXPECT_EQ(Stored(inikey::Calibration, "CalDev07"), QStringLiteral("1024,<100,662>,<900,1460>"));
    EXPECT_EQ(Stored(inikey::Calibration, "CalDev12"), QStringLiteral("1024,<100,662>,<900,1460>"));
    TCalibrationRecord loaded;
    // Set to a value the file cannot supply: the 0 expected below shows that a found entry
    // replaces the whole record and not just the fields in the text.
    loaded.Offset = 3.0F;
    EXPECT_EQ(ini.ReadDeviceCalibration(7, loaded), TStoredCalibration::Found);
    // The number asked for, neither the 99 of the record written nor the 0 that parsing gives.
    EXPECT_EQ(loaded.DeviceId, 7);
    EXPECT_EQ(loaded.Channels, 1024);
    EXPECT_EQ(loaded.Point1Channel, 100);
    EXPECT_EQ(loaded.Point2Energy, 1460);
    EXPECT_EQ(loaded.Offset, 0.0F);
}

TEST_F(IniFileTest, AbsentOrInvalidDeviceCalibrationLeavesTheRecord)
{
    // CalDev03 has a channel count the parser refuses, so it is ill-formed. CalDev04 has an empty
    // value, which counts as missing just like the absent CalDev05. In all three cases the record
    // keeps its 512 channels.
    PutFile("[Calibration]\r\nCalDev03=1000,<100,662>,<900,1460>\r\nCalDev04=\r\n");
    TCalibrationRecord record;
    record.Channels = 512;
    EXPECT_EQ(ini.ReadDeviceCalibration(3, record), TStoredCalibration::IllFormed);
    EXPECT_EQ(ini.ReadDeviceCalibration(4, record), TStoredCalibration::Missing);
    EXPECT_EQ(ini.ReadDeviceCalibration(5, record), TStoredCalibration::Missing);
    EXPECT_EQ(record.Channels, 512);
}

// A spectrum file whose stored device number is 0 looks up "CalDev00": found
// and missing must read differently there too.
TEST_F(IniFileTest, DeviceNumberZeroToldApartFromAMissingEntry)
{
    TCalibrationRecord record;
    record.Channels = 512;
    EXPECT_EQ(ini.ReadDeviceCalibration(0, record), TStoredCalibration::Missing);
    EXPECT_EQ(record.Channels, 512);
    ini.WriteDeviceCalibration(
        0, {.Point1Channel = 10, .Point1Energy = 100, .Point2Channel = 110, .Point2Energy = 200, .Channels = 256});
    EXPECT_EQ(Stored(inikey::Calibration, "CalDev00"), QStringLiteral("256,<10,100>,<110,200>"));
    EXPECT_EQ(ini.ReadDeviceCalibration(0, record), TStoredCalibration::Found);
    EXPECT_EQ(record.DeviceId, 0);
    EXPECT_EQ(record.Channels, 256);
    EXPECT_EQ(record.Point2Energy, 200);
}

// One writer of TIniFile, shared by the two tests on refused writes. A new writer needs a row in
// the table, with Save telling which reporting rule it follows.
struct TWriterCase {
    const char* Name;
    std::function<void(TIniFile&)> Write;
    bool Save; // the operator's save, as against the program's own write
};

const TWriterCase WriterCases[] = {
    {"main window position", [](TIniFile& i) { i.WriteMainWindowPosition(); }, false},
    {"system settings", [](TIniFile& i) { i.WriteSystemSettings(); }, true},
    {"net name", [](TIniFile& i) { i.WriteNetName(); }, false},
    {"setup 73xx-0", [](TIniFile& i) { i.WriteSetupDef(); }, true},
    {"setup 73xx-1", [](TIniFile& i) { i.WriteSetupDef1(); }, true},
    {"device names", [](TIniFile& i) { i.WriteCanDevices(); }, true},
    {"calibration panel position", [](TIniFile& i) { i.WriteCalibrationWindowPosition(); }, false},
    {"device calibration", [](TIniFile& i) { i.WriteDeviceCalibration(1, TCalibrationRecord{}); }, true},
};

// Each save the file refuses is told once, whatever its keys; the program's
// own writes only when the write before went through, so that start-up, which
// writes section Common, tells an unwritable file once.
TEST_F(IniFileTest, ARefusedSaveIsToldEachTimeAndTheProgramsOwnWriteOnlyAfterOneWentThrough)
{
    // A folder with the name of the file makes each attempt to write it fail, without depending on
    // file permissions.
    ASSERT_TRUE(QDir().mkdir(settings.IniFileName));
    ini.ReadSettings();
    // This one report comes from section Common, which ReadSettings writes. Its several keys must
    // not lead to several reports.
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0], settings.IniFileName);
    // Reading goes on with the defaults although the file can be neither read nor written.
    EXPECT_EQ(settings.MainWidth, 600);
    settings.RefreshTime = 33;
    for (const TWriterCase& c : WriterCases) {
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(std::string(c.Name) + ", time " + std::to_string(time));
            failures.clear();
            c.Write(ini);
            // No write has gone through since ReadSettings was refused, so the program's own
            // writes stay silent from the first time on, while a save reports both times.
            EXPECT_EQ(failures.size(), c.Save ? 1U : 0U);
        }
    }
    // A refused write must not change the settings held in memory.
    EXPECT_EQ(settings.RefreshTime, 33);
}

TEST_F(IniFileTest, TheProgramsOwnWriteTellsARefusalAfterAWriteThatWentThrough)
{
    ini.ReadSettings();
    ASSERT_TRUE(failures.empty());
    for (const TWriterCase& c : WriterCases) {
        SCOPED_TRACE(c.Name);
        // Removes the file left by ReadSettings or by the last write of the previous round. That
        // write went through, so each row starts with the next refusal due to be reported.
        ASSERT_TRUE(QFile::remove(settings.IniFileName));
        ASSERT_TRUE(QDir().mkdir(settings.IniFileName));
        failures.clear();
        c.Write(ini);
        c.Write(ini);
        // A save reports both refusals. The program's own write reports the first, which follows a
        // success, and keeps quiet on the second, which follows a refusal.
        EXPECT_EQ(failures.size(), c.Save ? 2U : 1U);
        ASSERT_TRUE(QDir().rmdir(settings.IniFileName));
        // With the folder gone this write goes through and must add no report. It also creates the
        // file that the next round removes; without it the assertion on QFile::remove would end
        // the test.
        c.Write(ini);
        EXPECT_EQ(failures.size(), c.Save ? 2U : 1U) << "a write that went through";
    }
}

} // namespace
} // namespace morvane
