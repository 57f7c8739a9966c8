/*
 * Checks the conversion of old spectrum files to the binary layout. Each test puts a hand-built
 * old file into one folder, runs the converter, and judges it by the file in the other folder and
 * by the recorded dialogs, since the call itself returns nothing. Some tests follow the values
 * across the two layouts; others try the answers, paths and sources with which nothing may be
 * written. The old layout has a 39 byte header and then the counts, while the new one has 29
 * bytes, the counts and a 256 byte comment area.
 */
#include "spectrumfiles/fileconvert.h"

#include "program/core/spectrumfiles/spectrumfilefixture.h"
#include "spectrumfiles/binaryspectrumfile.h"
#include "support/filesizelimit.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using test::GetLittleEndian;
using test::PutLittleEndian;

// The fields of an old file as offset, value and size.
struct TOldField {
    int Offset;
    uint32_t Value;
    int Size;
};

// The old layout gives every date part two bytes and starts with the year. The twelve date values
// all differ, so two parts swapped in the conversion would show.
const TOldField OldHeader[] = {
    {0, 9, 1},      {1, 16, 1},    {2, 4, 1},      {3, 4711, 2}, // address, group, type, serial
    {5, 2009, 2},   {7, 12, 2},    {9, 31, 2},     {11, 23, 2},  {13, 59, 2}, {15, 58, 2}, // start
    {17, 2010, 2},  {19, 2, 2},    {21, 3, 2},     {23, 4, 2},   {25, 5, 2},  {27, 6, 2},  // save
    {29, 32767, 2}, {31, 2990, 2}, {33, 86400, 4},                                         // energies, time
};

class FileConvertTest : public test::SpectrumFileFixture {
protected:
    FileConvertTest()
    {
        // Source and destination need their own folders, because the converter refuses to work
        // within one.
        QDir(folder.path()).mkdir(QStringLiteral("old"));
        QDir(folder.path()).mkdir(QStringLiteral("new"));
        context.Settings.ConvertDataPath = Path("new");
        // The comment put into the converted file depends on the language, so it is fixed here for
        // the byte comparisons.
        context.Settings.Language = LanguageEnglish;
    }

    // An old file of the documented layout with channels counts 10, 20, 30, ...
    static QByteArray OldFile(int channels, int countsPresent)
    {
        // The old layout has no comment area: 256 channels take 39 + 4 * 256 = 1063 bytes.
        QByteArray bytes(OldSpectrumFileHeaderSize + 4 * countsPresent, '\0');
        for (const TOldField& field : OldHeader) {
            PutLittleEndian(bytes, field.Offset, field.Value, field.Size);
        }
        // The channel count fills the last two header bytes, 37 and 38. It is set apart from
        // countsPresent so that a test can make the two disagree.
        PutLittleEndian(bytes, 37, static_cast<uint32_t>(channels), 2);
        for (int i = 0; i < countsPresent; ++i) {
            PutLittleEndian(bytes, OldSpectrumFileHeaderSize + 4 * i, static_cast<uint32_t>(10 * (i + 1)), 4);
        }
        return bytes;
    }

    void Convert(const QString& name) { ConvertOldSpectrumFile(context, Path("old/" + name)); }

    QStringList Converted() const { return QDir(Path("new")).entryList(QDir::Files); }
};

TEST_F(FileConvertTest, ConvertsA256ChannelFileWithEveryHeaderValue)
{
    PutFile(QStringLiteral("old/SPEK1.DAT"), OldFile(256, 256));
    ASSERT_EQ(FileBytes(QStringLiteral("old/SPEK1.DAT")).size(), 1063);
    Convert(QStringLiteral("SPEK1.DAT"));

    const QByteArray bytes = FileBytes(QStringLiteral("new/SPEK1.DAT"));
    ASSERT_EQ(bytes.size(), 1309);
    QByteArray expected(1309, '\0');
    // The date parts shrink to one byte, except the year, and turn around: the second comes first
    // and the year last. Unlike a file written from a window, a converted one also fills the save
    // time at 12 to 18.
    const TOldField newHeader[] = {
        {0, 9, 1},      {1, 16, 1},    {2, 4, 1},      {3, 4711, 2},                            //
        {5, 58, 1},     {6, 59, 1},    {7, 23, 1},     {8, 31, 1},   {9, 12, 1}, {10, 2009, 2}, // start
        {12, 6, 1},     {13, 5, 1},    {14, 4, 1},     {15, 3, 1},   {16, 2, 1}, {17, 2010, 2}, // save
        {19, 32767, 2}, {21, 2990, 2}, {23, 86400, 4}, {27, 256, 2},
    };
    for (const TOldField& field : newHeader) {
        PutLittleEndian(expected, field.Offset, field.Value, field.Size);
    }
    for (int i = 0; i < 256; ++i) {
        PutLittleEndian(expected, 29 + 4 * i, static_cast<uint32_t>(10 * (i + 1)), 4);
    }
    const QByteArray comment = "Convert file: SPEK1.DAT";
    // The length byte is 23, for 14 characters of "Convert file: " and 9 of the file name; the
    // text follows at 1054.
    expected[1053] = static_cast<char>(comment.size());
    expected.replace(1054, comment.size(), comment);
    EXPECT_EQ(bytes, expected);

    // The one dialog is the question asked before converting. A success adds no other, so tests
    // can take a confirmation as the last dialog for a sign that nothing failed.
    ASSERT_EQ(dialogs.Shown.size(), 1U) << "no message after a successful conversion";
    EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Confirmation);
    EXPECT_EQ(dialogs.Shown[0].Text, QStringLiteral("Conversion\r\n from:   %1\r\n to:     %2\r\nFormat: 256")
                                         .arg(Path("old/SPEK1.DAT"), Path("new/SPEK1.DAT")));
}

