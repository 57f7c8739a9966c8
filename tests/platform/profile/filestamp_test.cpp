/*
 * Checks what is recorded about a file to tell whether it has changed, and when that record is old
 * enough to rely on. The first two tests build stamps by hand around a fixed time, so their
 * outcome does not depend on the real clock. The last one takes stamps from the file system and
 * separates a file, a missing file and a folder.
 */
#include "profile/filestamp.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using morvane::profile::FileStampAt;
using morvane::profile::Settled;
using morvane::profile::TFileStamp;

namespace {

// A stamp whose times lie that many seconds before now (negative: after it).
TFileStamp StampAged(const timespec& now, double modifiedAgo, double changedAgo)
{
    // Counts in whole nanoseconds so that a borrow from the seconds comes out right: 1.999999999
    // seconds before 1700000000.5 gives 1699999998 seconds and 500000001 nanoseconds. A negative
    // argument moves the time ahead of now.
    const auto before = [&now](double seconds) {
        const auto nanoseconds = static_cast<long long>(seconds * 1e9);
        const long long total = now.tv_sec * 1000000000LL + now.tv_nsec - nanoseconds;
        return timespec{static_cast<time_t>(total / 1000000000LL), static_cast<long>(total % 1000000000LL)};
    };
    TFileStamp stamp;
    stamp.Exists = true;
    stamp.Size = 10;
    stamp.Modified = before(modifiedAgo);
    stamp.Changed = before(changedAgo);
    return stamp;
}

TEST(FileStamp, SettledOnceBothTimesLieTwoSecondsBack)
{
    const timespec now{1700000000, 500000000};
    const struct {
        const char* Name;
        double ModifiedAgo;
        double ChangedAgo;
        bool Settled;
    } cases[] = {
        {"both long ago", 3600, 3600, true},
        {"changed exactly two seconds ago", 10, 2, true},
        {"changed a moment less than two seconds ago", 10, 1.999999999, false},
        {"changed just now", 10, 0, false},
        {"modified just now", 0, 10, false},
        {"change time ahead of the clock", 10, -5, false},
        {"modification time set into the future", -3600, 10, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Settled(StampAged(now, c.ModifiedAgo, c.ChangedAgo), now), c.Settled) << c.Name;
    }
    EXPECT_FALSE(Settled(TFileStamp{}, now)) << "a file that does not exist";
}

TEST(FileStamp, TellsEachPartApart)
{
    const timespec now{1700000000, 0};
    const TFileStamp stamp = StampAged(now, 100, 50);
    EXPECT_EQ(stamp, stamp);
    const struct {
        const char* Name;
        // Each change touches one field of a copy, so a comparison that left that field out would
        // still call the two equal and fail its case.
        void (*Change)(TFileStamp&);
    } cases[] = {
        {"exists", [](TFileStamp& s) { s.Exists = false; }},
        {"device", [](TFileStamp& s) { ++s.Device; }},
        {"inode", [](TFileStamp& s) { ++s.Inode; }},
        {"size", [](TFileStamp& s) { ++s.Size; }},
        {"modified, seconds", [](TFileStamp& s) { ++s.Modified.tv_sec; }},
        {"modified, nanoseconds", [](TFileStamp& s) { ++s.Modified.tv_nsec; }},
        {"changed, seconds", [](TFileStamp& s) { ++s.Changed.tv_sec; }},
        {"changed, nanoseconds", [](TFileStamp& s) { ++s.Changed.tv_nsec; }},
    };
    for (const auto& c : cases) {
        TFileStamp other = stamp;
        c.Change(other);
        EXPECT_FALSE(other == stamp) << c.Name;
    }
}

TEST(FileStamp, OfAFileAMissingOneAndAFolder)
{
    // mkdtemp writes the folder's real name over the six X, so it needs a string it may change,
    // and the path is taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "filestamp-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path file = folder / "test.INI";
    // The unnamed stream is closed at the end of this statement, so all five bytes are in the file
    // before its stamp is taken.
    std::ofstream(file, std::ios::binary) << "[S]\r\n";
    const auto stamp = FileStampAt(file);
    ASSERT_TRUE(stamp);
    EXPECT_TRUE(stamp->Exists);
    EXPECT_EQ(stamp->Size, 5);
    EXPECT_EQ(FileStampAt(folder / "missing.INI"), TFileStamp{});
    // Here a plain file stands where a folder is needed. The system reports that with another
    // error than a missing name, yet both must give the empty stamp.
    EXPECT_EQ(FileStampAt(file / "below.INI"), TFileStamp{});
    // A folder gives no stamp at all, which keeps it apart from a missing file with its stamp of
    // default values.
    EXPECT_FALSE(FileStampAt(folder));
    fs::remove_all(folder);
}

} // namespace
