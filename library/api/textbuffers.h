// The two static buffers through which the exports return their texts as
// zero-terminated UTF-16. A text stays valid until the next call that uses the
// same buffer; a text longer than its buffer is cut to fit.
#pragma once

#include <cstddef>
#include <string_view>

namespace morvane {

constexpr std::size_t SharedTextUnits = 46; // the longest text, the about text of 45 units, and its terminator
constexpr std::size_t VersionTextUnits = 256;

// Buffer A: every text export but the adapter's version text.
const char16_t* ReturnText(std::u16string_view text);
// Buffer B: the adapter's version text alone.
const char16_t* ReturnVersionText(std::u16string_view text);

} // namespace morvane
