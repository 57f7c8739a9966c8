// One state of a file on disk as its status tells it: which file it is
// (device and inode), its size, and its modification and status-change times.
// Every change to a file, a rewrite of the same size included, sets its
// status-change time to the present, and no program can set that time back;
// so a file whose stamp is the same as before has not changed since, as long
// as the earlier stamp was settled: taken when its times already lay further
// back than one tick of the file system's clock, so that a later change could
// not fall in the same tick.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <optional>

namespace morvane::profile {

struct TFileStamp {
    bool Exists = false; // the rest is zero for a file that does not exist
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};
    timespec Changed{};

    bool operator==(const TFileStamp& other) const;
};

// The stamp of the file that status describes.
TFileStamp StampOf(const struct stat& status);

// The stamp of the file at that path, a link followed; the stamp of a file
// that does not exist when there is none; nothing when the path cannot be
// looked at or is not a regular file.
std::optional<TFileStamp> FileStampAt(const std::filesystem::path& file);

// The system clock, which file times are taken from.
timespec Now();

// True when a change to the file after the moment now can no longer keep the
// stamp: both its times lie at least two seconds (the coarsest timestamps of
// a common file system) before now. A file that does not exist never is: one
// may be made at any moment, with any times.
bool Settled(const TFileStamp& stamp, timespec now);

} // namespace morvane::profile
