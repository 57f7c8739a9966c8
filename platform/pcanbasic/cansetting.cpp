/*
 * Splits a setting at its first colon, looks up the back end by exact name in Parsers and lets
 * that row's function interpret the rest. The result owns its strings and instruments, so it does
 * not depend on the text that was parsed.
 */
#include "pcanbasic/cansetting.h"

#include <algorithm>
#include <array>

namespace morvane::can {

namespace {

using Argument = std::optional<std::string_view>;

std::optional<CanSetting> socketCan(Argument argument, std::string& error)
{
    if (!argument || argument->empty()) {
        error = "socketcan needs an interface name, as in socketcan:can0";
        return std::nullopt;
    }
    // The backend member already defaults to SocketCan, so only the name is filled in.
    CanSetting setting;
    setting.interfaceName = std::string(*argument);
    return setting;
}

std::optional<CanSetting> simulated(Argument argument, std::string& error)
{
    // A bare "sim" takes the default instruments, while "sim:" carries an argument, though an
    // empty one, and goes to the list parser.
    auto instruments = argument ? sim::parseInstrumentList(*argument, error) : sim::defaultInstruments();
    if (!instruments)
        return std::nullopt;
    CanSetting setting;
    setting.backend = Backend::Simulated;
    setting.instruments = std::move(*instruments);
    return setting;
}

// Ties a name to the function that reads its argument; a further back end needs a row in Parsers
// and a larger array size.
struct BackendParser {
    std::string_view name;
    std::optional<CanSetting> (*parse)(Argument argument, std::string& error);
};

constexpr std::array<BackendParser, 2> Parsers = {{
    {"socketcan", socketCan},
    {"sim", simulated},
}};

} // namespace

std::optional<CanSetting> parseCanSetting(std::string_view value, std::string& error)
{
    if (value.empty())
        value = DefaultCanSetting;
    const auto colon = value.find(':');
    // Without a colon substr takes the whole value: "sim" gives that name and no argument,
    // "socketcan:can0" gives "socketcan" and "can0".
    const std::string_view name = value.substr(0, colon);
    const Argument argument = colon == std::string_view::npos ? Argument() : value.substr(colon + 1);
    const auto found =
        std::find_if(Parsers.begin(), Parsers.end(), [name](const BackendParser& p) { return p.name == name; });
    if (found == Parsers.end()) {
        error = "expected socketcan:IFACE, sim or sim:LIST";
        return std::nullopt;
    }
    return found->parse(argument, error);
}

} // namespace morvane::can
