// The CAN adapter interface that libMorvaneAPI32.so calls, provided by
// libpcanbasic.so. The back end is chosen by MORVANE_CAN at each CAN_Initialize:
//   socketcan:IFACE  a raw SocketCAN socket (default socketcan:can0)
//   sim[:LIST]       simulated instruments in this process
#pragma once

#include "canmessage.h"
#include "canstatus.h"

#include <cstdint>

#define PCAN_API __attribute__((visibility("default")))

constexpr uint16_t CanChannelUsb1 = 0x51;
constexpr uint16_t CanBitRate1M = 0x0014;
constexpr uint16_t CanBitRate500K = 0x001C;
constexpr uint8_t CanParameterVersionText = 6;

extern "C" {
PCAN_API uint32_t CAN_Initialize(uint16_t channel, uint16_t bitRate, uint8_t hardwareType,
                                 uint32_t ioPort, uint16_t interrupt);
PCAN_API uint32_t CAN_Uninitialize(uint16_t channel);
PCAN_API uint32_t CAN_GetStatus(uint16_t channel);
PCAN_API uint32_t CAN_Read(uint16_t channel, TCANMessage* message, void* timestamp);
PCAN_API uint32_t CAN_Write(uint16_t channel, TCANMessage* message);
PCAN_API uint32_t CAN_GetValue(uint16_t channel, uint8_t parameter, void* buffer,
                               uint32_t bufferLength);
}
