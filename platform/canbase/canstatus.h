// The statuses of our CAN layer, which the library maps and the simulated bus
// answers with.
#pragma once

#include <cstdint>

constexpr uint32_t CanStatusOk = 0x0;
constexpr uint32_t CanStatusTransmitFull = 0x1;
constexpr uint32_t CanStatusBusLight = 0x4;
constexpr uint32_t CanStatusBusHeavy = 0x8;
constexpr uint32_t CanStatusBusOff = 0x10;
constexpr uint32_t CanStatusQueueEmpty = 0x20;
constexpr uint32_t CanStatusNoAdapter = 0x1400;
constexpr uint32_t CanStatusIllegalParameter = 0x4000; // CAN_GetValue: unknown parameter or no buffer
constexpr uint32_t CanStatusDriverFailed = 0x8000;     // the adapter's driver gave no answer
constexpr uint32_t CanStatusNotInitialized = 0x4000000;
