#include "filebytes.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace morvane {

TLoadedFile LoadFileStart(const QString& fileName, qint64 maxBytes)
{
    TLoadedFile loaded;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.Result = TFileResult::Failed(OpenFailure(fileName, file));
        return loaded;
    }
    loaded.Bytes = ReadUpTo(file, maxBytes);
    if (file.error() != QFileDevice::NoError) {
        loaded.Result = TFileResult::Failed(ReadFailure(fileName, file));
        loaded.Bytes.clear();
        return loaded;
    }
    loaded.Size = file.size();
    return loaded;
}

QByteArray ReadUpTo(QIODevice& device, qint64 maxBytes)
{
    QByteArray bytes;
    if (!device.isSequential()) {
        bytes.reserve(std::clamp<qint64>(device.size() - device.pos(), 0, maxBytes));
    }
    while (bytes.size() < maxBytes) {
        const QByteArray piece = device.read(std::min(ReadPieceSize, maxBytes - bytes.size()));
        if (piece.isEmpty()) {
            break;
        }
        bytes += piece;
    }
    return bytes;
}

QString OpenFailure(const QString& fileName, const QIODevice& device)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, device.errorString());
}

QString ReadFailure(const QString& fileName, const QIODevice& device)
{
    return QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, device.errorString());
}

// The flush is checked before the commit, since a commit does not tell when
// its own flush runs out of room: it would put a cut file in place of the old.
TFileResult StoreFile(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        return TFileResult::Failed(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    }
    return TFileResult::Done();
}

} // namespace morvane
