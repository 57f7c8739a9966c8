// Texts the library hands out live in its own buffers until its next call:
// the windows copy them at once.
#pragma once

#include <QString>

namespace morvane {

inline QString LibraryText(const char16_t* text)
{
    return text != nullptr ? QString::fromUtf16(text) : QString();
}

} // namespace morvane
