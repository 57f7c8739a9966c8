/*
 * Turns a file's status into a stamp and judges whether that stamp is old enough to be relied on.
 * A stamp from a path and one from a status already at hand are both filled by StampOf, so the two
 * can be compared field by field.
 */
#include "profile/filestamp.h"

#include <cerrno>

namespace morvane::profile {

namespace {

constexpr time_t CoarsestTickSeconds = 2;

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool AtLeastBefore(const timespec& time, time_t seconds, const timespec& now)
{
    // Only the seconds are shifted, so the nanoseconds stay in range: with now at 10.5 s and 2
    // seconds, the limit is 8.5 s, and a time of exactly 8.5 s still passes.
    const timespec limit{now.tv_sec - seconds, now.tv_nsec};
    return time.tv_sec < limit.tv_sec || (time.tv_sec == limit.tv_sec && time.tv_nsec <= limit.tv_nsec);
}

} // namespace

bool TFileStamp::operator==(const TFileStamp& other) const
{
    return Exists == other.Exists && Device == other.Device && Inode == other.Inode && Size == other.Size &&
           SameTime(Modified, other.Modified) && SameTime(Changed, other.Changed);
}

TFileStamp StampOf(const struct stat& status)
{
    return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

std::optional<TFileStamp> FileStampAt(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so no file can be there either.
        return errno == ENOENT || errno == ENOTDIR ? std::optional(TFileStamp{}) : std::nullopt;
    }
    return S_ISREG(status.st_mode) ? std::optional(StampOf(status)) : std::nullopt;
}

timespec Now()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

bool Settled(const TFileStamp& stamp, timespec now)
{
    return stamp.Exists && AtLeastBefore(stamp.Modified, CoarsestTickSeconds, now) &&
           AtLeastBefore(stamp.Changed, CoarsestTickSeconds, now);
}

} // namespace morvane::profile
