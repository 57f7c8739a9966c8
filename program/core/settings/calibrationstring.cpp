/*
 * Turns a device calibration into one line of text and back. Parsing works from left to right: the
 * channel count is cut off at the first comma, then each TakePoint call consumes one point from
 * what is left, so the order of the calls decides which point is which. The first part that fails
 * its check ends the parse without a record.
 */
#include "settings/calibrationstring.h"

#include "document/spectrumrecord.h"
#include "settings/inivalues.h"

namespace morvane {

namespace {

constexpr int NumberTextLength = 20;

// A number of the string: cut to its first characters, trimmed; 0 when it is
// not a decimal integer.
int32_t CalibrationNumber(const QString& text)
{
    // The cut comes before the trim, so leading blanks use up some of the 20 characters. An
    // unreadable channel becomes 0 and is refused later by InsideSpectrum, while an unreadable
    // energy stays as 0.
    return ParseDecimalInteger(text.left(NumberTextLength).trimmed()).value_or(0);
}

struct TPoint {
    int32_t Channel = 0;
    int32_t Energy = 0;
};

// Takes "<channel,energy>" and the one separating character after it out of
// rest; whatever stands before the "<" stays.
std::optional<TPoint> TakePoint(QString& rest)
{
    const qsizetype open = rest.indexOf(QLatin1Char('<'));
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    const qsizetype close = rest.indexOf(QLatin1Char('>'));
    // A missing character has index -1, so the two comparisons also catch a missing comma or ">".
    if (open < 0 || comma < open || close < comma) {
        return std::nullopt;
    }
    const TPoint point{CalibrationNumber(rest.mid(open + 1, comma - open - 1)),
                       CalibrationNumber(rest.mid(comma + 1, close - comma - 1))};
    // From "<100,662>,<900,1460>" this removes 8 - 0 + 2 = 10 characters and leaves "<900,1460>".
    // After the last point the count reaches past the end, where QString simply stops.
    rest.remove(open, close - open + 2);
    return point;
}

bool InsideSpectrum(const TPoint& point, int32_t channels)
{
    return point.Channel > 0 && point.Channel < channels;
}

} // namespace

QString FormatDeviceCalibration(const TCalibrationRecord& record)
{
    return QStringLiteral("%1,<%2,%3>,<%4,%5>")
        .arg(record.Channels)
        .arg(record.Point1Channel)
        .arg(record.Point1Energy)
        .arg(record.Point2Channel)
        .arg(record.Point2Energy);
}

std::optional<TCalibrationRecord> ParseDeviceCalibration(const QString& text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return std::nullopt;
    }
    const int32_t channels = CalibrationNumber(text.left(comma));
    QString rest = text.mid(comma + 1);
    if (!IsResolutionChannelCount(channels)) {
        return std::nullopt;
    }
    const auto point1 = TakePoint(rest);
    if (!point1 || !InsideSpectrum(*point1, channels)) {
        return std::nullopt;
    }
    const auto point2 = TakePoint(rest);
    if (!point2 || !InsideSpectrum(*point2, channels) || point1->Channel >= point2->Channel) {
        return std::nullopt;
    }
    TCalibrationRecord record;
    record.Point1Channel = point1->Channel;
    record.Point1Energy = point1->Energy;
    record.Point2Channel = point2->Channel;
    record.Point2Energy = point2->Energy;
    record.Channels = channels;
    return record;
}

} // namespace morvane
