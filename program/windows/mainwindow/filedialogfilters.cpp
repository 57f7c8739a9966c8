/*
 * Cuts filter entries at their bars and puts the parts together again as Qt name filters. The way
 * back does not parse what Qt returns: FilterIndexOf builds each form an entry can take with the
 * same functions and compares, so a change to a form carries over to the lookup.
 */
#include "mainwindow/filedialogfilters.h"

#include <QRegularExpression>

namespace morvane {

namespace {

const QString AnyFile = QStringLiteral("*.*");
const QString EveryName = QStringLiteral("*");
const QChar Bar = QLatin1Char('|');
const QChar PatternSeparator = QLatin1Char(';');

QString Pattern(const QString& entry)
{
    // Empty for an entry without a bar.
    return entry.section(Bar, 1, 1);
}

QString WithPattern(const QString& entry, const QString& pattern)
{
    return FilterCaption(entry) + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

} // namespace

QString FilterCaption(const QString& entry)
{
    return entry.section(Bar, 0, 0);
}

QStringList FilterPatterns(const QString& entry)
{
    QStringList patterns;
    for (const QString& pattern : Pattern(entry).split(PatternSeparator, Qt::SkipEmptyParts)) {
        patterns.append(pattern == AnyFile ? EveryName : pattern);
    }
    return patterns;
}

QString WithFilterPatterns(const QString& entry, const QStringList& patterns)
{
    // The closing bar is kept only where the entry had one.
    const bool closed = entry.endsWith(Bar);
    return FilterCaption(entry) + Bar + patterns.join(PatternSeparator) + (closed ? QString(Bar) : QString());
}

QString QtNameFilter(const QString& entry)
{
    return WithPattern(entry, FilterPatterns(entry).join(QLatin1Char(' ')));
}

QString QtNameFilterOfAll(const QString& entry)
{
    return WithPattern(entry, EveryName);
}

int32_t FilterIndexOf(const QStringList& entries, const QString& selected)
{
    const QString wanted = selected.simplified();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        for (const QString& form : {FilterCaption(entry), QtNameFilter(entry), QtNameFilterOfAll(entry)}) {
            // Blanks are simplified on both sides. Of two entries with the same caption the first
            // wins.
            if (wanted == form.simplified()) {
                return static_cast<int32_t>(i + 1);
            }
        }
    }
    return 0;
}

QString FilterExtension(const QString& entry)
{
    // Several patterns or "*.*" do not match, because neither ";" nor "*" is a word character; the
    // capture is then empty.
    static const QRegularExpression singleExtension(QStringLiteral("^\\*\\.(\\w+)$"));
    return singleExtension.match(Pattern(entry)).captured(1);
}

} // namespace morvane
