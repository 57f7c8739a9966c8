// The status texts the connector builds for the operator from the library's
// texts in the language selected at that moment.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace morvane {

class TLanguageManager;

// Upper-case hexadecimal, at least four digits.
std::u16string Hex(uint32_t value);
// What a failed adapter init is reported as, by its library result code.
std::u16string InitFailureText(const TLanguageManager& language, uint32_t initResult);
// A bus that stayed bad, with the time waited as hours:minutes:seconds:milliseconds.
std::u16string BusErrorText(const TLanguageManager& language, uint32_t busStatus,
                            std::chrono::steady_clock::duration waited);

} // namespace morvane
