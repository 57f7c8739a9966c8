#include "api/libraryowner.h"

namespace morvane {

namespace {

TLibrary library;

} // namespace

TLibrary& Library()
{
    return library;
}

} // namespace morvane
