#include "ansitext.h"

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
    QStringEncoder encoder(AnsiCodePage);
    QByteArray bytes = encoder.encode(text);
    return bytes.replace(Unencodable, Substitute);
}

QString FromAnsi(QByteArrayView bytes)
{
    QStringDecoder decoder(AnsiCodePage);
    return decoder.decode(bytes);
}

QString DecodeTextFile(QByteArrayView bytes)
{
    const auto marked = QStringConverter::encodingForData(bytes);
    if (!marked) {
        return FromAnsi(bytes);
    }
    QStringDecoder decoder(*marked);
    return decoder.decode(bytes);
}

} // namespace morvane
