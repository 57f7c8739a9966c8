/*
 * Looks a raw status up in a table with a row per known status and a column per operation. A
 * status without a row, or with No in the operation's column, gets that operation's fallback code.
 */
#include "can/canstatusmap.h"

#include <array>
#include <cstddef>

namespace morvane {
namespace {

constexpr std::size_t OperationCount = 6;
using ResultRow = std::array<uint32_t, OperationCount>;

// Marks a status that an operation does not list.
constexpr uint32_t No = 0xFFFFFFFF;

struct StatusRow {
    uint32_t status;
    ResultRow results; // by CanOperation: Init, Uninit, GetVersion, GetStatus, Read, Write
};

constexpr StatusRow StatusTable[] = {
    {0x0000000, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000}},
    {0x0000004, {No, No, No, 0x0004, 0x0004, 0x0004}},
    {0x0000008, {No, No, No, 0x0008, 0x0008, 0x0008}},
    {0x0000010, {No, No, No, 0x0010, 0x0010, 0x0010}},
    {0x0000020, {No, No, No, No, 0x0020, 0x0020}},
    {0x0000200, {0x0200, No, No, No, No, No}},
    {0x0000400, {0x0400, No, No, No, No, No}},
    {0x0000800, {0x0800, No, No, No, No, No}},
    {0x0001400, {0x1400, No, No, No, No, No}},
    {0x0004000, {No, No, 0x4000, No, No, No}},
    {0x0008000, {No, No, 0x8000, No, 0x8000, 0x8000}},
    {0x2000000, {0x2002, No, No, No, No, No}},
    {0x4000000, {0x2000, 0x2000, 0x2000, 0x2000, 0x2000, 0x2000}},
    {0x8000000, {0x2004, No, No, No, No, No}},
};

constexpr ResultRow UnlistedResults = {0x9991, 0x9992, 0x9993, 0x9994, 0x9995, 0x9996};

} // namespace

// Status 0x20 gives 0x0020 for Read but 0x9994 for GetStatus, whose column holds No. The whole
// value must match a row, so combined bits such as 0x0C give Read 0x9995.
uint32_t MapCanStatus(CanOperation operation, uint32_t status)
{
    // The enumerator is the index, so CanOperation, the table's columns and UnlistedResults must
    // keep the same order.
    const auto column = static_cast<std::size_t>(operation);
    for (const StatusRow& row : StatusTable) {
        if (row.status == status && row.results[column] != No)
            return row.results[column];
    }
    return UnlistedResults[column];
}

} // namespace morvane
