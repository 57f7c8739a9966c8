#include "filebytes.h"

#include <QFile>
#include <QSaveFile>

namespace morvane {

TLoadedFile LoadFileStart(const QString& fileName, qint64 maxBytes)
{
    TLoadedFile loaded;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.Result = TFileResult::Failed(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
        return loaded;
    }
    loaded.Bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) {
        loaded.Result = TFileResult::Failed(
            QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
        loaded.Bytes.clear();
        return loaded;
    }
    loaded.Size = file.size();
    return loaded;
}

TFileResult StoreFile(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return TFileResult::Failed(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    }
    return TFileResult::Done();
}

} // namespace morvane
