/*
 * Renders one moment as the two texts in the system state: the date in a fixed pattern, the time
 * in the locale's long pattern without its zone.
 */
#include "startup/datestrings.h"

namespace morvane {

namespace {

const QString DateFormat = QStringLiteral("dd.MM.yyyy");
constexpr QChar TimeZoneField = QLatin1Char('t');
constexpr QChar Quote = QLatin1Char('\'');

// The format with every time-zone letter outside quoted text taken out.
QString WithoutTimeZone(const QString& format)
{
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        // A "t" between quotes is literal text and stays. "HH:mm:ss t" leaves a space at the end,
        // which simplified() removes.
        quoted = c == Quote ? !quoted : quoted;
        if (quoted || c != TimeZoneField) {
            kept += c;
        }
    }
    return kept.simplified();
}

} // namespace

void UpdateDateStrings(TSystemState& state)
{
    SetDateStrings(state, QDateTime::currentDateTime(), QLocale());
}

void SetDateStrings(TSystemState& state, const QDateTime& moment, const QLocale& locale)
{
    state.DateString = moment.date().toString(DateFormat).left(DateTextLength);
    const QString timeFormat = WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    state.TimeString = locale.toString(moment.time(), timeFormat).left(DateTextLength);
}

} // namespace morvane