TEST_F(FileConvertTest, ConvertsEveryInstrumentChannelCount)
{
    // Each row is channels, old size and new size. The new file is 246 bytes longer whatever the
    // count: 10 header bytes fewer, 256 comment bytes more.
    const int cases[][3] = {
        {256, 1063, 1309}, {512, 2087, 2333}, {1024, 4135, 4381}, {2048, 8231, 8477}, {4096, 16423, 16669}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        PutFile(QStringLiteral("old/s.dat"), OldFile(c[0], c[0]));
        ASSERT_EQ(OldSpectrumFileSize(c[0]), c[1]);
        Convert(QStringLiteral("s.dat"));
        const QByteArray bytes = FileBytes(QStringLiteral("new/s.dat"));
        ASSERT_EQ(bytes.size(), c[2]);
        EXPECT_EQ(GetLittleEndian(bytes, 27, 2), static_cast<uint32_t>(c[0]));
        // The last count sits at 29 + 4 * (channels - 1); for 4096 channels it is 40960.
        EXPECT_EQ(GetLittleEndian(bytes, 29 + 4 * (c[0] - 1), 4), static_cast<uint32_t>(10 * c[0]));
        EXPECT_EQ(dialogs.Shown.back().Type, TDialogType::Confirmation);
    }
}

TEST_F(FileConvertTest, TheCommentPrefixFollowsTheLanguage)
{
    // Language 0 gives the German prefix. The other values, even 7, give the English one.
    const struct {
        uint8_t Language;
        const char* Comment;
    } cases[] = {{0, "Konvertierte Datei: x.dat"},
                 {1, "Convert file: x.dat"},
                 {2, "Convert file: x.dat"},
                 {7, "Convert file: x.dat"}};
    PutFile(QStringLiteral("old/x.dat"), OldFile(256, 256));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        context.Settings.Language = c.Language;
        Convert(QStringLiteral("x.dat"));
        const QByteArray area = FileBytes(QStringLiteral("new/x.dat")).mid(1053);
        // The cast matters because char may be signed: a length above 127 would turn negative.
        EXPECT_EQ(area.mid(1, static_cast<uint8_t>(area[0])), QByteArray(c.Comment));
    }
}

TEST_F(FileConvertTest, ALongerSourceConvertsAndItsExtraBytesAreIgnored)
{
    // The source has 39 + 4 * 512 + 100 = 2187 bytes. The size is checked as a minimum, and the
    // result is as long as without the extra bytes, 285 + 4 * 512 = 2333.
    PutFile(QStringLiteral("old/long.dat"), OldFile(512, 512) + QByteArray(100, '\x55'));
    Convert(QStringLiteral("long.dat"));
    EXPECT_EQ(FileBytes(QStringLiteral("new/long.dat")).size(), 2333);
}

TEST_F(FileConvertTest, UnsupportedChannelCountsAreNotConverted)
{
    // 768 is fine for the reader of binary files but not here. Four bytes a count make 16384,
    // 16640 and 20480 wrap in 16 bits to 0, 1024 and 16384.
    for (const int channels : {300, 0, 768, 8192, 16384, 16640, 20480}) {
        SCOPED_TRACE(channels);
        // 300 counts make 1239 bytes. That is complete for 300 channels, so the count alone is
        // refused there, and too short for 8192, where the answer is still about the count and not
        // about the length. For 16640 channels it would satisfy a size wrapped to 39 + 1024.
        PutFile(QStringLiteral("old/odd.dat"), OldFile(channels, 300));
        Convert(QStringLiteral("odd.dat"));
        EXPECT_EQ(LastDialog().Text, QStringLiteral("Conversion not possible."));
        EXPECT_TRUE(Converted().isEmpty());
    }
}

