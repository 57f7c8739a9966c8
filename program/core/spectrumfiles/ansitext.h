// Text in spectrum files: Windows-1252, since the files travel between
// Windows and Linux.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace morvane {

// One byte per character; a character the code page lacks becomes "?".
QByteArray ToAnsi(const QString& text);

QString FromAnsi(QByteArrayView bytes);

// A text file's content: by its byte-order mark when it has one (which is
// dropped), else Windows-1252.
QString DecodeTextFile(QByteArrayView bytes);

} // namespace morvane
