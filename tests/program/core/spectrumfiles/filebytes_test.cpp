/*
 * Checks the byte level helpers below the spectrum files: reading from a device in bounded pieces,
 * loading the start of a file, and replacing a file. The read tests compare bytes as well as the
 * size of each request, and the store test makes the disk seem full.
 */
#include "spectrumfiles/filebytes.h"

#include "program/core/spectrumfiles/recordingdevice.h"
#include "program/core/spectrumfiles/spectrumfilefixture.h"
#include "support/filesizelimit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morvane {
namespace {

using FileBytesTest = test::SpectrumFileFixture;
using test::TRecordingDevice;

TEST(ReadUpTo, AsksForNoMoreThanAPieceWhateverTheLimit)
{
    // Three full pieces and 5 bytes, so the read has to loop. The limit 2 * ReadPieceSize + 1 ends
    // one byte into the third piece, where the last request must shrink.
    QByteArray bytes(3 * ReadPieceSize + 5, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    const struct {
        qsizetype Size;
        qint64 Limit;
    } cases[] = {{0, 64 << 20}, {100, 64 << 20}, {bytes.size(), 64 << 20}, {bytes.size(), 2 * ReadPieceSize + 1}};
    for (const bool sequential : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Size << " of at most " << c.Limit << ", sequential " << sequential);
            TRecordingDevice device(bytes.left(c.Size), sequential);
            ASSERT_TRUE(device.open(QIODevice::ReadOnly));
            EXPECT_EQ(ReadUpTo(device, c.Limit), bytes.left(std::min<qint64>(c.Size, c.Limit)));
            EXPECT_LE(device.LargestRead, ReadPieceSize);
        }
    }
}

TEST_F(FileBytesTest, LoadsTheFirstBytesAndTellsTheWholeSize)
{
    PutFile(QStringLiteral("f"), QByteArray("0123456789"));
    const TLoadedFile small = LoadFileStart(Path("f"), 64 << 20);
    EXPECT_TRUE(small.Result.IsDone());
    EXPECT_EQ(small.Bytes, QByteArray("0123456789"));
    EXPECT_EQ(small.Size, 10);
    // Size stays 10 although 4 bytes are loaded, which lets a caller see that the file goes on.
    const TLoadedFile start = LoadFileStart(Path("f"), 4);
    EXPECT_EQ(start.Bytes, QByteArray("0123"));
    EXPECT_EQ(start.Size, 10);
}

TEST_F(FileBytesTest, AWriteThatRunsOutOfRoomLeavesTheOldFileAndNoOther)
{
    PutFile(QStringLiteral("old.MVB"), QByteArray("old content"));
    {
        // The limit of 100 bytes stops the 1309 byte write. It holds for this block, so the checks
        // after it run without it.
        const test::TFileSizeLimit full(100);
        ASSERT_TRUE(full.Active());
        const TFileResult stored = StoreFile(Path("old.MVB"), QByteArray(1309, 'n'));
        EXPECT_FALSE(stored.IsDone());
        EXPECT_TRUE(stored.Reason().startsWith(QStringLiteral("Cannot write file \"%1\".").arg(Path("old.MVB"))));
    }
    EXPECT_EQ(FileBytes(QStringLiteral("old.MVB")), QByteArray("old content"));
    // A partly written helper file would show up in this list.
    EXPECT_EQ(Files(), QStringList{QStringLiteral("old.MVB")});
}

} // namespace
} // namespace morvane
