/*
 * Moves the program's settings between a TSettings object and the settings file. ReadSettings
 * fills the object section by section, with defaults for missing entries, and the Write methods
 * each put one group of fields back. Both ways end in Finish, which decides whether a refused
 * write is reported; that depends on who asked for the write and on lastWriteRefused, which is
 * carried from one write to the next. The calibrations of single devices are not kept in the
 * object but go to and from the file on request.
 */
#include "settings/inifile.h"

#include "settings/calibrationstring.h"
#include "settings/inikeys.h"
#include "settings/inivalues.h"

#include <QDir>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace morvane {

namespace {

constexpr char ApplicationNameText[] = "MORVANE CONTROL MVC73";
constexpr char VersionText[] = "2.0.1.004";
constexpr char DateOfModifyingText[] = "27.01.2016";
constexpr int KeyNumberDigits = 2;
constexpr uint32_t LanguageBits = 0xFF;

// The key of a node or device: the prefix, then the number with at least two digits.
std::string NumberedKey(const char* prefix, int32_t number)
{
    // Number 3 gives the prefix and "03", number 12 gives "12"; a longer number keeps all its
    // digits. Reading and writing both build their keys here, so a change of the width would lose
    // the entries already stored.
    return prefix + QStringLiteral("%1").arg(number, KeyNumberDigits, 10, QLatin1Char('0')).toStdString();
}

// The first count characters, never half of a surrogate pair.
QString LeftCharacters(const QString& text, int count)
{
    // If the last character to be kept is the first half of a pair, it is dropped too, and the
    // result is one shorter than count. Text that fits is returned whole.
    if (text.size() > count && text.at(count - 1).isHighSurrogate()) {
        --count;
    }
    return text.left(count);
}

int32_t InRangeOr(int32_t value, int32_t low, int32_t high, int32_t fallback)
{
    return value >= low && value <= high ? value : fallback;
}

// A field of the setup record: a stored value that does not fit it gives the default.
template <typename T>
T ReadSetupField(const TIniValues& ini, const char* section, const char* key, T fallback)
{
    // The range is checked while the value is still an int32_t. Cast first, a stored 300 would
    // turn into 44 in an 8-bit field and pass as valid.
    return static_cast<T>(
        InRangeOr(ini.ReadInteger(section, key, fallback), 0, std::numeric_limits<T>::max(), fallback));
}

uint8_t LanguageFromValue(int32_t value)
{
    // Only the low byte counts, so 256 reads as 0. A byte above LanguageFrench becomes English.
    const auto language = static_cast<uint8_t>(static_cast<uint32_t>(value) & LanguageBits);
    return language > LanguageFrench ? LanguageEnglish : language;
}

TDeviceSetup ReadSetupSection(const TIniValues& ini, const char* section)
{
    constexpr TDeviceSetup fallback = defaults::Setup;
    constexpr auto preset = static_cast<int32_t>(fallback.PresetTime);
    // Starts from zero, so fields without a key in the file are 0 and do not take the values of
    // defaults::Setup.
    TDeviceSetup setup{};
    setup.Resolution = ReadSetupField(ini, section, inikey::Resolution, fallback.Resolution);
    setup.DelayTime = ReadSetupField(ini, section, inikey::DelayTime, fallback.DelayTime);
    setup.ChannelWidth = ReadSetupField(ini, section, inikey::ChannelWidth, fallback.ChannelWidth);
    setup.Offset = ReadSetupField(ini, section, inikey::Offset, fallback.Offset);
    setup.AutoMode = ini.ReadBool(section, inikey::AutoMode, fallback.AutoMode != 0) ? 1 : 0;
    // Does not use ReadSetupField: the maximum of uint32_t does not fit the int32_t limit of
    // InRangeOr and would arrive there as -1, making each stored value fall back to the default.
    setup.PresetTime = static_cast<uint32_t>(
        InRangeOr(ini.ReadInteger(section, inikey::PresetTime, preset), 0, PresetTimeMax, preset));
    return setup;
}

// Uses the same keys as ReadSetupSection; a field added to one has to be added to the other, or it
// is lost at the next start.
void WriteSetupSection(TIniValues& ini, const char* section, const TDeviceSetup& setup)
{
    ini.WriteInteger(section, inikey::Resolution, setup.Resolution);
    ini.WriteInteger(section, inikey::DelayTime, setup.DelayTime);
    ini.WriteInteger(section, inikey::ChannelWidth, setup.ChannelWidth);
    ini.WriteInteger(section, inikey::Offset, setup.Offset);
    ini.WriteBool(section, inikey::AutoMode, setup.AutoMode != 0);
    ini.WriteInteger(section, inikey::PresetTime, setup.PresetTime);
}

} // namespace

