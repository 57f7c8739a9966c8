/*
 * Turns a spectrum window's data into tagged text and stores it. The text is built as one list of
 * lines (head, channel table, closing comment) and joined with CR LF at the very end, so the
 * helpers return lines without line ends. The formatting functions change nothing they are given;
 * WriteTextSpectrumFile alone converts the text to ANSI, hands the bytes to StoreFile and passes
 * its result on.
 */
#include "spectrumfiles/textspectrumfile.h"

#include "spectrumfiles/ansitext.h"
#include "spectrumfiles/filebytes.h"

#include <QStringList>

#include <cmath>
#include <cstdio>

namespace morvane {

namespace {

constexpr double ScientificFrom = 100000.0; // keV, six digits
constexpr int SignificantDigits = 5;
const QString LineEnd = QStringLiteral("\r\n");
const QString Tab = QStringLiteral("\t");

QString TagLine(const char* tag, const QString& value)
{
    return QLatin1String(tag) + Tab + value;
}

QString TagLine(const char* tag, int64_t value)
{
    return TagLine(tag, QString::number(value));
}

// "1.2346E5": the mantissa without trailing zeros, the exponent without padding.
QString ScientificEnergy(double keV)
{
    char text[32];
    // Four decimals make five significant digits: 123456 prints as "1.2346e+05", is split at the
    // "e", and toInt turns "+05" into 5.
    std::snprintf(text, sizeof text, "%.*e", SignificantDigits - 1, keV);
    const QStringList parts = QString::fromLatin1(text).split(QLatin1Char('e'));
    QString mantissa = parts[0];
    if (mantissa.contains(QLatin1Char('.'))) {
        // 100000 arrives as "1.0000" and shrinks to "1."; the point then goes too, which leaves
        // "1E5".
        while (mantissa.endsWith(QLatin1Char('0'))) {
            mantissa.chop(1);
        }
        if (mantissa.endsWith(QLatin1Char('.'))) {
            mantissa.chop(1);
        }
    }
    return mantissa + QLatin1Char('E') + QString::number(parts[1].toInt());
}

QString StartText(const TDeviceState& state)
{
    // The numbers are not padded with zeros: five past nine and seven seconds is "9:5:7".
    return QStringLiteral("%1/%2/%3.- %4:%5:%6")
        .arg(state.StartYear)
        .arg(state.StartMonth)
        .arg(state.StartDay)
        .arg(state.StartHour)
        .arg(state.StartMinute)
        .arg(state.StartSecond);
}

QStringList HeadLines(const TSpectrumWindowData& window)
{
    const TDeviceDescription& description = window.DeviceDescription;
    // The order here is the order in the file. SAVE gets an empty value, so its line is the tag
    // and a TAB.
    return {TagLine("ADR", window.Tag),
            TagLine("GROUP", description.Group),
            TagLine("TYPE", description.DeviceType),
            TagLine("NUMBER", description.SerialNumber),
            TagLine("START", StartText(window.DeviceState)),
            TagLine("SAVE", QString()),
            TagLine("E_min", FormatTextEnergy(window.CalibrationRecord.EnergyFirst)),
            TagLine("E_max", FormatTextEnergy(window.CalibrationRecord.EnergyLast)),
            TagLine("SAMPLE", window.DeviceState.RecordingTime),
            TagLine("SIZE", window.SpectrumRecord.ChannelCount),
            QString(),
            QStringLiteral("CHANNEL\tCOUNTS"),
            QString()};
}

QStringList ChannelLines(const TSpectrumRecord& spectrum)
{
    const auto counts = HeldCounts(spectrum);
    if (counts.empty()) {
        return {QStringLiteral("0\t0")};
    }
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(counts.size()));
    for (size_t i = 0; i < counts.size(); ++i) {
        // Index 0 holds channel 1, so the number written is one above the index.
        lines.append(QString::number(i + 1) + Tab + QString::number(counts[i]));
    }
    return lines;
}

} // namespace

QString FormatTextEnergy(float keV)
{
    const double value = keV;
    // NaN and the infinities must be sorted out before the cast at the end, which is undefined for
    // them.
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    }
    const double rounded = std::round(value);
    // The rounded value decides, so 99999.6 becomes 100000 and is written as "1E5", not with six
    // digits.
    if (std::fabs(rounded) >= ScientificFrom) {
        return ScientificEnergy(value);
    }
    // Below 100000 the cast cannot overflow, and it turns the -0 that -0.3 rounds to into a plain
    // 0.
    return QString::number(static_cast<int32_t>(rounded));
}

QString FormatTextSpectrumFile(const TSpectrumWindowData& window)
{
    const QString comment = window.Comment.isEmpty() ? NoCommentText : window.Comment;
    const QStringList lines =
        HeadLines(window) + ChannelLines(window.SpectrumRecord) + QStringList{QString(), TagLine("INFO", comment)};
    // join puts line ends only between the lines, so the last one needs its own.
    return lines.join(LineEnd) + LineEnd;
}

TFileResult WriteTextSpectrumFile(const TSpectrumWindowData& window, const QString& fileName)
{
    return StoreFile(fileName, ToAnsi(FormatTextSpectrumFile(window)));
}

} // namespace morvane
