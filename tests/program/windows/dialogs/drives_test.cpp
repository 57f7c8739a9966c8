/*
 * Checks how a folder is matched to the drive that holds it, how a drive is written as text, and
 * how the mounted drives are listed. Matching and text use a fixed list, so their results do not
 * depend on the machine; only the last test asks the system itself.
 */
#include "dialogs/drives.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// The cases below name a drive by its index here, so the order matters.
const QList<TDrive> Drives = {
    {QStringLiteral("/"), QString()},
    {QStringLiteral("/home"), QStringLiteral("home")},
    {QStringLiteral("/media/stick"), QStringLiteral("STICK")},
};

struct TDriveOfCase {
    const char* Path;
    qsizetype Drive;
};

// The closest mount point wins; a folder that only starts like a mount point
// is not on it.
const TDriveOfCase DriveOfCases[] = {
    {"/", 0},         {"/usr/share", 0},        {"/home", 1},         {"/home/lab/data", 1},
    {"/homework", 0}, {"/media/stick/run1", 2}, {"/media/sticky", 0}, {"/media", 0},
};

TEST(Drives, AFolderIsOnTheClosestMountPointThatHoldsIt)
{
    for (const TDriveOfCase& c : DriveOfCases) {
        EXPECT_EQ(DriveIndexOf(Drives, QString::fromLatin1(c.Path)), c.Drive) << c.Path;
    }
}

TEST(Drives, NoDriveHoldsAFolderOutsideEveryMountPoint)
{
    const QList<TDrive> stickOnly = {Drives[2]};
    EXPECT_EQ(DriveIndexOf(stickOnly, QStringLiteral("/home/lab")), -1);
    // An empty list gives -1 as well, even for the root folder.
    EXPECT_EQ(DriveIndexOf({}, QStringLiteral("/")), -1);
}

TEST(Drives, ShowTheMountPointAndTheLabelWhenThereIsOne)
{
    EXPECT_EQ(DriveText(Drives[0]), QStringLiteral("/"));
    EXPECT_EQ(DriveText(Drives[2]), QStringLiteral("/media/stick [STICK]"));
}

TEST(Drives, TheMountedVolumesAreListedByMountPointEachOnce)
{
    const QList<TDrive> mounted = MountedDrives();
    // With an empty list the loop below would check nothing and pass.
    ASSERT_FALSE(mounted.isEmpty());
    for (qsizetype i = 0; i < mounted.size(); ++i) {
        EXPECT_TRUE(mounted[i].RootPath.startsWith(QLatin1Char('/'))) << mounted[i].RootPath.toStdString();
        if (i > 0) {
            // Strictly less proves both the sorting and that no mount point appears twice.
            EXPECT_LT(mounted[i - 1].RootPath, mounted[i].RootPath);
        }
    }
}

} // namespace
} // namespace morvane
