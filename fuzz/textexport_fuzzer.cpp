// The text-export reader on any bytes, as ".MVC" or ".ASC" by the first byte.
// Handed over in pieces of any size, the text splits into the same lines as
// when it is split whole; the reader takes those lines or fails, and a
// failure leaves the spectrum as it was.
#include "fuzzcheck.h"
#include "spectrumfiles/ansitext.h"
#include "spectrumfiles/exportlines.h"
#include "spectrumfiles/textexportfile.h"

#include <QBuffer>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace morvane;
using fuzz::Check;

namespace {

constexpr int32_t Untouched = 0x5A5A5A5A;

// The lines of the whole text, decoded at once as the reader decodes its
// pieces and split another way: every CR LF and every CR made an LF, split
// at each LF, without the empty piece after a last line end.
QStringList WholeTextLines(QByteArrayView bytes)
{
    QStringDecoder decoder = TextFileDecoder(bytes);
    QString text = decoder.decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.back().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

void CheckLinesInPieces(QByteArrayView bytes, qsizetype pieceSize, const QStringList& whole)
{
    constexpr qsizetype Keep = 20;
    TExportLines lines(Keep);
    for (qsizetype i = 0; i < bytes.size(); i += pieceSize) {
        lines.Add(bytes.sliced(i, std::min(pieceSize, bytes.size() - i)));
    }
    lines.Finish();
    Check(lines.Count() == whole.size(), "as many lines in pieces as whole");
    Check(lines.Kept() == whole.first(std::min(Keep, whole.size())), "the same first lines in pieces as whole");
}

TSpectrumRecord UntouchedSpectrum()
{
    TSpectrumRecord spectrum;
    spectrum.ChannelCount = 7;
    spectrum.StartChannel = 7;
    std::fill(std::begin(spectrum.Counts), std::end(spectrum.Counts), Untouched);
    return spectrum;
}

void CheckRead(QByteArrayView bytes, const TTextExportLayout& layout, qsizetype lineCount)
{
    QByteArray content = bytes.toByteArray();
    QBuffer device(&content);
    device.open(QIODevice::ReadOnly);
    const TSpectrumRecord before = UntouchedSpectrum();
    TSpectrumRecord spectrum = before;
    const TFileResult read = ReadTextExport(device, QStringLiteral("fuzz"), layout, spectrum);
    if (!read.IsDone()) {
        Check(std::memcmp(&spectrum, &before, sizeof spectrum) == 0, "a failed read leaves the spectrum");
        return;
    }
    const qsizetype head = lineCount > layout.HeadLines ? layout.HeadLines : 0;
    Check(spectrum.ChannelCount == std::min<qsizetype>(lineCount - head - layout.TailLines, MaxChannels),
          "the data lines counted");
    Check(std::all_of(spectrum.Counts + spectrum.ChannelCount, std::end(spectrum.Counts),
                      [](int32_t count) { return count == Untouched; }),
          "no count past the data lines");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    const TTextExportLayout layout = data[0] % 2 == 0 ? TTextExportLayout{2, 0} : TTextExportLayout{13, 4};
    const qsizetype pieceSize = data[1] % 16 + 1;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 2, static_cast<qsizetype>(size - 2));
    const QStringList whole = WholeTextLines(bytes);
    CheckLinesInPieces(bytes, pieceSize, whole);
    CheckRead(bytes, layout, whole.size());
    return 0;
}
