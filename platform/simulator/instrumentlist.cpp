// The instrument list of MORVANE_CAN=sim:LIST and the models it names.
#include "simulator/virtualbus.h"

#include "wire/wireformat.h"

#include <algorithm>
#include <charconv>

namespace morvane::sim {

namespace {

// The position is the device type, which decides whether Instrument treats the model as wide, so
// the order matters. parseItem's error text repeats these names.
constexpr std::array<std::string_view, 6> Models = {"7311-0", "7321-0", "7331-0", "7311-1", "7321-1", "7331-1"};

// Every fifth node holds Am-241, the other odd nodes Cs-137, the even ones Co-60.
constexpr std::array<Source, wire::LastNode + 1> SourceByNode = {
    Source::Cs137, Source::Cs137, Source::Co60, Source::Cs137, Source::Co60,  Source::Am241,
    Source::Co60,  Source::Cs137, Source::Co60, Source::Cs137, Source::Am241, Source::Cs137,
    Source::Co60,  Source::Cs137, Source::Co60, Source::Am241};

constexpr uint32_t MaxSerialNumber = 0xFFFF;

// Accepts decimal digits only, with first and last included. Signs, spaces and empty text fail,
// and so does a value too large for 32 bits.
std::optional<uint32_t> number(std::string_view text, uint32_t first, uint32_t last)
{
    uint32_t value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Conversion stops at the first character that is not a digit, so comparing the end rejects
    // "5x", which would otherwise pass as 5.
    if (text.empty() || fault != std::errc() || end != text.data() + text.size() || value < first || value > last)
        return std::nullopt;
    return value;
}

std::optional<uint8_t> modelIndex(std::string_view model)
{
    const auto found = std::find(Models.begin(), Models.end(), model);
    if (found == Models.end())
        return std::nullopt;
    return static_cast<uint8_t>(found - Models.begin());
}

// Parses one item: "5=7331-1/1234" gives node 5, device type 5, serial number 1234 and, by its
// node, an Am-241 source. Whenever it returns nothing it sets error, which parseInstrumentList
// relies on.
std::optional<InstrumentConfig> parseItem(std::string_view item, std::string& error)
{
    const auto equals = item.find('=');
    // The search starts at the equals sign, so an earlier slash does not count. Without an equals
    // sign it starts past the end and finds nothing.
    const auto slash = item.find('/', equals);
    if (equals == std::string_view::npos || slash == std::string_view::npos) {
        error = "expected NODE=MODEL/SERIAL";
        return std::nullopt;
    }
    const auto node = number(item.substr(0, equals), wire::FirstNode, wire::LastNode);
    const auto model = modelIndex(item.substr(equals + 1, slash - equals - 1));
    const auto serial = number(item.substr(slash + 1), 0, MaxSerialNumber);
    // Only the first wrong part is reported, in the order node, model, serial number.
    if (!node)
        error = "the node must be a number from 1 to 15";
    else if (!model)
        error = "the model must be one of 7311-0, 7321-0, 7331-0, 7311-1, 7321-1, 7331-1";
    else if (!serial)
        error = "the serial number must be a number from 0 to 65535";
    if (!node || !model || !serial)
        return std::nullopt;
    InstrumentConfig config;
    config.node = static_cast<uint8_t>(*node);
    config.deviceType = *model;
    config.serialNumber = static_cast<uint16_t>(*serial);
    config.source = SourceByNode[config.node];
    // Seeding with the serial number lets the list alone fix the random sequence.
    config.seed = *serial;
    return config;
}

bool holdsNode(const std::vector<InstrumentConfig>& instruments, uint8_t node)
{
    return std::any_of(instruments.begin(), instruments.end(),
                       [node](const InstrumentConfig& i) { return i.node == node; });
}

} // namespace

// An unknown device type gives an empty name.
std::string_view modelName(uint8_t deviceType)
{
    return deviceType < Models.size() ? Models[deviceType] : std::string_view();
}

// Stops at the first bad item and returns no partial list; error is written only then. An empty
// list or a trailing comma fails too, because each leaves an empty item to parse.
std::optional<std::vector<InstrumentConfig>> parseInstrumentList(std::string_view list, std::string& error)
{
    std::vector<InstrumentConfig> instruments;
    while (true) {
        const auto comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        std::string itemError;
        const auto config = parseItem(item, itemError);
        if (config && holdsNode(instruments, config->node))
            itemError = "the node is named twice";
        // An empty itemError means that config holds a value, so it can be dereferenced below.
        if (!itemError.empty()) {
            error = "item \"" + std::string(item) + "\": " + itemError;
            return std::nullopt;
        }
        instruments.push_back(*config);
        if (comma == std::string_view::npos)
            return instruments;
        list.remove_prefix(comma + 1);
    }
}

std::vector<InstrumentConfig> defaultInstruments()
{
    std::string error;
    // DefaultInstrumentList must itself parse, as the result is used without looking at error.
    return *parseInstrumentList(DefaultInstrumentList, error);
}

} // namespace morvane::sim
