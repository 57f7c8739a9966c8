#include "profile/profilecache.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using morvane::profile::TProfileCache;

namespace {

// A clock that stands at the epoch: every file's times lie ahead of it, so
// that no stamp is ever settled, however slowly the test runs.
timespec Epoch()
{
    return {};
}

// A shared mapping of a file: its first write sets the file's times, the
// writes after it to the same page set none, so they keep the file's stamp,
// as a rewrite of the same size within one tick of the clock would.
class TMappedFile {
public:
    TMappedFile(const fs::path& file, size_t size) : size(size)
    {
        descriptor = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
        bytes = mapped == MAP_FAILED ? nullptr : static_cast<char*>(mapped);
    }
    ~TMappedFile()
    {
        if (bytes != nullptr) {
            ::munmap(bytes, size);
        }
        ::close(descriptor);
    }
    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;

    char* Bytes() const { return bytes; }

private:
    size_t size;
    int descriptor = -1;
    char* bytes = nullptr;
};

TEST(ProfileCache, AChangeThatKeepsTheStampIsSeenWhileTheStampIsFresh)
{
    std::string pattern = (fs::temp_directory_path() / "profilecache-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path file = folder / "test.INI";
    const std::string content = "[S]\r\nK=0\r\n";
    const size_t value = content.find('0');
    std::ofstream(file, std::ios::binary) << content;
    {
        const TMappedFile mapped(file, content.size());
        ASSERT_NE(mapped.Bytes(), nullptr);
        mapped.Bytes()[value] = '1';
        TProfileCache cache(Epoch);
        ASSERT_NE(cache.Document(file), nullptr);
        EXPECT_EQ(cache.Document(file)->Value("S", "K"), "1");
        mapped.Bytes()[value] = '2';
        EXPECT_EQ(cache.Document(file)->Value("S", "K"), "2");
    }
    fs::remove_all(folder);
}

} // namespace
