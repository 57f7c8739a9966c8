// CAN result codes as the program shows them: upper-case hexadecimal of at
// least four digits followed by "H" (32 shows as 0020H, -1 as FFFFFFFFH).
#pragma once

#include <QString>

#include <cstdint>

namespace morvane {

QString FormatHexCode(uint32_t code);

} // namespace morvane
