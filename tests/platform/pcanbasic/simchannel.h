// A fixture that brings the adapter channel of libpcanbasic.so up on the
// simulated instruments, on the virtual clock, and tears it down again.
#pragma once

#include "pcanbasic/pcanbasic.h"
#include "pcanbasic/simaccess.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace morvane::can::test {

uint32_t initialize(const std::string& setting);
// Releases the channel and leaves it on an interface that does not exist, so
// that the next case starts without a back end.
void releaseChannel();
TCANMessage request(uint8_t node, std::initializer_list<uint8_t> bytes);
std::string versionText();

class SimChannel : public ::testing::Test {
protected:
    void SetUp() override;
    // Drops the simulated bus too, so that each case starts with fresh
    // instruments even when the cases share one process.
    void TearDown() override;

    // Writes a request and reads the one frame that answers it.
    std::optional<TCANMessage> transact(uint8_t node, std::initializer_list<uint8_t> bytes);

    sim::VirtualBus* bus = nullptr;
};

} // namespace morvane::can::test
