// Every section and key of the settings file, named once.
#pragma once

namespace morvane::inikey {

// The name is the link to files already written: a renamed key is missing in them, and the read
// then returns its default.
inline constexpr char Common[] = "Common";
inline constexpr char ApplicationName[] = "ApplicationName";
inline constexpr char Version[] = "Version";
inline constexpr char DateOfModifying[] = "DateOfModifying";

inline constexpr char System[] = "System";
inline constexpr char MainLeft[] = "MainLeft";
inline constexpr char MainTop[] = "MainTop";
inline constexpr char MainWidth[] = "MainWidth";
inline constexpr char MainHeight[] = "MainHeight";
inline constexpr char BeepOnMessage[] = "BeepOnMessage";
inline constexpr char BeepOnWarning[] = "BeepOnWarning";
inline constexpr char BeepOnError[] = "BeepOnError";
inline constexpr char MeasureDataPath[] = "MeasureDataPath";
inline constexpr char ConvertDataPath[] = "ConvertDataPath";
inline constexpr char Organisation[] = "Organisation";
inline constexpr char OrgAddon[] = "OrgAddon";
inline constexpr char UserName[] = "UserName";
inline constexpr char Language[] = "Language";

inline constexpr char Control[] = "Control";
inline constexpr char Net[] = "Net";
inline constexpr char AutoScan[] = "AutoScan";
inline constexpr char AutoScanTime[] = "AutoScanTime";
inline constexpr char RefreshTime[] = "RefreshTime";
inline constexpr char CanBusInitWS[] = "CanBusInitWS";
inline constexpr char CanBusReadTO[] = "CanBusReadTO";

inline constexpr char SetupDef[] = "SetupDef";
// Begins with the whole of SetupDef, so a section has to be matched by its full name and not by
// its beginning.
inline constexpr char SetupDef1[] = "SetupDef1";
inline constexpr char Resolution[] = "Resolution";
inline constexpr char DelayTime[] = "DelayTime";
inline constexpr char ChannelWidth[] = "ChannelWidth";
inline constexpr char Offset[] = "Offset";
inline constexpr char AutoMode[] = "AutoMode";
inline constexpr char PresetTime[] = "PresetTime";

inline constexpr char CANDevices[] = "CANDevices";
// Two digits keep the keys equally long for nodes 1 to 15: node 5 is CAN05, node 15 is CAN15.
inline constexpr char DeviceNamePrefix[] = "CAN";        // + two-digit node
// Shares its first three letters with DeviceNamePrefix, but a digit follows there and a letter
// here, so CAN05 and CANbc05 cannot collide.
inline constexpr char DeviceBroadcastPrefix[] = "CANbc"; // + two-digit node

inline constexpr char Calibration[] = "Calibration";
inline constexpr char CalLeft[] = "CalLeft";
inline constexpr char CalTop[] = "CalTop";
inline constexpr char CalDefP1C[] = "CalDefP1C";
inline constexpr char CalDefP1E[] = "CalDefP1E";
inline constexpr char CalDefP2C[] = "CalDefP2C";
inline constexpr char CalDefP2E[] = "CalDefP2E";
inline constexpr char CalDefChannels[] = "CalDefChannels";
// The number is padded, not cut: device 7 is stored under CalDev07 and device 123 under CalDev123,
// so no two devices share a key.
inline constexpr char DeviceCalibrationPrefix[] = "CalDev"; // + device number, at least two digits

} // namespace morvane::inikey
