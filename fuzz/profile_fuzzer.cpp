// The settings-file layer on any file and any names and value: it reads a
// key, writes it and reads it back. A write it takes changes one line or adds
// lines, and leaves the bytes of every other line as they were; the key then
// reads as written and another key as before, and a UTF-16 file keeps its
// byte-order mark and its whole units. A write it refuses leaves the file as
// it was. The layer keeps the file it parsed: the file is rewritten in place
// for every input, often with the same size in the same tick of the clock,
// and after a write once more, and each read must see the file as it is.
#include "fuzzcheck.h"
#include "profile/codepage.h"
#include "profile/profile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace morvane::profile;
using morvane::fuzz::Check;

namespace {

const std::string Default = "\x01 not in the file";
constexpr std::string_view Blanks = " \t";

std::filesystem::path Folder()
{
    return std::filesystem::temp_directory_path() / ("profile_fuzzer." + std::to_string(::getpid()));
}

void RemoveFolder()
{
    std::error_code error;
    std::filesystem::remove_all(Folder(), error);
}

// One settings file for the whole run, in a folder of this process's own,
// removed when the run ends.
const std::filesystem::path& SettingsFile()
{
    static const std::filesystem::path file = [] {
        std::filesystem::create_directories(Folder());
        std::atexit(RemoveFolder);
        return Folder() / "fuzz.INI";
    }();
    return file;
}

void Put(const std::string& content)
{
    std::ofstream(SettingsFile(), std::ios::binary | std::ios::trunc) << content;
}

std::string Content()
{
    std::ifstream in(SettingsFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A value as a read gives it back: blanks around it and one pair of quotes off.
std::string AsRead(std::string_view value)
{
    const size_t first = value.find_first_not_of(Blanks);
    value = first == std::string_view::npos ? std::string_view() : value.substr(first);
    value = value.substr(0, value.find_last_not_of(Blanks) + 1);
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
    return std::string(quoted ? value.substr(1, value.size() - 2) : value);
}

bool IsUtf16(std::string_view content)
{
    return content.starts_with("\xFF\xFE") || content.starts_with("\xFE\xFF");
}

// The file as the units it is made of: its bytes, or the 16-bit units of a
// UTF-16 file (its byte-order mark the first), with a byte left over as a
// unit of its own that no unit of the text can equal.
std::vector<uint32_t> Units(std::string_view content)
{
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(content[i])); };
    std::vector<uint32_t> units;
    if (!IsUtf16(content)) {
        for (size_t i = 0; i < content.size(); ++i) {
            units.push_back(byte(i));
        }
        return units;
    }
    const bool bigEndian = content.starts_with("\xFE");
    size_t i = 0;
    for (; i + 1 < content.size(); i += 2) {
        units.push_back(bigEndian ? (byte(i) << 8) | byte(i + 1) : byte(i) | (byte(i + 1) << 8));
    }
    if (i < content.size()) {
        units.push_back(0x10000 | byte(i));
    }
    return units;
}

// Whether after differs from before in at most one line's text, with lines
// added or not: what before holds between the part that both begin with and
// the part that both end with has no line feed.
bool KeepsEveryOtherLine(std::string_view before, std::string_view after)
{
    const std::vector<uint32_t> old = Units(before);
    const std::vector<uint32_t> now = Units(after);
    const auto changed = std::mismatch(old.begin(), old.end(), now.begin(), now.end()).first;
    auto changedEnd = old.end();
    auto nowEnd = now.end();
    while (changedEnd != changed && nowEnd != now.begin() + (changed - old.begin()) && changedEnd[-1] == nowEnd[-1]) {
        --changedEnd;
        --nowEnd;
    }
    return std::find(changed, changedEnd, uint32_t{'\n'}) == changedEnd;
}

bool KeepsItsEncoding(std::string_view before, std::string_view after)
{
    if (!IsUtf16(before)) {
        return !IsUtf16(after);
    }
    return after.substr(0, 2) == before.substr(0, 2) && (after.size() - before.size()) % 2 == 0;
}

bool SameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(24);
    const std::string key = input.ConsumeRandomLengthString(24);
    const std::string value = input.ConsumeRandomLengthString(64);
    const std::string before = input.ConsumeRemainingBytesAsString();
    Put(before);
    const std::filesystem::path& file = SettingsFile();
    const std::string read = GetProfileString(section, key, Default, file);
    Check(read == Default || IsUtf8(read), "a value read in UTF-8");
    const std::string other = GetProfileString("System", "Organisation", Default, file);

    if (!WriteProfileString(section, key, value, file)) {
        Check(Content() == before, "a refused write leaves the file");
        return 0;
    }
    const std::string after = Content();
    Check(KeepsEveryOtherLine(before, after), "lines not written keep their bytes");
    Check(KeepsItsEncoding(before, after), "the file keeps its encoding");
    Check(GetProfileString(section, key, Default, file) == AsRead(value), "the key reads as written");
    if (!SameName(section, "System") || !SameName(key, "Organisation")) {
        Check(GetProfileString("System", "Organisation", Default, file) == other, "another key as before");
    }
    Put(before);
    Check(GetProfileString(section, key, Default, file) == read, "a file rewritten after a write reads anew");
    return 0;
}
