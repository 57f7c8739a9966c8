/*
 * Checks reading and writing single values of INI files, down to the exact bytes left on disk.
 * Tables of cases cover the rules for names, values, line ends and encodings; the tests after them
 * cover links, permissions, failed writes and changes made by others between two calls. Each test
 * runs in a new temporary folder with the settings file at one fixed path in it, and puts the
 * starting content there directly, not through the functions under test. Written files are mostly
 * compared as a whole, so that a change to a line nobody asked for shows up too.
 */
#include "profile/profile.h"

#include "support/filesizelimit.h"
#include "support/specialfiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using morvane::profile::GetProfileString;
using morvane::profile::WriteProfileString;

namespace {

// Gives each test an empty folder of its own and the path of a settings file in it that does not
// exist yet. Tests count the entries of the folder to find files left over, so helpers must not
// leave anything else there.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so the folder's path can only be taken from the
        // string after the call.
        std::string pattern = (fs::temp_directory_path() / "profile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "test.INI";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Replaces the whole content if there is one. Without content it does nothing, not even remove
    // an older file, so a caller that wants no file has to remove it first.
    void Put(const std::optional<std::string>& content) const
    {
        if (content) {
            std::ofstream(file, std::ios::binary) << *content;
        }
    }
    // Gives the raw bytes, with marks and carriage returns. A missing file gives an empty string
    // just as an empty one does, so tests that care about the difference ask fs::exists.
    std::string Content() const
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;
    fs::path file;
};

enum class TByteOrder { Little, Big };

// The text as a Windows editor saves it as Unicode: UTF-16 after its byte-order mark.
std::string Utf16(std::u16string_view text, TByteOrder order = TByteOrder::Little)
{
    const bool big = order == TByteOrder::Big;
    std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
    // Units are written as they come, without a check for pairs, so the tables can also build a
    // file with half a surrogate pair. In little endian U+010A becomes the bytes 0A 01.
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += big ? high : low;
        bytes += big ? low : high;
    }
    return bytes;
}

// A file in UTF-8 that has one line in the Windows code page.
const std::string MixedFile = "[System]\r\nUserName=J\xC3\xB6rg\r\n\r\n[CANDevices]\r\nCAN03=Z\xC3\xA4hler\r\n\r\n"
                              "[Notes]\r\nText=\xA7 5 \xB0"
                              "C\r\n";

// One file and one question to it. The read is always given "default" to fall back on, so that
// word in Expected means nothing was found, while an empty Expected means the key is there with no
// value.
struct TReadCase {
    const char* Name;
    std::optional<std::string> Content; // nothing: no file at all
    const char* Section;
    const char* Key;
    const char* Expected;
};