// The callback may be empty; Finish tests it before the call, and a refused write then shows only
// in the returned value.
TIniFile::TIniFile(TSettings& settings, TWriteFailed writeFailed)
    : settings(settings), writeFailed(std::move(writeFailed))
{
}

// A failed write of section Common is reported only after everything is read,
// so that the report follows the file's beep setting.
void TIniFile::ReadSettings()
{
    // One TIniValues serves the write and the reads, so Finish can still ask it at the end about
    // the write of section Common.
    TIniValues ini(settings.IniFileName);
    WriteCommonSection(ini);
    ReadSystemSection(ini);
    ReadControlSection(ini);
    settings.SetupDef = ReadSetupSection(ini, inikey::SetupDef);
    settings.SetupDef1 = ReadSetupSection(ini, inikey::SetupDef1);
    ReadCanDevicesSection(ini);
    ReadCalibrationSection(ini);
    Finish(ini, TWriter::Program);
}

// These three entries are rewritten at each ReadSettings and not read back here, so edits made to
// them in the file do not last.
void TIniFile::WriteCommonSection(TIniValues& ini)
{
    ini.WriteString(inikey::Common, inikey::ApplicationName, QString::fromLatin1(ApplicationNameText));
    ini.WriteString(inikey::Common, inikey::Version, QString::fromLatin1(VersionText));
    ini.WriteString(inikey::Common, inikey::DateOfModifying, QString::fromLatin1(DateOfModifyingText));
}

void TIniFile::ReadSystemSection(const TIniValues& ini)
{
    const char* s = inikey::System;
    settings.MainLeft = ini.ReadInteger(s, inikey::MainLeft, defaults::MainLeft);
    settings.MainTop = ini.ReadInteger(s, inikey::MainTop, defaults::MainTop);
    settings.MainWidth = ini.ReadInteger(s, inikey::MainWidth, defaults::MainWidth);
    settings.MainHeight = ini.ReadInteger(s, inikey::MainHeight, defaults::MainHeight);
    settings.BeepOnMessage = ini.ReadBool(s, inikey::BeepOnMessage, defaults::Beep);
    settings.BeepOnWarning = ini.ReadBool(s, inikey::BeepOnWarning, defaults::Beep);
    settings.BeepOnError = ini.ReadBool(s, inikey::BeepOnError, defaults::Beep);
    settings.MeasureDataPath = ini.ReadString(s, inikey::MeasureDataPath, QDir::homePath());
    settings.ConvertDataPath = ini.ReadString(s, inikey::ConvertDataPath, QDir::homePath());
    // The three identity texts are cut on reading only. WriteSystemSettings stores them as they
    // stand, so a longer text would come back shortened at the next read.
    settings.Organisation = LeftCharacters(ini.ReadString(s, inikey::Organisation, QString()), IdentityTextLength);
    settings.OrgAddon = LeftCharacters(ini.ReadString(s, inikey::OrgAddon, QString()), IdentityTextLength);
    settings.UserName = LeftCharacters(ini.ReadString(s, inikey::UserName, QString()), IdentityTextLength);
    settings.Language = LanguageFromValue(ini.ReadInteger(s, inikey::Language, defaults::Language));
}

void TIniFile::ReadControlSection(const TIniValues& ini)
{
    const char* c = inikey::Control;
    settings.Net = ini.ReadString(c, inikey::Net, QString());
    settings.AutoScan = ini.ReadBool(c, inikey::AutoScan, defaults::AutoScan);
    // Kept as it stands: the parameter dialog stores its minutes only while
    // automatic scan is on, and so must write back what it was given.
    settings.AutoScanTime = ini.ReadInteger(c, inikey::AutoScanTime, defaults::AutoScanTime);
    // A value out of range moves to the nearer limit here, whereas the setup fields go back to
    // their default.
    settings.RefreshTime =
        std::clamp(ini.ReadInteger(c, inikey::RefreshTime, defaults::RefreshTime), RefreshTimeMin, RefreshTimeMax);
    settings.CanBusInitWS = ini.ReadInteger(c, inikey::CanBusInitWS, defaults::CanBusInitWS);
    settings.CanBusReadTO = ini.ReadInteger(c, inikey::CanBusReadTO, defaults::CanBusReadTO);
}

