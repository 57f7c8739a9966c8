// The settings file's character sets. This layer's names and values are
// UTF-8. A file holds its lines in UTF-8, in the Windows code page (a file
// brought over from a Windows installation holds its names and identity lines
// in Windows-1252, the code page of the spectrum files), or in UTF-16, as a
// file that a Windows editor saved as Unicode does (fileencoding.h).
#pragma once

#include <string>
#include <string_view>

namespace morvane::profile {

// Well-formed UTF-8 throughout: no stray or missing continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text);

// Each byte as its Windows-1252 character, in UTF-8. The five bytes the code
// page leaves undefined become the control characters of the same number, as
// Windows reads them.
std::string Utf8FromWindows1252(std::string_view text);

// A line of a settings file in UTF-8: as it is when it is UTF-8, else read
// as Windows-1252, so that nothing is lost.
std::string LineText(std::string_view line);

// 16-bit units in UTF-8. A surrogate that is not half of a pair has no UTF-8
// form: it becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view units);

// UTF-8 in 16-bit units; each byte that is not part of a well-formed sequence
// becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);

} // namespace morvane::profile
