#include "profile/profilefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace morvane::profile {

namespace fs = std::filesystem;

namespace {

constexpr mode_t NewFileMode = 0666; // narrowed by the umask, as for any new file
constexpr const char* SiblingSuffix = ".XXXXXX";

bool WriteAll(int descriptor, const std::string& content)
{
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(descriptor, content.data() + written, content.size() - written);
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

bool CloseAfterWrite(int descriptor, const std::string& content)
{
    const bool written = WriteAll(descriptor, content);
    return ::close(descriptor) == 0 && written;
}

// A new file has no old content to protect: it is written where it belongs.
bool WriteNewFile(const fs::path& file, const std::string& content)
{
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    if (descriptor < 0) {
        return false;
    }
    if (!CloseAfterWrite(descriptor, content)) {
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

// Renaming over a file needs only the folder's permission; the file's own
// must decide, so that a settings file made read-only stays as it is.
bool ReplaceExistingFile(const fs::path& file, const std::string& content)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
        return false;
    }
    std::string sibling = file.string() + SiblingSuffix;
    const int descriptor = ::mkostemp(sibling.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool kept = ::fchmod(descriptor, status.st_mode & 07777) == 0;
    if (!CloseAfterWrite(descriptor, content) || !kept || std::rename(sibling.c_str(), file.c_str()) != 0) {
        ::unlink(sibling.c_str());
        return false;
    }
    return true;
}

// A settings file that is a link stays a link: the file it points to is replaced.
fs::path ResolvedTarget(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_symlink(file, error)) {
        return file;
    }
    const fs::path target = fs::weakly_canonical(file, error);
    return error ? file : target;
}

} // namespace

std::optional<std::string> ReadProfileFile(const fs::path& file)
{
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) {
        return std::string();
    }
    if (error || status.type() != fs::file_type::regular) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ReplaceProfileFile(const fs::path& file, const std::string& content)
{
    const fs::path target = ResolvedTarget(file);
    std::error_code error;
    return fs::exists(target, error) ? ReplaceExistingFile(target, content) : WriteNewFile(target, content);
}

} // namespace morvane::profile
