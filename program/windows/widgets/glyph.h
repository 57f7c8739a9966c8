// The program's own button glyphs, from its resources.
#pragma once

#include <QIcon>

namespace morvane {

// name: the glyph's file name without extension, e.g. "open".
QIcon Glyph(const char* name);

} // namespace morvane
