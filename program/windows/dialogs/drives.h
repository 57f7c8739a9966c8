// The drives of the directory picker: the mounted volumes, a mount point
// standing for a drive and the volume's name for its label.
#pragma once

#include <QList>
#include <QString>

namespace morvane {

struct TDrive {
    QString RootPath; // the mount point
    QString Label;    // the volume's name, often empty
};

// The volumes that are mounted and ready, each mount point once, sorted.
QList<TDrive> MountedDrives();

// As the drive list shows it: the mount point, then the label in brackets.
QString DriveText(const TDrive& drive);

// The drive whose mount point holds the absolute, clean path most closely;
// -1 when none does.
qsizetype DriveIndexOf(const QList<TDrive>& drives, const QString& path);

} // namespace morvane