void TIniFile::ReadCanDevicesSection(const TIniValues& ini)
{
    // The node number is used directly as the index into CANDevices. A node without a stored name
    // is called by its plain number: node 5 becomes "5", although its key ends in "05".
    for (int node = FirstNode; node <= LastNode; ++node) {
        const QString name =
            ini.ReadString(inikey::CANDevices, NumberedKey(inikey::DeviceNamePrefix, node), QString::number(node));
        settings.CANDevices[node].Name = LeftCharacters(name, DeviceNameLength);
    }
    for (int node = FirstNode; node <= LastNode; ++node) {
        settings.CANDevices[node].Broadcast =
            ini.ReadBool(inikey::CANDevices, NumberedKey(inikey::DeviceBroadcastPrefix, node), defaults::Broadcast);
    }
}

void TIniFile::ReadCalibrationSection(const TIniValues& ini)
{
    const char* c = inikey::Calibration;
    const int32_t zero = defaults::CalibrationValue;
    // A reference, so the assignments below land in the settings. The five values are taken
    // without the checks that ParseDeviceCalibration makes for a single device's string, so users
    // of DefaultCalibration cannot rely on ordered points or a valid channel count; with no
    // entries, they all equal CalibrationValue.
    TCalibrationRecord& calibration = settings.DefaultCalibration;
    settings.CalLeft = ini.ReadInteger(c, inikey::CalLeft, defaults::CalLeft);
    settings.CalTop = ini.ReadInteger(c, inikey::CalTop, defaults::CalTop);
    calibration.Point1Channel = ini.ReadInteger(c, inikey::CalDefP1C, zero);
    calibration.Point1Energy = ini.ReadInteger(c, inikey::CalDefP1E, zero);
    calibration.Point2Channel = ini.ReadInteger(c, inikey::CalDefP2C, zero);
    calibration.Point2Energy = ini.ReadInteger(c, inikey::CalDefP2E, zero);
    calibration.Channels = ini.ReadInteger(c, inikey::CalDefChannels, zero);
}

// Opens a TIniValues for this one write, lets the caller's function fill it and passes the outcome
// to Finish. The template's body stands in this source file, so only code in here can use it with
// a new function.
template <typename TWrite>
bool TIniFile::WriteSection(TWriter writer, TWrite write)
{
    TIniValues ini(settings.IniFileName);
    write(ini);
    return Finish(ini, writer);
}

bool TIniFile::Finish(const TIniValues& ini, TWriter writer)
{
    const bool refused = ini.WriteFailed();
    // A write the operator asked for is reported whenever it is refused. One made by the program
    // is reported only if the write before it went through: of three refused in a row, the first
    // is told and the next two stay silent, and a successful write arms the report again. The old
    // lastWriteRefused is needed here, so it must be updated after this line.
    const bool tell = refused && (writer == TWriter::Operator || !lastWriteRefused);
    lastWriteRefused = refused;
    if (tell && writeFailed) {
        writeFailed(settings.IniFileName);
    }
    return !refused;
}

void TIniFile::WriteMainWindowPosition()
{
    // The result is dropped: the program saves the position by itself, and a refusal reaches the
    // user only through the callback.
    WriteSection(TWriter::Program, [this](TIniValues& ini) {
        ini.WriteInteger(inikey::System, inikey::MainLeft, settings.MainLeft);
        ini.WriteInteger(inikey::System, inikey::MainTop, settings.MainTop);
        ini.WriteInteger(inikey::System, inikey::MainWidth, settings.MainWidth);
        ini.WriteInteger(inikey::System, inikey::MainHeight, settings.MainHeight);
    });
}