// Names match in any case, and the first match wins for sections as for keys: a key that stands
// only in a second [S] is not found. A mark counts only at the very start of the file. Without a
// UTF-16 mark each line is decoded on its own, so one Windows-1252 line does not spoil the UTF-8
// lines around it. U+010A and U+0D0D become the bytes 0A 01 0D 0D in little endian, so a search
// for single bytes would cut that value in two.
const TReadCase ReadCases[] = {
    {"missing file", std::nullopt, "S", "K", "default"},
    {"missing section", "[A]\r\nK=1\r\n", "S", "K", "default"},
    {"missing key", "[S]\r\nL=1\r\n", "S", "K", "default"},
    {"section and key in any case", "[sYsTeM]\r\nmainleft=5\r\n", "System", "MAINLEFT", "5"},
    {"first of duplicate keys", "[S]\nK=1\nK=2\n", "S", "K", "1"},
    {"first of duplicate sections", "[S]\nK=1\n[S]\nK=2\n", "S", "K", "1"},
    {"only the first of duplicate sections is searched", "[S]\nA=1\n[S]\nK=2\n", "S", "K", "default"},
    {"blanks around names and value", "[ S ]\n  K  =  v w  \n", "S", "K", "v w"},
    {"double quotes removed", "[S]\nK=\"quoted text\"\n", "S", "K", "quoted text"},
    {"single quotes removed", "[S]\nK='x'\n", "S", "K", "x"},
    {"unpaired quote kept", "[S]\nK=\"a\n", "S", "K", "\"a"},
    {"empty value is not the default", "[S]\nK=\n", "S", "K", ""},
    {"equals sign inside the value", "[S]\nK=a=b\n", "S", "K", "a=b"},
    {"UTF-8 umlauts", "[S]\r\nK=Müller Gerätebau\r\n", "S", "K", "Müller Gerätebau"},
    {"no carriage return in a CRLF value", "[S]\r\nK=v\r\n", "S", "K", "v"},
    {"byte order mark before the first section", "\xEF\xBB\xBF[S]\r\nK=1\r\n", "S", "K", "1"},
    {"key before any section", "K=1\n[S]\n", "S", "K", "default"},
    {"byte order mark only before the first line", "[T]\nK=1\n\xEF\xBB\xBF[S]\nK=2\n", "S", "K", "default"},
    {"commented key", "[S]\n;K=1\n", "S", "K", "default"},
    {"key of the next section", "[S]\n[T]\nK=1\n", "S", "K", "default"},
    {"last line without line end", "[S]\nK=last", "S", "K", "last"},
    {"CR CR LF line ends", "[S]\r\r\nK=1\r\r\nL=2\r\r\n", "S", "K", "1"},
    {"carriage returns at the end of the last line", "[S]\r\nK=v\r\r", "S", "K", "v"},
    {"carriage return inside a value kept", "[S]\nK=a\rb\n", "S", "K", "a\rb"},
    {"UTF-8 line in a file with a Windows-1252 line", MixedFile, "System", "UserName", "Jörg"},
    {"another UTF-8 line in that file", MixedFile, "CANDevices", "CAN03", "Zähler"},
    {"Windows-1252 line in a UTF-8 file", MixedFile, "Notes", "Text", "§ 5 °C"},
    {"UTF-16 little endian", Utf16(u"[System]\r\nUserName=Jörg\r\n"), "system", "USERNAME", "Jörg"},
    {"UTF-16 big endian", Utf16(u"[System]\r\nUserName=Jörg\r\n", TByteOrder::Big), "System", "UserName", "Jörg"},
    {"UTF-16 with CR CR LF", Utf16(u"[S]\r\r\nK=1\r\r\n"), "S", "K", "1"},
    {"UTF-16 last line without line end", Utf16(u"[S]\nK=last", TByteOrder::Big), "S", "K", "last"},
    {"UTF-16 bytes of line ends inside characters", Utf16(u"[S]\r\nK=\u010A\u0D0D\r\nL=2\r\n"), "S", "K",
     "\u010A\u0D0D"},
    {"UTF-16 beyond the basic plane", Utf16(u"[S]\r\nK=\U0001F600\r\n"), "S", "K", "\U0001F600"},
    {"UTF-16 surrogate without its pair",
     Utf16(u"[S]\r\nK=a\xD800"
           u"z\r\n"),
     "S", "K", "a\uFFFDz"},
    {"UTF-16 with an odd byte at the end", Utf16(u"[S]\r\nK=1\r\n") + "x", "S", "K", "1"},
    {"UTF-16 mark only at the start", "[T]\r\n" + Utf16(u"[S]\r\nK=1\r\n"), "S", "K", "default"},
};

TEST_F(ProfileTest, ReadsAsTheProfileFunctions)
{
    for (const TReadCase& c : ReadCases) {
        SCOPED_TRACE(c.Name);
        // The file of the case before must go, because Put leaves it in place when a case wants no
        // file.
        fs::remove(file);
        Put(c.Content);
        EXPECT_EQ(GetProfileString(c.Section, c.Key, "default", file), c.Expected);
    }
}

// One write and the whole file it must leave. Value is also what a read must give afterwards, so
// it cannot carry outer blanks or paired quotes, which a read takes off.
struct TWriteCase {
    const char* Name;
    std::optional<std::string> Content;
    const char* Section;
    const char* Key;
    const char* Value;
    std::string Expected;
};

