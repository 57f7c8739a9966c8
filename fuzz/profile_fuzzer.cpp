// The settings-file layer on any file and any names and value: it reads a
// key, writes it and reads it back. A write it takes leaves a UTF-8 file in
// which the key reads as written and another key as before; a write it
// refuses leaves the file as it was. The layer keeps the file it parsed: the
// file is rewritten in place for every input, often with the same size in the
// same tick of the clock, and after a write once more, and each read must see
// the file as it is.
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
    Check(IsUtf8(Content()), "a written file in UTF-8");
    Check(GetProfileString(section, key, Default, file) == AsRead(value), "the key reads as written");
    if (!SameName(section, "System") || !SameName(key, "Organisation")) {
        Check(GetProfileString("System", "Organisation", Default, file) == other, "another key as before");
    }
    Put(before);
    Check(GetProfileString(section, key, Default, file) == read, "a file rewritten after a write reads anew");
    return 0;
}