// Covers the entries of System and Control that are stored together. The main window's position
// and the net name lie in the same sections but have their own writers, so this call leaves them
// alone.
bool TIniFile::WriteSystemSettings()
{
    return WriteSection(TWriter::Operator, [this](TIniValues& ini) {
        const char* s = inikey::System;
        ini.WriteBool(s, inikey::BeepOnMessage, settings.BeepOnMessage);
        ini.WriteBool(s, inikey::BeepOnWarning, settings.BeepOnWarning);
        ini.WriteBool(s, inikey::BeepOnError, settings.BeepOnError);
        ini.WriteString(s, inikey::MeasureDataPath, settings.MeasureDataPath);
        ini.WriteString(s, inikey::ConvertDataPath, settings.ConvertDataPath);
        ini.WriteString(s, inikey::Organisation, settings.Organisation);
        ini.WriteString(s, inikey::OrgAddon, settings.OrgAddon);
        ini.WriteString(s, inikey::UserName, settings.UserName);
        ini.WriteInteger(s, inikey::Language, settings.Language);
        const char* c = inikey::Control;
        ini.WriteBool(c, inikey::AutoScan, settings.AutoScan);
        ini.WriteInteger(c, inikey::AutoScanTime, settings.AutoScanTime);
        ini.WriteInteger(c, inikey::RefreshTime, settings.RefreshTime);
        ini.WriteInteger(c, inikey::CanBusInitWS, settings.CanBusInitWS);
        ini.WriteInteger(c, inikey::CanBusReadTO, settings.CanBusReadTO);
    });
}

// Counts as a write by the program, so repeated refusals do not bring up the report again and
// again.
void TIniFile::WriteNetName()
{
    WriteSection(TWriter::Program,
                 [this](TIniValues& ini) { ini.WriteString(inikey::Control, inikey::Net, settings.Net); });
}

bool TIniFile::WriteSetupDef()
{
    return WriteSection(TWriter::Operator,
                        [this](TIniValues& ini) { WriteSetupSection(ini, inikey::SetupDef, settings.SetupDef); });
}

bool TIniFile::WriteSetupDef1()
{
    return WriteSection(TWriter::Operator,
                        [this](TIniValues& ini) { WriteSetupSection(ini, inikey::SetupDef1, settings.SetupDef1); });
}

// Writes names and broadcast flags for the whole node range, not just for changed nodes. After
// this, the default names that ReadCanDevicesSection filled in are stored entries too.
bool TIniFile::WriteCanDevices()
{
    return WriteSection(TWriter::Operator, [this](TIniValues& ini) {
        for (int node = FirstNode; node <= LastNode; ++node) {
            ini.WriteString(inikey::CANDevices, NumberedKey(inikey::DeviceNamePrefix, node),
                            settings.CANDevices[node].Name);
        }
        for (int node = FirstNode; node <= LastNode; ++node) {
            ini.WriteBool(inikey::CANDevices, NumberedKey(inikey::DeviceBroadcastPrefix, node),
                          settings.CANDevices[node].Broadcast);
        }
    });
}

void TIniFile::WriteCalibrationWindowPosition()
{
    WriteSection(TWriter::Program, [this](TIniValues& ini) {
        ini.WriteInteger(inikey::Calibration, inikey::CalLeft, settings.CalLeft);
        ini.WriteInteger(inikey::Calibration, inikey::CalTop, settings.CalTop);
    });
}

void TIniFile::WriteDeviceCalibration(int32_t device, const TCalibrationRecord& record)
{
    // Capturing by reference is enough because WriteSection runs the function before it returns.
    // The device number goes into the key only; the string itself holds the channel count and the
    // two points.
    WriteSection(TWriter::Operator, [&](TIniValues& ini) {
        ini.WriteString(inikey::Calibration, NumberedKey(inikey::DeviceCalibrationPrefix, device),
                        FormatDeviceCalibration(record));
    });
}

TStoredCalibration TIniFile::ReadDeviceCalibration(int32_t device, TCalibrationRecord& record) const
{
    // Reads the file, not the settings object. The default is an empty string, so a key without a
    // value counts as Missing, just like an absent key, while a text such as
    // "1000,<100,662>,<900,1460>" is IllFormed, as 1000 is not a power of two. In both cases the
    // caller's record stays untouched.
    const QString text =
        TIniValues(settings.IniFileName)
            .ReadString(inikey::Calibration, NumberedKey(inikey::DeviceCalibrationPrefix, device), QString());
    if (text.isEmpty()) {
        return TStoredCalibration::Missing;
    }
    const auto parsed = ParseDeviceCalibration(text);
    if (!parsed) {
        return TStoredCalibration::IllFormed;
    }
    record = *parsed;
    // Has to follow the copy, which brings a DeviceId of 0 from the parser and would overwrite the
    // number.
    record.DeviceId = device;
    return TStoredCalibration::Found;
}

} // namespace morvane
