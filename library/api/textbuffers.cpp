/*
 * Copies each text into static storage through one template that takes the cut from the array's
 * own size.
 */
#include "api/textbuffers.h"

#include <algorithm>
#include <array>

namespace morvane {

namespace {

std::array<char16_t, SharedTextUnits> sharedText{};
std::array<char16_t, VersionTextUnits> versionText{};

template <std::size_t Units>
const char16_t* Place(std::array<char16_t, Units>& buffer, std::u16string_view text)
{
    // One unit is held back for the terminator: a text of 50 units in the 46-unit buffer is cut to
    // 45, and the zero lands at index 45.
    const std::size_t length = std::min(text.size(), Units - 1);
    std::copy_n(text.begin(), length, buffer.begin());
    buffer[length] = u'\0';
    return buffer.data();
}

} // namespace

const char16_t* ReturnText(std::u16string_view text)
{
    return Place(sharedText, text);
}

const char16_t* ReturnVersionText(std::u16string_view text)
{
    return Place(versionText, text);
}

} // namespace morvane
