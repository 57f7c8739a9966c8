/*
 * Reads the channel counts of a text export into a spectrum record. The file name's extension
 * selects a layout of head and closing lines; CollectLines feeds the device piece by piece to
 * TExportLines, and DecodeTextExport then parses the data lines between head and tail. The record
 * is changed only when every data line has parsed. ReadTextSpectrumFile is the entry that reports
 * a failure to the operator, while ReadTextExport works on an already opened device and just
 * returns the reason.
 */
#include "spectrumfiles/textexportfile.h"

#include "settings/inivalues.h"
#include "spectrumfiles/exportlines.h"
#include "spectrumfiles/filebytes.h"
#include "startup/programcontext.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace morvane {

namespace {

// The most characters after the TAB that are read as the count; the rest of the line is ignored.
constexpr int CountTextLength = 12;
constexpr int32_t LargestStartChannel = 65535;
const QString StartChannelError = QStringLiteral("the first channel %1 lies outside 0 to %2");

struct TExportKind {
    const char* Extension;
    TTextExportLayout Layout;
};

constexpr std::array<TExportKind, 2> ExportKinds = {{
    {"MVC", {2, 0}},
    {"ASC", {13, 4}},
}};

// Without blanks and control characters at both ends.
QString Trimmed(const QString& text)
{
    // Keeps what lies above U+0020, so a no-break space (U+00A0) is not trimmed.
    const auto kept = [](QChar c) { return c.unicode() > u' '; };
    const auto first = std::find_if(text.begin(), text.end(), kept);
    const auto last = std::find_if(text.rbegin(), text.rend(), kept).base();
    // In a text of blanks only, first reaches the end and last the beginning, which gives an empty
    // string instead of a negative length.
    return first < last ? QString(first, last - first) : QString();
}

QString LineError(qsizetype lineNumber, const QString& what)
{
    return QStringLiteral("Line %1: %2").arg(lineNumber).arg(what);
}

QString TooLarge(const QString& fileName)
{
    return QStringLiteral("The file \"%1\" is too large for a spectrum").arg(fileName);
}

// Sets error only on failure, so one string can serve a whole series of calls.
std::optional<int32_t> Integer(const QString& field, qsizetype lineNumber, QString& error)
{
    const QString text = Trimmed(field);
    const auto value = ParseDecimalInteger(text);
    if (!value) {
        error = LineError(lineNumber, QStringLiteral("\"%1\" is not a valid integer value").arg(text));
    }
    return value;
}

// One data line's count into count; its channel number when both parse.
std::optional<int32_t> DecodeDataLine(const QString& line, qsizetype lineNumber, int32_t& count, QString& error)
{
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
        error = LineError(lineNumber, QStringLiteral("no TAB between channel and count"));
        return std::nullopt;
    }
    const auto channel = Integer(line.left(tab), lineNumber, error);
    // The count is not parsed after a bad channel, so error keeps telling of the first bad field.
    const auto value = channel ? Integer(line.mid(tab + 1, CountTextLength), lineNumber, error) : std::nullopt;
    if (!value) {
        return std::nullopt;
    }
    count = *value;
    return channel;
}

// The head and the data lines that are read; the lines after them are only counted.
qsizetype KeptLines(const TTextExportLayout& layout)
{
    // Closing lines need no room here, because DecodeTextExport uses only their number, taken from
    // Count().
    return layout.HeadLines + MaxChannels;
}