// A changed line is written anew as key, equals sign and value: "K = 1 " becomes "K=2", with the
// key spelled as in the file. A new key goes before the blank lines that end its section. Added
// lines take the file's own line end, and CRLF where the file has none yet. A last line without a
// line feed is completed first: "[S]\nK=1\r" only gains the line feed after its carriage return,
// and the new line ends in LF like the first one. An odd byte after UTF-16 text stays last, behind
// the added line.
const TWriteCase WriteCases[] = {
    {"new file with CRLF", std::nullopt, "S", "K", "v", "[S]\r\nK=v\r\n"},
    {"empty file with CRLF", "", "S", "K", "v", "[S]\r\nK=v\r\n"},
    {"new section in an LF file", "[A]\nX=1\n", "S", "K", "v", "[A]\nX=1\n[S]\nK=v\n"},
    {"new key in a CRLF file", "[A]\r\nX=1\r\n", "A", "Y", "v", "[A]\r\nX=1\r\nY=v\r\n"},
    {"update in the middle", "[A]\nX=1\nY=2\n\n[B]\nZ=3\n", "A", "X", "9", "[A]\nX=9\nY=2\n\n[B]\nZ=3\n"},
    {"new key before the blank line", "[A]\nX=1\n\n[B]\nZ=3\n", "A", "W", "5", "[A]\nX=1\nW=5\n\n[B]\nZ=3\n"},
    {"new key in an empty section", "[A]\n[B]\nZ=1\n", "A", "K", "v", "[A]\nK=v\n[B]\nZ=1\n"},
    {"the file's spelling of the key", "[a]\nmainLeft=1\n", "A", "MainLeft", "2", "[a]\nmainLeft=2\n"},
    {"first of duplicate keys updated", "[S]\nK=1\nK=2\n", "S", "K", "9", "[S]\nK=9\nK=2\n"},
    {"first of duplicate sections updated", "[S]\nK=1\n[S]\nK=2\n", "S", "K", "9", "[S]\nK=9\n[S]\nK=2\n"},
    {"line end added to an unterminated last line", "[S]\nK=1", "S", "L", "2", "[S]\nK=1\nL=2\n"},
    {"comments and odd lines kept", "; top\n[S]\n; note\nodd line\nK = 1 \n", "S", "K", "2",
     "; top\n[S]\n; note\nodd line\nK=2\n"},
    {"mixed line ends kept", "[A]\r\nX=1\nY=2\r\n", "A", "X", "5", "[A]\r\nX=5\nY=2\r\n"},
    {"UTF-8 value", std::nullopt, "S", "K", "Müller", "[S]\r\nK=Müller\r\n"},
    {"byte order mark kept", "\xEF\xBB\xBF[S]\r\nK=1\r\n", "S", "K", "2", "\xEF\xBB\xBF[S]\r\nK=2\r\n"},
    {"mixed file: only the added lines", MixedFile, "Common", "Version", "2.0.1.004",
     MixedFile + "[Common]\r\nVersion=2.0.1.004\r\n"},
    {"mixed file: a key beside a Windows-1252 line", MixedFile, "Notes", "Date", "1.2.2016",
     "[System]\r\nUserName=J\xC3\xB6rg\r\n\r\n[CANDevices]\r\nCAN03=Z\xC3\xA4hler\r\n\r\n"
     "[Notes]\r\nText=\xA7 5 \xB0"
     "C\r\nDate=1.2.2016\r\n"},
    {"Windows-1252 line written in UTF-8", "[S]\r\nK=M\xFCller\r\nL=\xB0\r\n", "S", "K", "Jörg",
     "[S]\r\nK=J\xC3\xB6rg\r\nL=\xB0\r\n"},
    {"CR CR LF value", "[S]\r\r\nK=1\r\r\n", "S", "K", "2", "[S]\r\r\nK=2\r\r\n"},
    {"CR CR LF for an added key", "[S]\r\r\nK=1\r\r\n", "S", "L", "2", "[S]\r\r\nK=1\r\r\nL=2\r\r\n"},
    {"carriage return at the end of the last line kept", "[S]\nK=1\r", "S", "L", "2", "[S]\nK=1\r\nL=2\n"},
    {"UTF-16 value", Utf16(u"[S]\r\nK=1\r\n"), "S", "K", "Zähler", Utf16(u"[S]\r\nK=Zähler\r\n")},
    {"UTF-16 big endian, new section with LF", Utf16(u"[A]\nX=1\n", TByteOrder::Big), "S", "K", "\U0001F600",
     Utf16(u"[A]\nX=1\n[S]\nK=\U0001F600\n", TByteOrder::Big)},
    {"UTF-16 mark alone", Utf16(u""), "S", "K", "v", Utf16(u"[S]\r\nK=v\r\n")},
    {"UTF-16 last line without line end", Utf16(u"[S]\r\nK=1"), "S", "L", "2", Utf16(u"[S]\r\nK=1\r\nL=2\r\n")},
    {"UTF-16 CR CR LF", Utf16(u"[S]\r\r\nK=1\r\r\n"), "S", "L", "2", Utf16(u"[S]\r\r\nK=1\r\r\nL=2\r\r\n")},
    {"UTF-16 surrogate without its pair kept in another line", Utf16(u"[S]\r\nX=\xD800\r\nK=1\r\n"), "S", "K", "2",
     Utf16(u"[S]\r\nX=\xD800\r\nK=2\r\n")},
    {"UTF-16 odd byte kept at the end", Utf16(u"[S]\r\nK=1\r\n") + "x", "S", "L", "2",
     Utf16(u"[S]\r\nK=1\r\nL=2\r\n") + "x"},
};

