// The directory picker's texts in German, English and French.
#pragma once

#include <QString>

namespace morvane {

struct TChangeDirectoryTexts {
    QString Caption;
    QString Close;
    QString Cancel;
    QString Help;
};

extern const TChangeDirectoryTexts ChangeDirectoryGerman;
extern const TChangeDirectoryTexts ChangeDirectoryEnglish;
extern const TChangeDirectoryTexts ChangeDirectoryFrench;

} // namespace morvane