TEST_F(FileConvertTest, DecliningConvertsNothing)
{
    PutFile(QStringLiteral("old/n.dat"), OldFile(256, 256));
    // Answers the converter's question with No; the second dialog is the notice that nothing was
    // done.
    dialogs.Answers = {TModalResult::No};
    Convert(QStringLiteral("n.dat"));
    ASSERT_EQ(dialogs.Shown.size(), 2U);
    EXPECT_EQ(LastDialog().Text, QStringLiteral("No conversion."));
    EXPECT_TRUE(Converted().isEmpty());
}

TEST_F(FileConvertTest, NeverConvertsIntoTheSourceDirectory)
{
    const QString old = Path("old");
    // Six spellings of the source folder: with and without the slash, in other letter case,
    // through "..", and through a link. Comparing the plain strings would miss most of them, and a
    // miss would let the conversion overwrite its own source.
    const QString cases[] = {old, old + "/", old.toUpper(), old.toLower() + "/", Path("new/../old"), Path("link")};
    ASSERT_TRUE(QFile::link(old, Path("link")));
    PutFile(QStringLiteral("old/same.dat"), OldFile(256, 256));
    const QByteArray original = FileBytes(QStringLiteral("old/same.dat"));
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        context.Settings.ConvertDataPath = path;
        dialogs.Shown.clear();
        Convert(QStringLiteral("same.dat"));
        // The warning is the only dialog, so the paths are compared before the user is asked.
        ASSERT_EQ(dialogs.Shown.size(), 1U);
        EXPECT_EQ(LastDialog().Type, TDialogType::Warning);
        // The message shows the destination as it was set, with a slash added if it has none, and
        // not the folder it resolves to.
        const QString destination = path.endsWith('/') ? path : path + "/";
        EXPECT_EQ(LastDialog().Text, QStringLiteral("Source and destination path are equal.\r\n from:   %1/\r\n"
                                                    " to:     %2\r\nConversion impossible.")
                                         .arg(old, destination));
    }
    EXPECT_EQ(FileBytes(QStringLiteral("old/same.dat")), original);
}

// The energies are the same 16 bits in both layouts: FFF6h is -10 keV in the
// binary file, never held at its largest value.
TEST_F(FileConvertTest, EnergiesKeepTheirSixteenBits)
{
    // Min and Max are the stored bits, First and Last the same bits read as signed: 8001h is
    // 32769, and 32769 - 65536 = -32767. Passing the old values through FileEnergy would hold
    // FFF6h at 32767 instead of keeping it as -10.
    const struct {
        uint32_t Min;
        uint32_t Max;
        int16_t First; // as the binary file's reader takes them
        int16_t Last;
    } cases[] = {
        {0, 2990, 0, 2990}, {32767, 32768, 32767, -32768}, {0xFFF6, 0x7FFF, -10, 32767}, {0xFFFF, 0x8001, -1, -32767}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Min);
        QByteArray old = OldFile(256, 256);
        PutLittleEndian(old, 29, c.Min, 2);
        PutLittleEndian(old, 31, c.Max, 2);
        PutFile(QStringLiteral("old/e.dat"), old);
        Convert(QStringLiteral("e.dat"));
        const QByteArray bytes = FileBytes(QStringLiteral("new/e.dat"));
        EXPECT_EQ(GetLittleEndian(bytes, 19, 2), c.Min);
        EXPECT_EQ(GetLittleEndian(bytes, 21, 2), c.Max);
        const TBinaryDecodeResult back = DecodeBinarySpectrumFile(bytes);
        ASSERT_EQ(back.Code, 0);
        EXPECT_EQ(back.File.Header.EnergyMin, c.First);
        EXPECT_EQ(back.File.Header.EnergyMax, c.Last);
    }
}

TEST_F(FileConvertTest, AnEmptyConversionFolderIsTheHomeFolder)
{
    // HOME belongs to the whole process. It is saved here and put back right after the conversion,
    // so that later tests do not inherit the temporary folder.
    const QByteArray home = qgetenv("HOME");
    QDir(folder.path()).mkdir(QStringLiteral("home"));
    qputenv("HOME", Path("home").toLocal8Bit());
    context.Settings.ConvertDataPath.clear();
    PutFile(QStringLiteral("old/h.dat"), OldFile(256, 256));
    Convert(QStringLiteral("h.dat"));
    qputenv("HOME", home);
    EXPECT_EQ(dialogs.Shown[0].Text, QStringLiteral("Conversion\r\n from:   %1\r\n to:     %2\r\nFormat: 256")
                                         .arg(Path("old/h.dat"), Path("home/h.dat")));
    EXPECT_EQ(FileBytes(QStringLiteral("home/h.dat")).size(), 1309);
}