TEST_F(ProfileTest, WritesAndKeepsEveryOtherLine)
{
    for (const TWriteCase& c : WriteCases) {
        SCOPED_TRACE(c.Name);
        fs::remove(file);
        Put(c.Content);
        // The true result, the bytes and the value read back are checked apart, because a file can
        // read back well and still have lost another line.
        EXPECT_TRUE(WriteProfileString(c.Section, c.Key, c.Value, file));
        EXPECT_EQ(Content(), c.Expected);
        EXPECT_EQ(GetProfileString(c.Section, c.Key, "default", file), c.Value);
    }
}

struct TRefusedCase {
    const char* Name;
    const char* Section;
    const char* Key;
    const char* Value;
};

// Each of these would be read back as something else or not at all. A line feed in the value would
// start a second line, "K=L" would be read as key K with the value "L=v", and blanks around a name
// are dropped on reading, so " K" would never be found again. Text that is not UTF-8 is refused in
// any of the three arguments.
const TRefusedCase RefusedCases[] = {
    {"line feed in the value", "S", "K", "a\nb"},
    {"carriage return in the value", "S", "K", "a\rb"},
    {"line break in the key", "S", "K\nL", "v"},
    {"equals sign in the key", "S", "K=L", "v"},
    {"key that reads as a section", "S", "[K", "v"},
    {"empty key", "S", "", "v"},
    {"empty section", "", "K", "v"},
    {"bracket in the section", "S]", "K", "v"},
    {"blank before the key", "S", " K", "v"},
    {"TAB after the key", "S", "K\t", "v"},
    {"blank after the section", "S ", "K", "v"},
    {"key that is only a blank", "S", " ", "v"},
    {"value that is not UTF-8", "S", "K", "M\xFCller"},
    {"key that is not UTF-8", "S", "K\xFC", "v"},
    {"section that is not UTF-8", "\xC3", "K", "v"},
};

TEST_F(ProfileTest, RefusesWhatWouldNotReadBack)
{
    const std::string before = "[S]\r\nK=1\r\n";
    for (const TRefusedCase& c : RefusedCases) {
        SCOPED_TRACE(c.Name);
        // Written anew for each case, so that a write that went through by mistake fails its own
        // case and not the ones after it.
        Put(before);
        EXPECT_FALSE(WriteProfileString(c.Section, c.Key, c.Value, file));
        EXPECT_EQ(Content(), before);
    }
}

