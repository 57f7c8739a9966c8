// Text in the ANSI code page: Windows-1252, since spectrum files travel
// between Windows and Linux and the settings hold 8-bit texts as well; a
// text file shown as it is may be UTF-8 as well.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace morvane {

// One byte per character; a character the code page lacks becomes "?".
QByteArray ToAnsi(const QString& text);

QString FromAnsi(QByteArrayView bytes);

// A text as the code page holds it, cut to its first length characters: the
// identity lines and device names that the settings keep in 8-bit form.
QString AnsiText(const QString& text, int length);

// A text file's content: by its byte-order mark when it has one (which is
// dropped); else as UTF-8, the code page of the Linux desktop, when it is
// well-formed UTF-8 throughout (as the settings file is read); else as
// Windows-1252, as the spectrum files are written.
QString DecodeTextFile(QByteArrayView bytes);

// The decoder for a text file that starts with start (its first four bytes
// or all of it), for reading the file piece by piece where only its ASCII
// characters count, the digits and line ends of an export: by its
// byte-order mark, else Windows-1252, which no piece can fail.
QStringDecoder TextFileDecoder(QByteArrayView start);

} // namespace morvane