TEST_F(FileConvertTest, NeverWritesOntoTheSourceThroughALink)
{
    PutFile(QStringLiteral("old/src.dat"), OldFile(256, 256));
    const QByteArray original = FileBytes(QStringLiteral("old/src.dat"));
    // The folders differ here, but the destination name is a link to the source itself. Comparing
    // folders is not enough; the files have to be compared too.
    ASSERT_TRUE(QFile::link(Path("old/src.dat"), Path("new/src.dat")));
    Convert(QStringLiteral("src.dat"));
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(LastDialog().Type, TDialogType::Warning);
    EXPECT_TRUE(LastDialog().Text.startsWith(QStringLiteral("Source and destination path are equal.")));
    EXPECT_EQ(FileBytes(QStringLiteral("old/src.dat")), original);
}

TEST_F(FileConvertTest, ADestinationThatRunsOutOfRoomKeepsTheEarlierConversion)
{
    PutFile(QStringLiteral("new/full.dat"), QByteArray("earlier conversion"));
    // The source is written before the limit is set, since its 1063 bytes would not fit under 1000
    // either. The result would need 1309.
    PutFile(QStringLiteral("old/full.dat"), OldFile(256, 256));
    {
        const test::TFileSizeLimit full(1000);
        ASSERT_TRUE(full.Active());
        Convert(QStringLiteral("full.dat"));
    }
    EXPECT_EQ(LastDialog().Type, TDialogType::Error);
    EXPECT_TRUE(LastDialog().Text.startsWith(QStringLiteral("Cannot write file \"%1\".").arg(Path("new/full.dat"))))
        << LastDialog().Text.toStdString();
    EXPECT_EQ(FileBytes(QStringLiteral("new/full.dat")), QByteArray("earlier conversion"));
    // The listing shows that the failed write left no partial file beside the earlier one.
    EXPECT_EQ(Converted(), QStringList{QStringLiteral("full.dat")}) << "no file left over";
}

struct TFailureCase {
    const char* Name;
    QByteArray Source; // empty: no source file
    const char* Error;
};

TEST_F(FileConvertTest, ReportsSourcesThatCannotBeConverted)
{
    QByteArray lateDate = OldFile(256, 256);
    // The old layout stores the second in two bytes and can hold 256, the new one has a single
    // byte. The file is refused rather than the value cut to 0.
    PutLittleEndian(lateDate, 27, 256, 2); // save second
    const TFailureCase cases[] = {
        {"shorter than the header", OldFile(256, 0).left(38),
         "The file \"%1\" is shorter than the 39 bytes of an old spectrum file"},
        {"shorter than the counts", OldFile(256, 255),
         "The file \"%1\" is shorter than the 1063 bytes of an old spectrum file"},
        {"date beyond its byte", lateDate, "The file \"%1\" holds a date value above 255"},
    };
    for (const TFailureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PutFile(QStringLiteral("old/f.dat"), c.Source);
        Convert(QStringLiteral("f.dat"));
        EXPECT_EQ(LastDialog().Type, TDialogType::Error);
        EXPECT_EQ(LastDialog().Text, QString::fromLatin1(c.Error).arg(Path("old/f.dat")));
        EXPECT_TRUE(Converted().isEmpty());
    }
}

TEST_F(FileConvertTest, ReportsAMissingSourceAndAnUnwritableDestination)
{
    Convert(QStringLiteral("missing.dat"));
    EXPECT_EQ(LastDialog().Type, TDialogType::Error);
    // Just the start is compared, because the reason that follows the file name is not fixed here.
    EXPECT_TRUE(LastDialog().Text.startsWith(QStringLiteral("Cannot open file \"%1\".").arg(Path("old/missing.dat"))));

    // This folder does not exist, and the converter reports that it cannot write there instead of
    // creating it.
    context.Settings.ConvertDataPath = Path("absent");
    PutFile(QStringLiteral("old/w.dat"), OldFile(256, 256));
    Convert(QStringLiteral("w.dat"));
    EXPECT_EQ(LastDialog().Type, TDialogType::Error);
    EXPECT_TRUE(LastDialog().Text.startsWith(QStringLiteral("Cannot write file \"%1\".").arg(Path("absent/w.dat"))))
        << LastDialog().Text.toStdString();
}

TEST_F(FileConvertTest, ReplacesAnEarlierConversion)
{
    // The earlier file is longer than the new one, so a write over it without cutting would leave
    // 5000 bytes instead of 1309.
    PutFile(QStringLiteral("new/r.dat"), QByteArray(5000, 'x'));
    PutFile(QStringLiteral("old/r.dat"), OldFile(256, 256));
    Convert(QStringLiteral("r.dat"));
    EXPECT_EQ(FileBytes(QStringLiteral("new/r.dat")).size(), 1309);
}

} // namespace
} // namespace morvane
