/*
 * Checks a requested setup against the limits of the instrument's kind and packs it into the
 * configuration byte. The kind is read from the instrument's current configuration, not from the
 * request, and selects the widths, delays and offset rule that apply. Width and delay are each
 * turned into shifted bits or nothing, so an unsupported value rejects the whole setup.
 */
#include "devices/setupencode.h"

#include "devices/spectrumlayout.h"
#include "wire/wireformat.h"

#include <span>

namespace morvane {

namespace {

struct TWidthCode {
    uint8_t ChannelWidth;
    uint8_t Code;
};

// The narrow kind counts in 8 or 16 bits into a window of limited size; the
// wide kind counts in 32 bits and always sends the whole spectrum.
struct TKindRules {
    std::span<const TWidthCode> Widths;
    uint8_t LastDelayCode;
    bool WindowAtOffset;
};

constexpr TWidthCode NarrowWidths[] = {{8, wire::WidthCode8}, {16, wire::WidthCode16}};
constexpr TWidthCode WideWidths[] = {{32, wire::WidthCode32}};
// The delay codes run from 1 to 2 for the narrow kind and from 1 to 4 for the wide kind.
constexpr TKindRules NarrowKind{NarrowWidths, 2, true};
constexpr TKindRules WideKind{WideWidths, 4, false};

constexpr uint8_t FirstDelayCode = 1;

const TKindRules& KindOf(uint8_t config)
{
    return (config & wire::ConfigWideKindBit) != 0 ? WideKind : NarrowKind;
}

std::optional<uint8_t> WidthBits(const TKindRules& kind, uint8_t channelWidth)
{
    for (const TWidthCode& width : kind.Widths) {
        if (width.ChannelWidth == channelWidth) {
            return static_cast<uint8_t>(width.Code << wire::ConfigWidthShift);
        }
    }
    return std::nullopt;
}

std::optional<uint8_t> DelayBits(const TKindRules& kind, uint8_t delayCode)
{
    if (delayCode < FirstDelayCode || delayCode > kind.LastDelayCode) {
        return std::nullopt;
    }
    // Delay code 1 is sent as 0 and code 3 as 2.
    return static_cast<uint8_t>((delayCode - FirstDelayCode) << wire::ConfigDelayShift);
}

bool OffsetFits(const TDeviceSetup& setup)
{
    const TSpectrumLayout layout = LayoutOf(setup.Resolution, setup.ChannelWidth);
    // At resolution 12 and width 8 there are 4096 channels and a window of 800, so the offset may
    // be at most 3296. When the window covers the whole spectrum, the offset is not checked.
    return !layout.Partial || setup.Offset <= layout.Channels - layout.Window;
}

} // namespace

std::optional<uint8_t> BuildDeviceConfig(uint8_t currentConfig, TDeviceSetup& setup)
{
    const TKindRules& kind = KindOf(currentConfig);
    const std::optional<uint8_t> width = WidthBits(kind, setup.ChannelWidth);
    const std::optional<uint8_t> delay = DelayBits(kind, setup.DelayTime);
    // Has to precede the offset check: an invalid resolution yields an empty layout, which is not
    // partial and would pass there.
    if (setup.Resolution < FirstResolution || setup.Resolution > LastResolution || !width || !delay) {
        return std::nullopt;
    }
    if (!kind.WindowAtOffset) {
        setup.Offset = 0;
    } else if (!OffsetFits(setup)) {
        return std::nullopt;
    }
    // The resolution is at most 12 here, so it stays within the low four bits.
    return static_cast<uint8_t>(setup.Resolution | *width | *delay);
}

std::array<uint8_t, 3> PresetBytes(uint32_t seconds)
{
    // 3600 seconds become 0, 14, 16. Bits above the 24th are dropped, so 16777216 would be sent as
    // 0.
    return {static_cast<uint8_t>(seconds >> 16), static_cast<uint8_t>(seconds >> 8), static_cast<uint8_t>(seconds)};
}

} // namespace morvane
