/*
 * Splits "name|pattern|" entries at the bar to build Qt's filter text, to find the entry behind a
 * selected filter and to read a pattern's single extension.
 */
#include "filedialogfilters.h"

#include <QRegularExpression>

namespace morvane {

namespace {

const QString AnyFile = QStringLiteral("*.*");

QString Name(const QString& entry)
{
    return entry.section(QLatin1Char('|'), 0, 0);
}

QString Pattern(const QString& entry)
{
    return entry.section(QLatin1Char('|'), 1, 1);
}

} // namespace

QString QtNameFilter(const QString& entry)
{
    const QString pattern = Pattern(entry);
    return Name(entry) + QStringLiteral(" (") + (pattern == AnyFile ? QStringLiteral("*") : pattern) +
           QLatin1Char(')');
}

int32_t FilterIndexOf(const QStringList& entries, const QString& selected)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        // The entry's blanks are simplified before comparing, as the dialog does for display. With
        // duplicate names the first entry wins.
        if (selected == Name(entry).simplified() || selected == QtNameFilter(entry).simplified()) {
            return static_cast<int32_t>(i + 1);
        }
    }
    return 0;
}

QString FilterExtension(const QString& entry)
{
    // The anchors and \w+ reject "*.*" and lists such as "*.txt;*.csv"; captured(1) is then empty.
    static const QRegularExpression singleExtension(QStringLiteral("^\\*\\.(\\w+)$"));
    return singleExtension.match(Pattern(entry)).captured(1);
}

} // namespace morvane
