// Spectrum files are read and written whole, in one step each.
#pragma once

#include "spectrumfiles/fileresult.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

namespace morvane {

struct TLoadedFile {
    TFileResult Result = TFileResult::Done();
    QByteArray Bytes; // the file's first bytes, as many as were asked for
    qint64 Size = 0;  // the file's whole size; 0 when it could not be loaded
};

// The largest piece a read asks a device for; a file that holds less is read
// in one piece of its own size.
constexpr qint64 ReadPieceSize = 64 * 1024;

// Opens fileName into file for reading, when it is a regular file. A named
// pipe, a socket, a device or a folder fails at once, without waiting for a
// writer or reading what never ends.
TFileResult OpenRegularFile(const QString& fileName, QFile& file);

// At most maxBytes from the start of the regular file fileName. The memory
// taken follows what the file holds, not maxBytes.
TLoadedFile LoadFileStart(const QString& fileName, qint64 maxBytes);

// At most maxBytes from device, read in pieces of at most ReadPieceSize bytes;
// fewer when the device ends or fails (its error tells which).
QByteArray ReadUpTo(QIODevice& device, qint64 maxBytes);

// Why fileName could not be read, with the device's reason.
QString ReadFailure(const QString& fileName, const QIODevice& device);

// Creates or replaces fileName with bytes. The old file stays as it was when
// the new one cannot be written completely, and no partial file is left.
TFileResult StoreFile(const QString& fileName, const QByteArray& bytes);

} // namespace morvane
