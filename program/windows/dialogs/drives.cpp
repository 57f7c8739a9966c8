/*
 * Lists the mounted volumes as drives and finds the one a path lies on. Both work on mount points
 * as plain text, so paths must be absolute and clean, without a trailing slash.
 */
#include "dialogs/drives.h"

#include <QStorageInfo>

#include <algorithm>

namespace morvane {

namespace {

bool Holds(const QString& rootPath, const QString& path)
{
    // The root already ends in a slash; the general test below would look for "//" and match
    // nothing beneath it.
    if (rootPath == QLatin1String("/")) {
        return path.startsWith(QLatin1Char('/'));
    }
    // The added slash keeps "/media/usb" from claiming "/media/usb2".
    return path == rootPath || path.startsWith(rootPath + QLatin1Char('/'));
}

} // namespace

QList<TDrive> MountedDrives()
{
    QList<TDrive> drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady()) {
            drives.append({volume.rootPath(), volume.name()});
        }
    }
    const auto byRoot = [](const TDrive& a, const TDrive& b) { return a.RootPath < b.RootPath; };
    std::sort(drives.begin(), drives.end(), byRoot);
    const auto sameRoot = [](const TDrive& a, const TDrive& b) { return a.RootPath == b.RootPath; };
    // std::unique drops only neighbouring duplicates, so the sort must come first.
    drives.erase(std::unique(drives.begin(), drives.end(), sameRoot), drives.end());
    return drives;
}

QString DriveText(const TDrive& drive)
{
    if (drive.Label.isEmpty()) {
        return drive.RootPath;
    }
    return drive.RootPath + QStringLiteral(" [") + drive.Label + QLatin1Char(']');
}

qsizetype DriveIndexOf(const QList<TDrive>& drives, const QString& path)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < drives.size(); ++i) {
        // The longest match wins: for "/home/a", "/home" replaces "/".
        const bool closer = found < 0 || drives[i].RootPath.size() > drives[found].RootPath.size();
        if (Holds(drives[i].RootPath, path) && closer) {
            found = i;
        }
    }
    return found;
}

} // namespace morvane