TFileResult DecodeTextExport(const TExportLines& lines, const TTextExportLayout& layout, TSpectrumRecord& spectrum)
{
    // A file no longer than its head is taken whole.
    const qsizetype head = lines.Count() > layout.HeadLines ? layout.HeadLines : 0;
    // With 13 head and 4 closing lines, 1041 lines leave 1041 - 13 - 4 = 1024 channels. A file of
    // 13 lines counts as having no head and leaves 9, and one of 15 lines gives -2 and fails.
    const qsizetype available = lines.Count() - head - layout.TailLines;
    if (available < 0) {
        return TFileResult::Failed(QStringLiteral("The file ends before its %1 closing lines").arg(layout.TailLines));
    }
    // Work goes on in a copy, so a bad line leaves the caller's spectrum as it was. Fields not
    // read here, and counts beyond the new ChannelCount, keep their old values.
    TSpectrumRecord read = spectrum;
    read.ChannelCount = static_cast<uint16_t>(std::min<qsizetype>(available, MaxChannels));
    QString error;
    for (qsizetype i = 0; i < read.ChannelCount; ++i) {
        const qsizetype lineNumber = head + i + 1;
        // The index stays within the kept lines: head is at most HeadLines and i is below
        // MaxChannels, the two parts of KeptLines.
        const auto channel = DecodeDataLine(lines.Kept()[head + i], lineNumber, read.Counts[i], error);
        if (!channel) {
            return TFileResult::Failed(error);
        }
        // Only the first channel number is used, and it must fit the 16 bits of StartChannel.
        // Later ones must parse as integers, but their values are not compared with their
        // position.
        if (i == 0 && (*channel < 0 || *channel > LargestStartChannel)) {
            return TFileResult::Failed(LineError(lineNumber, StartChannelError.arg(*channel).arg(LargestStartChannel)));
        }
        read.StartChannel = i == 0 ? static_cast<uint16_t>(*channel) : read.StartChannel;
    }
    spectrum = read;
    return TFileResult::Done();
}

// Every line of device into lines, which keep those that are read.
TFileResult CollectLines(QIODevice& device, const QString& fileName, TExportLines& lines)
{
    QByteArray piece(ReadPieceSize, '\0');
    qint64 total = 0;
    while (true) {
        const qint64 got = device.read(piece.data(), piece.size());
        if (got < 0) {
            return TFileResult::Failed(ReadFailure(fileName, device));
        }
        if (got == 0) {
            break;
        }
        total += got;
        // Counted while reading as well, since a device need not know its size and a file can grow
        // after its size was asked.
        if (total > MaxTextExportSize) {
            return TFileResult::Failed(TooLarge(fileName));
        }
        lines.Add(QByteArrayView(piece.constData(), got));
    }
    // Must come before the lines are counted, or a last line without a line end would be missing.
    lines.Finish();
    return TFileResult::Done();
}

TFileResult ReadTextExportFile(const QString& fileName, TSpectrumRecord& spectrum)
{
    QFile file;
    if (const TFileResult opened = OpenRegularFile(fileName, file); !opened.IsDone()) {
        return opened;
    }
    // An extension without a layout is no failure: the file has been opened, but spectrum stays
    // unchanged and the result is Done.
    const auto layout = TextExportLayoutOf(fileName);
    if (!layout) {
        return TFileResult::Done();
    }
    if (file.size() > MaxTextExportSize) {
        return TFileResult::Failed(TooLarge(fileName));
    }
    return ReadTextExport(file, fileName, *layout, spectrum);
}

} // namespace

QStringList TextExportPatterns()
{
    QStringList patterns;
    for (const TExportKind& kind : ExportKinds) {
        patterns.append(QStringLiteral("*.") + QLatin1String(kind.Extension));
    }
    return patterns;
}

std::optional<TTextExportLayout> TextExportLayoutOf(const QString& fileName)
{
    // Only the part after the last dot counts, in any letter case: "run.2.asc" gives "ASC".
    const QString extension = QFileInfo(fileName).suffix().toUpper();
    for (const TExportKind& kind : ExportKinds) {
        if (extension == QLatin1String(kind.Extension)) {
            return kind.Layout;
        }
    }
    return std::nullopt;
}

TFileResult ReadTextExport(QIODevice& device, const QString& fileName, const TTextExportLayout& layout,
                           TSpectrumRecord& spectrum)
{
    TExportLines lines(KeptLines(layout));
    if (const TFileResult collected = CollectLines(device, fileName, lines); !collected.IsDone()) {
        return collected;
    }
    const TFileResult decoded = DecodeTextExport(lines, layout, spectrum);
    if (!decoded.IsDone()) {
        // Decoding errors name just the line, so the file is added here; the reasons from
        // CollectLines already name it and are returned as they are.
        return TFileResult::Failed(QStringLiteral("File \"%1\": %2").arg(fileName, decoded.Reason()));
    }
    return decoded;
}

int32_t ReadTextSpectrumFile(TProgramContext& context, TSpectrumRecord& spectrum)
{
    const TFileResult read = ReadTextExportFile(context.System.CurrentFileName, spectrum);
    if (!read.IsDone()) {
        context.Dialogs.ShowErrorReport(read.Reason());
        return TextExportNotRead;
    }
    return 0;
}

} // namespace morvane
