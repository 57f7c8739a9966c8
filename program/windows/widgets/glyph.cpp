/*
 * Builds the resource path from the name: "open" gives ":/glyphs/open.xpm".
 */
#include "widgets/glyph.h"

#include <QString>

namespace morvane {

QIcon Glyph(const char* name)
{
    return QIcon(QStringLiteral(":/glyphs/%1.xpm").arg(QLatin1String(name)));
}

} // namespace morvane