TEST_F(ProfileTest, WriteIntoAMissingFolderFails)
{
    // A write makes a missing file but not the folders above it.
    const fs::path inMissing = folder / "missing" / "test.INI";
    EXPECT_FALSE(WriteProfileString("S", "K", "v", inMissing));
    EXPECT_FALSE(fs::exists(inMissing));
}

TEST_F(ProfileTest, WriteBelowAPlainFileFails)
{
    Put("[S]\r\n");
    // The path leads through a plain file, which the system reports with another error than a
    // missing folder. It must not be taken for a file that is merely not there yet.
    EXPECT_FALSE(WriteProfileString("S", "K", "v", file / "below.INI"));
}

TEST_F(ProfileTest, SettingsFileThatIsAFolderReadsDefaultsAndRefusesWritesWithoutLeftovers)
{
    fs::create_directory(file);
    EXPECT_EQ(GetProfileString("S", "K", "default", file), "default");
    EXPECT_FALSE(WriteProfileString("S", "K", "v", file));
    EXPECT_TRUE(fs::is_directory(file));
    // The one entry is the folder standing in the file's place; a second would be a working file
    // the refused write left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(ProfileTest, WriteKeepsTheFilePermissions)
{
    Put("[S]\r\nK=1\r\n");
    // Mode 0640 is neither the 0600 that mkstemp gives nor the 0644 that is usual for new files,
    // so a replacement file that did not take over the old mode would show.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteProfileString("S", "K", "2", file));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Exits 0 when the write went through, 1 when it was refused. Root passes
// every permission check, so a test run as root writes as nobody.
void WriteAsOrdinaryUser(const fs::path& file)
{
    constexpr uid_t Nobody = 65534;
    // The group has to change first: once the user is no longer root, the process may not change
    // its group any more.
    if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) {
        // A code of its own, so that a failure to give up root is not taken for the refused write
        // the test waits for.
        std::_Exit(2);
    }
    // _Exit ends the process at once, without the cleanup of the test program it was split off
    // from.
    std::_Exit(WriteProfileString("S", "K", "2", file) ? 0 : 1);
}

TEST_F(ProfileTest, ReadOnlyFileIsNotReplacedEvenInAWritableFolder)
{
    const std::string before = "[S]\r\nK=1\r\n";
    Put(before);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Replacing a file by renaming another over it needs write permission for the folder only, not
    // for the file. With the folder open to all, just the file's own mode 0444 can be the reason
    // for a refusal. It also lets the other user in, as mkdtemp makes the folder for its owner
    // alone.
    fs::permissions(folder, fs::perms::all);
    // The write runs in a child process, so the change of user does not reach this one, which
    // still has to read the file and remove the folder.
    EXPECT_EXIT(WriteAsOrdinaryUser(file), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(Content(), before);
}

TEST_F(ProfileTest, WriteThroughALinkReplacesTheLinkedFile)
{
    const fs::path real = folder / "real.INI";
    std::ofstream(real, std::ios::binary) << "[S]\r\nK=1\r\n";
    fs::create_symlink(real, file);
    ASSERT_TRUE(WriteProfileString("S", "K", "2", file));
    // A new file renamed to the link's own path would take the place of the link and leave the
    // linked file with its old value.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(GetProfileString("S", "K", "", real), "2");
}

// How a settings file that is a link to a file not yet there comes to be:
// the file it names is the one a write makes.
struct TLinkCase {
    const char* Name;
    std::function<void(const fs::path& folder, const fs::path& file)> Link;
    const char* Target; // in the folder
};

// A relative target counts from the folder of the link that holds it, not from the working folder
// or the first link. In the chain, "links/hop.INI" is found from the test folder, and
// "../store/real.INI" then from links, which leads to store/real.INI.
const TLinkCase LinkCases[] = {
    {"absolute link",
     [](const fs::path& folder, const fs::path& file) { fs::create_symlink(folder / "real.INI", file); }, "real.INI"},
    {"relative link", [](const fs::path&, const fs::path& file) { fs::create_symlink("real.INI", file); }, "real.INI"},
    {"relative link into a folder",
     [](const fs::path& folder, const fs::path& file) {
         fs::create_directory(folder / "store");
         fs::create_symlink("store/real.INI", file);
     },
     "store/real.INI"},
    {"chain of links, each relative to its own folder",
     [](const fs::path& folder, const fs::path& file) {
         fs::create_directory(folder / "links");
         fs::create_directory(folder / "store");
         fs::create_symlink("../store/real.INI", folder / "links" / "hop.INI");
         fs::create_symlink("links/hop.INI", file);
     },
     "store/real.INI"},
};

TEST_F(ProfileTest, WriteThroughALinkToAMissingFileMakesThatFileAndKeepsTheLink)
{
    for (const TLinkCase& c : LinkCases) {
        SCOPED_TRACE(c.Name);
        // Takes away the links, folders and target of the case before. The folder itself is made
        // again under the same name, so the fixture's paths stay right.
        fs::remove_all(folder);
        fs::create_directory(folder);
        c.Link(folder, file);
        ASSERT_TRUE(WriteProfileString("S", "K", "1", file));
        // The first write makes the target; the second finds it there and has to follow the same
        // link to a file that now exists.
        ASSERT_TRUE(WriteProfileString("S", "L", "2", file));
        EXPECT_TRUE(fs::is_symlink(file));
        std::ifstream in(folder / c.Target, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                  "[S]\r\nK=1\r\nL=2\r\n");
        EXPECT_EQ(GetProfileString("S", "K", "default", file), "1");
    }
}

TEST_F(ProfileTest, WriteThroughALinkThatLeadsNowhereIsRefused)
{
    const fs::path other = folder / "other.INI";
    // The two links name each other, so following them never reaches a file. The write has to give
    // up and leave both as they are.
    fs::create_symlink(other.filename(), file);
    fs::create_symlink(file.filename(), other);
    EXPECT_FALSE(WriteProfileString("S", "K", "v", file)) << "a loop of links";
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_TRUE(fs::is_symlink(other));

    fs::remove(file);
    fs::create_symlink("missing/real.INI", file);
    EXPECT_FALSE(WriteProfileString("S", "K", "v", file)) << "a link into a folder that is not there";
    EXPECT_FALSE(fs::exists(folder / "missing"));
    // The two entries are the links test.INI and other.INI, the second still there from the first
    // half of the test.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "no file left over";
}

TEST_F(ProfileTest, SuccessiveWritesBuildOneFile)
{
    ASSERT_TRUE(WriteProfileString("Common", "Version", "2.0.1.004", file));
    ASSERT_TRUE(WriteProfileString("System", "MainLeft", "10", file));
    // The section is found in spite of its case, so the key goes to the end of [Common], in front
    // of [System], instead of into a second section at the end of the file.
    ASSERT_TRUE(WriteProfileString("common", "ApplicationName", "X", file));
    ASSERT_TRUE(WriteProfileString("SYSTEM", "mainleft", "11", file));
    EXPECT_EQ(Content(), "[Common]\r\nVersion=2.0.1.004\r\nApplicationName=X\r\n[System]\r\nMainLeft=11\r\n");
}

TEST_F(ProfileTest, AFileInTheWindowsCodePageIsReadAsSuchAndKeepsItsBytes)
{
    // In Windows-1252 FC is "ü", 80 is the euro sign and DF is "ß", while 81 stands for nothing
    // and is read as U+0081. The literal is split after DF because the "e" would otherwise count
    // as a further hex digit.
    Put("[System]\r\nOrganisation=M\xFCller \x80\r\nOrgAddon=Stra\xDF"
        "e\r\n\r\n[Control]\r\nNet=N\x81t\r\n");
    EXPECT_EQ(GetProfileString("System", "Organisation", "", file), "Müller €");
    EXPECT_EQ(GetProfileString("Control", "Net", "", file), "N\u0081t") << "an undefined byte is kept";
    // The new line is written in UTF-8 between lines that keep their single bytes. The file is
    // mixed from here on, and the reads below show that both kinds still come out right.
    ASSERT_TRUE(WriteProfileString("System", "UserName", "Jürgen", file));
    EXPECT_EQ(Content(), "[System]\r\nOrganisation=M\xFCller \x80\r\nOrgAddon=Stra\xDF"
                         "e\r\nUserName=Jürgen\r\n\r\n[Control]\r\nNet=N\x81t\r\n");
    EXPECT_EQ(GetProfileString("System", "Organisation", "", file), "Müller €");
    EXPECT_EQ(GetProfileString("System", "UserName", "", file), "Jürgen");
}

TEST_F(ProfileTest, AFileThatIsUtf8StaysAsItIs)
{
    const std::string before = "\xEF\xBB\xBF[System]\r\nOrganisation=Müller 😀\r\n";
    Put(before);
    EXPECT_EQ(GetProfileString("System", "Organisation", "", file), "Müller 😀");
    ASSERT_TRUE(WriteProfileString("System", "UserName", "x", file));
    EXPECT_EQ(Content(), before + "UserName=x\r\n");
}

TEST_F(ProfileTest, AWriteThatRunsOutOfRoomLeavesTheOldFileWhole)
{
    // This content has 114 bytes. With 50 characters for K it grows to 163, so a limit of 120 has
    // room for the old file but not for the new one. A write straight into the file would break
    // off partway and lose the end of L.
    const std::string before = "[S]\r\nK=1\r\nL=" + std::string(100, 'l') + "\r\n";
    Put(before);
    {
        const morvane::test::TFileSizeLimit full(120);
        ASSERT_TRUE(full.Active());
        EXPECT_FALSE(WriteProfileString("S", "K", std::string(50, 'v'), file));
    }
    EXPECT_EQ(Content(), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no file left over";

    fs::remove(file);
    {
        // The new file would need ten bytes, "[S]\r\nK=v\r\n", so the write fails after it could
        // have made a file.
        const morvane::test::TFileSizeLimit full(4);
        ASSERT_TRUE(full.Active());
        EXPECT_FALSE(WriteProfileString("S", "K", "v", file));
    }
    EXPECT_FALSE(fs::exists(file)) << "a new file that could not be written is not left half written";
}

// What someone else does to the settings file between two reads, each seen
// by the second read, however soon it follows and whatever the file's size.
struct TChangeCase {
    const char* Name;
    std::function<void(const fs::path& file)> Change;
    const char* Expected; // K in section S after the change
};

void Rewrite(const fs::path& file, const std::string& content)
{
    // Writes into the existing file, which keeps its inode; only size, times and content can tell
    // that it changed.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// The cases of the same size rule out the size as the only sign of a change. The rename puts a
// different file under the same path, and the last two leave no file there to read, which must
// give the default and not the value read before.
const TChangeCase ChangeCases[] = {
    {"rewritten in place, same size", [](const fs::path& f) { Rewrite(f, "[S]\r\nK=2\r\n"); }, "2"},
    {"rewritten in place, longer", [](const fs::path& f) { Rewrite(f, "[S]\r\nK=22\r\n"); }, "22"},
    {"replaced by another file, same size",
     [](const fs::path& f) {
         Rewrite(f.string() + ".new", "[S]\r\nK=3\r\n");
         fs::rename(f.string() + ".new", f);
     },
     "3"},
    {"rewritten in the Windows code page", [](const fs::path& f) { Rewrite(f, "[S]\r\nK=\xFC\r\n"); }, "ü"},
    {"removed", [](const fs::path& f) { fs::remove(f); }, "default"},
    {"replaced by a folder",
     [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
     },
     "default"},
};

TEST_F(ProfileTest, EachReadSeesTheFileAsItIsNow)
{
    for (const TChangeCase& c : ChangeCases) {
        // The first look at the file is once a read and once a write, as either could leave
        // something remembered that the next read must not answer from.
        for (const bool afterAWrite : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (afterAWrite ? " after a write" : " after a read"));
            // The case before may have left a folder at this path, and Put could not open a file
            // there.
            fs::remove_all(file);
            Put("[S]\r\nK=0\r\n");
            if (afterAWrite) {
                ASSERT_TRUE(WriteProfileString("S", "K", "1", file));
            } else {
                ASSERT_EQ(GetProfileString("S", "K", "default", file), "0");
            }
            c.Change(file);
            EXPECT_EQ(GetProfileString("S", "K", "default", file), c.Expected);
        }
    }
}

// A write goes into the file as it is now, and keeps what someone else put there.
TEST_F(ProfileTest, AWriteAfterAChangeByAnotherProgramKeepsThatChange)
{
    Put("[S]\r\nK=0\r\n");
    ASSERT_TRUE(WriteProfileString("S", "K", "1", file));
    // Goes past the profile functions, as another program would. If the next write started from
    // the text of the last one, L=9 would be lost.
    Rewrite(file, "[S]\r\nK=1\r\nL=9\r\n");
    ASSERT_TRUE(WriteProfileString("S", "M", "2", file));
    EXPECT_EQ(Content(), "[S]\r\nK=1\r\nL=9\r\nM=2\r\n");
}

// A write that failed leaves nothing of itself behind, on disk or in what
// the next read gives.
TEST_F(ProfileTest, AFailedWriteIsNotReadBack)
{
    Put("[S]\r\nK=1\r\n");
    ASSERT_EQ(GetProfileString("S", "K", "default", file), "1");
    {
        // Four bytes are too few for the ten of the new content, so the write fails.
        const morvane::test::TFileSizeLimit full(4);
        ASSERT_TRUE(full.Active());
        EXPECT_FALSE(WriteProfileString("S", "K", "2", file));
    }
    EXPECT_EQ(GetProfileString("S", "K", "default", file), "1");
    // If K=2 had stayed in memory after the failure, this write would carry it to disk along with
    // L; the whole file is compared for that reason.
    ASSERT_TRUE(WriteProfileString("S", "L", "3", file));
    EXPECT_EQ(Content(), "[S]\r\nK=1\r\nL=3\r\n");
}

TEST_F(ProfileTest, TwoFilesReadInTurnEachKeepTheirOwnValues)
{
    const fs::path other = folder / "other.INI";
    Put("[S]\r\nK=1\r\n");
    std::ofstream(other, std::ios::binary) << "[S]\r\nK=2\r\n";
    // In the second turn each file is read again after the other one, so a value remembered
    // without its path would show up here.
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_EQ(GetProfileString("S", "K", "default", file), "1");
        EXPECT_EQ(GetProfileString("S", "K", "default", other), "2");
    }
    ASSERT_TRUE(WriteProfileString("S", "K", "3", other));
    EXPECT_EQ(GetProfileString("S", "K", "default", file), "1");
    EXPECT_EQ(GetProfileString("S", "K", "default", other), "3");
}

// A named pipe in the settings file's place is no settings file: it reads as
// missing at once, without waiting for a writer, and takes no write.
TEST_F(ProfileTest, ANamedPipeInPlaceOfTheFileIsRefusedAtOnce)
{
    Put("[S]\r\nK=1\r\n");
    // Reading the real file first makes sure that its old value is not given out once the pipe has
    // taken its place.
    ASSERT_EQ(GetProfileString("S", "K", "default", file), "1");
    fs::remove(file);
    const morvane::test::TNamedPipe pipe(file.string());
    ASSERT_TRUE(pipe.Made());
    EXPECT_EQ(GetProfileString("S", "K", "default", file), "default");
    EXPECT_FALSE(WriteProfileString("S", "K", "2", file));
    EXPECT_FALSE(pipe.Released());
}

} // namespace
