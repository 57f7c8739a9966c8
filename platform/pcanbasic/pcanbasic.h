// The CAN adapter interface that libMorvaneAPI32.so calls, provided by
// libpcanbasic.so. The back end is chosen by MORVANE_CAN at each CAN_Initialize:
//   socketcan:IFACE  a raw SocketCAN socket (default socketcan:can0)
//   sim[:LIST]       simulated instruments in this process
#pragma once

#include <cstdint>

#define PCAN_API __attribute__((visibility("default")))

#pragma pack(push, 1)
// One standard CAN frame as the adapter reads and writes it.
struct TCANMessage {
    uint32_t ID;        // 11-bit identifier
    uint8_t MsgType;    // 0 = standard frame
    uint8_t Len;        // valid data bytes, 0 to 8
    uint8_t Data[8];
};
#pragma pack(pop)
static_assert(sizeof(TCANMessage) == 14);
constexpr uint8_t CanMaxDataBytes = 8;

// Adapter statuses the library maps.
constexpr uint32_t CanStatusOk = 0x0;
constexpr uint32_t CanStatusTransmitFull = 0x1;
constexpr uint32_t CanStatusBusLight = 0x4;
constexpr uint32_t CanStatusBusHeavy = 0x8;
constexpr uint32_t CanStatusBusOff = 0x10;
constexpr uint32_t CanStatusQueueEmpty = 0x20;
constexpr uint32_t CanStatusNoAdapter = 0x1400;
constexpr uint32_t CanStatusIllegalParameter = 0x4000; // CAN_GetValue: unknown parameter or no buffer
constexpr uint32_t CanStatusDriverFailed = 0x8000; // the adapter's driver gave no answer
constexpr uint32_t CanStatusNotInitialized = 0x4000000;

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
