#include "spectrumfiles/ansitext.h"

#include <QByteArrayList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace morvane {

namespace {

constexpr const char* AnsiCodePage = "windows-1252";
// The converter's stand-in for a character it cannot encode (ASCII SUB);
// the Windows programs that read these files put "?" there.
constexpr char Unencodable = '\x1a';
constexpr char Substitute = '?';

} // namespace

QByteArray ToAnsi(const QString& text)
{
    // Split at the text's own SUB characters, so that only the converter's
    // stand-ins become "?".
    QByteArrayList parts;
    for (const QString& part : text.split(QLatin1Char(Unencodable))) {
        QStringEncoder encoder(AnsiCodePage);
        parts.append(QByteArray(encoder.encode(part)).replace(Unencodable, Substitute));
    }
    return parts.join(Unencodable);
}

QString FromAnsi(QByteArrayView bytes)
{
    QStringDecoder decoder(AnsiCodePage);
    return decoder.decode(bytes);
}

QString AnsiText(const QString& text, int length)
{
    return FromAnsi(ToAnsi(text).left(length));
}

QStringDecoder TextFileDecoder(QByteArrayView start)
{
    const auto marked = QStringConverter::encodingForData(start);
    return marked ? QStringDecoder(*marked) : QStringDecoder(AnsiCodePage);
}

// Checked before it is decoded: a check stops at the first byte that is not
// UTF-8, which in a Windows-1252 text comes early, and holds no text of its
// own meanwhile.
QString DecodeTextFile(QByteArrayView bytes)
{
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        return decoder.decode(bytes);
    }
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : FromAnsi(bytes);
}

} // namespace morvane
