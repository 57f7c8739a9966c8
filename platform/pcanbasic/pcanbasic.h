// The CAN adapter interface that libMorvaneAPI32.so calls, provided by
// libpcanbasic.so. The back end is chosen by MORVANE_CAN at each CAN_Initialize:
//   socketcan:IFACE  a raw SocketCAN socket (default socketcan:can0)
//   sim[:LIST]       simulated instruments in this process
#pragma once

#include "canbase/canmessage.h"
#include "canbase/canstatus.h"

#include <cstdint>

#define PCAN_API __attribute__((visibility("default")))

constexpr uint16_t CanChannelUsb1 = 0x51;
constexpr uint16_t CanBitRate1M = 0x0014;
constexpr uint16_t CanBitRate500K = 0x001C;
constexpr uint8_t CanParameterVersionText = 6;

extern "C" {
PCAN_API uint32_t CAN_Initialize(uint16_t channel, uint16_t bitRate, uint8_t hardwareType, uint32_t ioPort,
                                 uint16_t interrupt);
PCAN_API uint32_t CAN_Uninitialize(uint16_t channel);
PCAN_API uint32_t CAN_GetStatus(uint16_t channel);
PCAN_API uint32_t CAN_Read(uint16_t channel, TCANMessage* message, void* timestamp);
PCAN_API uint32_t CAN_Write(uint16_t channel, TCANMessage* message);
PCAN_API uint32_t CAN_GetValue(uint16_t channel, uint8_t parameter, void* buffer, uint32_t bufferLength);

// Our layer's own, beside the six: waits without using the processor until a
// received frame is there for CAN_Read or the time-out has passed, whichever
// comes first. CanStatusOk when a frame is there, CanStatusQueueEmpty when the
// time passed without one. On the simulated bus's virtual clock it returns at
// once: frames are due at once there, and nothing else arrives while it waits.
PCAN_API uint32_t PcanWaitForFrame(uint16_t channel, uint32_t timeoutMicroseconds);
}
