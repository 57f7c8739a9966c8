// A settings file of the operator's own, used where the program's folder
// cannot be written, starts from the file beside the program, so that the
// language and device names an installed copy comes with are not lost.
#pragma once

#include <QString>

namespace morvane {

// Where settingsFile does not exist yet, makes it a copy of original, byte for
// byte whatever its encoding, as a new file that the operator may write
// whatever mode original has. True when the copy was made. Nothing is done
// when settingsFile is there already (it is never replaced, nor is what
// stands in its place), or when original is missing, is not a regular file
// or cannot be read; a copy that cannot be finished leaves nothing behind.
bool StartSettingsFileAsCopy(const QString& settingsFile, const QString& original);

} // namespace morvane
