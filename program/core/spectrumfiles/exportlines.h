// The lines of a text export as its bytes arrive, piece by piece: decoded by
// the byte-order mark the text starts with (else Windows-1252), split at CR
// LF, LF or CR (an end after the last line adds no empty line). Only the
// first lines are kept; the others are counted, so that a large file never
// stands in memory line by line.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace morvane {

class TExportLines {
public:
    explicit TExportLines(qsizetype keep);

    void Add(QByteArrayView bytes);
    // The text has ended: what follows the last line end is a line as well.
    void Finish();

    // The first lines of the text, at most keep of them.
    const QStringList& Kept() const { return kept; }
    // Every line of the text.
    qsizetype Count() const { return count; }

private:
    void Decode(QByteArrayView bytes);
    void Split(QStringView text);
    void Append(QStringView text);
    void EndLine();

    qsizetype keep;
    QByteArray start; // the bytes that may still be a byte-order mark
    std::optional<QStringDecoder> decoder;
    QStringList kept;
    QString line; // the line being read, while it is one to keep
    bool lineStarted = false;
    bool afterCarriageReturn = false;
    qsizetype count = 0;
};

} // namespace morvane
