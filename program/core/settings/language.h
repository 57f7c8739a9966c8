// The language byte of the settings, which the library is handed as well.
#pragma once

#include <cstdint>

namespace morvane {

constexpr uint8_t LanguageGerman = 0;
constexpr uint8_t LanguageEnglish = 1; // and every value above 2
constexpr uint8_t LanguageFrench = 2;

} // namespace morvane
