#include "profile/profilefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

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

// A settings file that is a link stays a link: the file at the end of its
// chain of links is replaced, or made when it is not there yet (the folders
// above it are not). A link's target is relative to the link's folder. A
// chain that does not end, as a loop does, has no file at its end.
std::optional<fs::path> LinkedFile(const fs::path& file)
{
    constexpr int MostLinks = 40; // as many as the system follows
    fs::path at = file;
    for (int links = 0; links <= MostLinks; ++links) {
        std::error_code error;
        if (!fs::is_symlink(at, error)) {
            return at;
        }
        const fs::path target = fs::read_symlink(at, error);
        if (error) {
            return std::nullopt;
        }
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return std::nullopt;
}

// The size the file's status gave, read in place, then whatever the file has
// grown by since.
bool ReadAll(int descriptor, size_t size, std::string& bytes)
{
    bytes.resize(size);
    size_t held = 0;
    std::array<char, 4096> more{};
    while (true) {
        const bool inPlace = held < bytes.size();
        char* into = inPlace ? bytes.data() + held : more.data();
        const ssize_t n = ::read(descriptor, into, inPlace ? bytes.size() - held : more.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            bytes.resize(held);
            return n == 0;
        }
        if (!inPlace) {
            bytes.append(more.data(), static_cast<size_t>(n));
        }
        held += static_cast<size_t>(n);
    }
}

// Opened without waiting, as a named pipe in the file's place would have it
// wait for a writer; the kind is then asked of what was opened. The stamp is
// taken before the bytes are read, so that a change made while they are read
// leaves a stamp that tells of it.
std::optional<TProfileFileContent> ReadOpenedFile(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    TProfileFileContent content{std::string(), StampOf(status)};
    if (!ReadAll(descriptor, static_cast<size_t>(status.st_size), content.Bytes)) {
        return std::nullopt;
    }
    return content;
}

} // namespace

std::optional<TProfileFileContent> ReadProfileFile(const fs::path& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return errno == ENOENT || errno == ENOTDIR ? std::optional(TProfileFileContent{}) : std::nullopt;
    }
    std::optional<TProfileFileContent> content = ReadOpenedFile(descriptor);
    ::close(descriptor);
    return content;
}

bool ReplaceProfileFile(const fs::path& file, const std::string& content)
{
    const std::optional<fs::path> target = LinkedFile(file);
    if (!target) {
        return false;
    }
    std::error_code error;
    return fs::exists(*target, error) ? ReplaceExistingFile(*target, content) : WriteNewFile(*target, content);
}

} // namespace morvane::profile
