// Library information, language and the names of device groups and types.
#include "MorvaneAPI32.h"

#include "api/libraryowner.h"
#include "api/textbuffers.h"
#include "wire/wireformat.h"

#include <array>
#include <string>
#include <string_view>

using namespace morvane;

namespace {

// Texts are put together from the constants here or taken from the library's Language object, then
// returned through ReturnText. Unknown groups and device types get their text from that same
// object, on which MorvaneDLLSelectLanguage acts.
constexpr std::u16string_view LibraryVersion = u"2.0.1.015";
constexpr std::u16string_view FullNamePrefix = u"MORVANE API32 DLL.- ";
constexpr std::u16string_view ReleaseDateSuffix = u".- 27.01.2016";
constexpr std::u16string_view AboutText = u"Morvane 73xx device access library for Linux";
// Strictly less, which leaves a unit for the terminating zero.
static_assert(AboutText.size() < SharedTextUnits);

constexpr std::u16string_view SeriesGroupName = u"MORVANE 73xx-Serie";
// The device type is the index, so the order matters: type 4 is MORVANE 7321-1.
constexpr std::array<std::u16string_view, 6> DeviceNames = {
    u"MORVANE 7311-0", u"MORVANE 7321-0", u"MORVANE 7331-0", u"MORVANE 7311-1", u"MORVANE 7321-1", u"MORVANE 7331-1",
};

constexpr int32_t NoLanguage = -1;

} // namespace

const char16_t* MorvaneDLLFullName()
{
    // The joined string lives only until this statement ends, so the pointer returned must not
    // point into it.
    return ReturnText(std::u16string(FullNamePrefix) + std::u16string(LibraryVersion) +
                      std::u16string(ReleaseDateSuffix));
}

const char16_t* MorvaneDLLVersion()
{
    return ReturnText(LibraryVersion);
}

const char16_t* MorvaneDLLAbout()
{
    return ReturnText(AboutText);
}

int32_t MorvaneDLLSelectLanguage(const uint8_t* language)
{
    if (language == nullptr) {
        return NoLanguage;
    }
    const uint8_t chosen = *language;
    Library().Language.SelectLanguage(chosen);
    // Returns the number asked for, 0 to 255, which can't be mistaken for the -1 of a null
    // pointer.
    return chosen;
}

const char16_t* MorvaneGetGroupName(uint16_t group)
{
    return ReturnText(group == wire::SeriesGroup ? SeriesGroupName : Library().Language.TextUnknownGroup);
}

const char16_t* MorvaneGetDeviceName(uint16_t deviceType)
{
    // The bound is tested before indexing; 255, a type never read, gets the unknown text.
    return ReturnText(deviceType < DeviceNames.size() ? DeviceNames[deviceType]
                                                      : std::u16string_view(Library().Language.TextUnknownDevice));
}
