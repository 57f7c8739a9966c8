// The back end that MORVANE_CAN chooses.
#pragma once

#include "simulator/virtualbus.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::can {

constexpr const char* CanSettingVariable = "MORVANE_CAN";
constexpr std::string_view DefaultCanSetting = "socketcan:can0";

enum class Backend { SocketCan, Simulated };

struct CanSetting {
    Backend backend = Backend::SocketCan;
    std::string interfaceName;                      // SocketCan
    std::vector<sim::InstrumentConfig> instruments; // Simulated
};

// "socketcan:IFACE", "sim" or "sim:LIST"; an empty value is the default. On a
// malformed value the result is empty and error says what is wrong.
std::optional<CanSetting> parseCanSetting(std::string_view value, std::string& error);

} // namespace morvane::can
