// How an adapter status becomes the library's own result code. Each operation
// passes on the statuses it knows, renumbers three of them, and folds every
// other status into one code of its own, so the operator can tell from the
// number alone which call failed.
#pragma once

#include <cstdint>

namespace morvane {

enum class CanOperation : uint8_t { Init, Uninit, GetVersion, GetStatus, Read, Write };

uint32_t MapCanStatus(CanOperation operation, uint32_t status);

} // namespace morvane
