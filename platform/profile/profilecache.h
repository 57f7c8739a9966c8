// The settings file parsed once and kept for as long as the file on disk stays
// as it was: reading every setting at start looks at the file for each key,
// but parses it only when it has changed. A change made by anyone else is seen
// by the next look, as if the file were read anew each time.
//
// Whether the file is as it was is told by its stamp (filestamp.h), as long as
// the stamp is settled. Until then, as right after a write, the file is read
// again and its bytes compared with those the document stands for: a rewrite
// of the same size in the same tick of the clock keeps the stamp, not the
// bytes. Bytes that are the same keep the document, whatever the stamp says:
// parsed again, they would give the same.
//
// It holds one file, the last one asked for: the program has one settings file.
#pragma once

#include "profile/filestamp.h"
#include "profile/profiledocument.h"

#include <filesystem>
#include <optional>
#include <string>

namespace morvane::profile {

class TProfileCache {
public:
    // The clock that tells whether a stamp is settled (tests stop it).
    using TClock = timespec (*)();

    explicit TProfileCache(TClock clock = Now);

    // The document the file now holds (an empty one for a file that does not
    // exist); nothing when the file cannot be read. It lives until the next call.
    TProfileDocument* Document(const std::filesystem::path& file);

    // Writes the document that Document last gave back to its file, changes
    // and all; it then stands for what was written. When the write fails, the
    // file holds what it held before and the document is dropped.
    bool WriteBack();

private:
    bool Holds(const std::filesystem::path& file) const;
    void Forget();

    TClock clock;
    std::filesystem::path path;
    std::optional<TProfileDocument> document;
    std::string bytes; // what the document was made from, or written as
    TFileStamp stamp;
    bool settled = false;
};

} // namespace morvane::profile
