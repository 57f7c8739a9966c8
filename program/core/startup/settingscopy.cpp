#include "startup/settingscopy.h"

#include "spectrumfiles/filebytes.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace morvane {

namespace {

constexpr qint64 WholeFile = std::numeric_limits<qint64>::max();

// Created only where nothing has that name, not even a dangling link, so that
// a file made meanwhile by another run of the program is never written over;
// with the mode of any new file, whatever the original's.
bool WriteNewFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return false;
    }
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        file.remove();
        return false;
    }
    return true;
}

} // namespace

bool StartSettingsFileAsCopy(const QString& settingsFile, const QString& original)
{
    if (QFileInfo::exists(settingsFile)) {
        return false;
    }
    const TLoadedFile loaded = LoadFileStart(original, WholeFile);
    return loaded.Result.IsDone() && WriteNewFile(settingsFile, loaded.Bytes);
}

} // namespace morvane
