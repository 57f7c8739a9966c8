// Every window captions itself in the language byte of the settings: 0
// German, 2 French, any other value English. The two-language windows take
// German for 0 and English for every other value.
#pragma once

#include "settings/language.h"

#include <cstdint>

namespace morvane {

template <typename T>
const T& ByLanguage(uint8_t language, const T& german, const T& english, const T& french)
{
    switch (language) {
    case LanguageGerman:
        return german;
    case LanguageFrench:
        return french;
    default:
        return english;
    }
}

template <typename T>
const T& ByLanguage(uint8_t language, const T& german, const T& english)
{
    return language == LanguageGerman ? german : english;
}

} // namespace morvane
