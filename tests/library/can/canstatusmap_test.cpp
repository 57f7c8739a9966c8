/*
 * Runs a table of operation, raw status and expected code through the status mapping. The
 * operation matters as much as the status: 0x10 is passed on by GetStatus but becomes 0x9991 from
 * Init. Statuses with no meaning of their own for an operation end in that operation's catch-all
 * code.
 */
#include "can/canstatusmap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace morvane {
namespace {

using Op = CanOperation;

struct MappingCase {
    Op operation;
    uint32_t status;
    uint32_t result;
};

// The catch-all codes run from 0x9991 for Init to 0x9996 for Write. The last row has every bit set
// and still gets the catch-all of Read, so statuses are compared as whole values and not bit by
// bit.
constexpr MappingCase MappingCases[] = {
    {Op::Init, 0x0, 0x0},
    {Op::Write, 0x0, 0x0},
    // Bus states: passed on by the frame and status calls only.
    {Op::GetStatus, 0x10, 0x10},
    {Op::Read, 0x4, 0x4},
    {Op::Write, 0x8, 0x8},
    {Op::Init, 0x10, 0x9991},
    {Op::Uninit, 0x4, 0x9992},
    {Op::GetVersion, 0x8, 0x9993},
    // An empty receive queue is no bus status.
    {Op::Read, 0x20, 0x20},
    {Op::Write, 0x20, 0x20},
    {Op::GetStatus, 0x20, 0x9994},
    // Init's own failures.
    {Op::Init, 0x200, 0x200},
    {Op::Init, 0x400, 0x400},
    {Op::Init, 0x800, 0x800},
    {Op::Init, 0x1400, 0x1400},
    {Op::Read, 0x1400, 0x9995},
    {Op::Uninit, 0x200, 0x9992},
    {Op::GetVersion, 0x4000, 0x4000},
    {Op::Init, 0x4000, 0x9991},
    {Op::GetVersion, 0x8000, 0x8000},
    {Op::Read, 0x8000, 0x8000},
    {Op::Write, 0x8000, 0x8000},
    {Op::GetStatus, 0x8000, 0x9994},
    {Op::Uninit, 0x8000, 0x9992},
    // Renumbered statuses: 0x2000000 only from Init.
    {Op::Init, 0x2000000, 0x2002},
    {Op::Uninit, 0x2000000, 0x9992},
    {Op::GetVersion, 0x2000000, 0x9993},
    {Op::GetStatus, 0x2000000, 0x9994},
    {Op::Read, 0x2000000, 0x9995},
    {Op::Write, 0x2000000, 0x9996},
    {Op::Init, 0x8000000, 0x2004},
    {Op::Write, 0x8000000, 0x9996},
    {Op::Init, 0x4000000, 0x2000},
    {Op::Uninit, 0x4000000, 0x2000},
    {Op::GetVersion, 0x4000000, 0x2000},
    {Op::GetStatus, 0x4000000, 0x2000},
    {Op::Read, 0x4000000, 0x2000},
    {Op::Write, 0x4000000, 0x2000},
    // Anything else: one code per operation.
    {Op::Init, 0x1, 0x9991},
    {Op::Uninit, 0x1, 0x9992},
    {Op::GetVersion, 0x1, 0x9993},
    {Op::GetStatus, 0x1, 0x9994},
    {Op::Read, 0x1, 0x9995},
    {Op::Write, 0x1, 0x9996},
    {Op::Read, 0xFFFFFFFF, 0x9995},
};

TEST(CanStatusMap, EveryOperationMapsByItsOwnColumn)
{
    for (const MappingCase& c : MappingCases) {
        // The cast is needed because a scoped enum has no stream output; std::hex comes after it,
        // so only the status is printed in hexadecimal.
        EXPECT_EQ(MapCanStatus(c.operation, c.status), c.result)
            << "operation " << static_cast<int>(c.operation) << " status 0x" << std::hex << c.status;
    }
}

} // namespace
} // namespace morvane
