#include "profile/profilecache.h"

#include "profile/profilefile.h"

#include <utility>

namespace morvane::profile {

TProfileCache::TProfileCache(TClock clock) : clock(clock)
{
}

// The moment is taken before the file is looked at, so that a change made
// after it can never count as settled.
TProfileDocument* TProfileCache::Document(const std::filesystem::path& file)
{
    const timespec now = clock();
    if (Holds(file) && settled && FileStampAt(file) == stamp) {
        return &*document;
    }
    std::optional<TProfileFileContent> content = ReadProfileFile(file);
    if (!content) {
        Forget();
        return nullptr;
    }
    if (!Holds(file) || content->Bytes != bytes) {
        path = file;
        document.emplace(content->Bytes);
        bytes = std::move(content->Bytes);
    }
    stamp = content->Stamp;
    settled = Settled(stamp, now);
    return &*document;
}

// The stamp is taken after the write; one of a change that someone else made
// meanwhile is not settled, so the bytes are compared before it counts.
bool TProfileCache::WriteBack()
{
    std::string content = document->Content();
    const timespec now = clock();
    if (!ReplaceProfileFile(path, content)) {
        Forget();
        return false;
    }
    bytes = std::move(content);
    stamp = FileStampAt(path).value_or(TFileStamp{});
    settled = Settled(stamp, now);
    return true;
}

bool TProfileCache::Holds(const std::filesystem::path& file) const
{
    return document && path == file;
}

void TProfileCache::Forget()
{
    document.reset();
    bytes.clear();
    stamp = {};
    settled = false;
}

} // namespace morvane::profile
