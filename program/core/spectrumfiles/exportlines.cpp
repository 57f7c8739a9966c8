/*
 * Splits a text file that arrives in pieces into lines. Add passes the pieces through one decoder,
 * Split cuts the text at CR, LF or CR LF, and Finish, called after the last piece, closes a line
 * that has no line end. Only the first keep lines are stored; the rest are just counted.
 */
#include "spectrumfiles/exportlines.h"

#include "spectrumfiles/ansitext.h"

#include <utility>

namespace morvane {

namespace {

// The longest byte-order mark (UTF-32).
constexpr qsizetype MarkSize = 4;

} // namespace

TExportLines::TExportLines(qsizetype keep) : keep(keep)
{
}

void TExportLines::Add(QByteArrayView bytes)
{
    if (decoder) {
        Decode(bytes);
        return;
    }
    start += bytes;
    // FF FE begins both a UTF-16 and a UTF-32 mark, so the decoder is chosen only once four bytes
    // are there.
    if (start.size() >= MarkSize) {
        decoder.emplace(TextFileDecoder(start));
        Decode(std::exchange(start, QByteArray()));
    }
}

void TExportLines::Finish()
{
    if (!decoder) {
        decoder.emplace(TextFileDecoder(start));
        Decode(std::exchange(start, QByteArray()));
    }
    if (lineStarted) {
        EndLine();
    }
}

void TExportLines::Decode(QByteArrayView bytes)
{
    const QString text = decoder->decode(bytes);
    Split(text);
}

void TExportLines::Split(QStringView text)
{
    if (text.isEmpty()) {
        return;
    }
    // When one piece ends in CR and the next begins with LF, that LF belongs to the line end
    // already counted. An empty piece in between returns above and leaves the flag set.
    if (std::exchange(afterCarriageReturn, false) && text.front() == u'\n') {
        text = text.sliced(1);
    }
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') {
            continue;
        }
        Append(text.sliced(from, i - from));
        EndLine();
        if (text[i] == u'\r') {
            // CR LF is one line end, also when the LF comes with the next piece.
            const bool last = i + 1 == text.size();
            afterCarriageReturn = last;
            i += !last && text[i + 1] == u'\n' ? 1 : 0;
        }
        from = i + 1;
    }
    Append(text.sliced(from));
}

void TExportLines::Append(QStringView text)
{
    if (text.isEmpty()) {
        return;
    }
    // Set for lines beyond keep as well, or Finish would not count a last one without a line end.
    lineStarted = true;
    if (count < keep) {
        line += text;
    }
}

void TExportLines::EndLine()
{
    if (count < keep) {
        kept.append(std::exchange(line, QString()));
    }
    lineStarted = false;
    ++count;
}

} // namespace morvane
