// Spectrum files are read and written whole, in one step each.
#pragma once

#include "spectrumfiles/fileresult.h"

#include <QByteArray>
#include <QString>

namespace morvane {

struct TLoadedFile {
    TFileResult Result = TFileResult::Done();
    QByteArray Bytes; // the file's first bytes, as many as were asked for
    qint64 Size = 0;  // the file's whole size; 0 when it could not be loaded
};

// At most maxBytes from the start of fileName.
TLoadedFile LoadFileStart(const QString& fileName, qint64 maxBytes);

// Creates or replaces fileName with bytes. The old file stays as it was when
// the new one cannot be written completely, and no partial file is left.
TFileResult StoreFile(const QString& fileName, const QByteArray& bytes);

} // namespace morvane
