#include "can/pcanbinding.h"

// Bound only when the CAN layer has it: a layer that offers just the six
// functions leaves it null.
#pragma weak PcanWaitForFrame

namespace morvane {

uint32_t TPCANBasic::Initialize(uint16_t channel, uint16_t bitRate)
{
    // Hardware type, I/O port and interrupt only matter for non-plug-and-play adapters.
    return CAN_Initialize(channel, bitRate, 0, 0, 0);
}

uint32_t TPCANBasic::Uninitialize(uint16_t channel)
{
    return CAN_Uninitialize(channel);
}

uint32_t TPCANBasic::GetStatus(uint16_t channel)
{
    return CAN_GetStatus(channel);
}

uint32_t TPCANBasic::Read(uint16_t channel, TCANMessage& message)
{
    return CAN_Read(channel, &message, nullptr);
}

uint32_t TPCANBasic::Write(uint16_t channel, TCANMessage& message)
{
    return CAN_Write(channel, &message);
}

uint32_t TPCANBasic::GetValue(uint16_t channel, uint8_t parameter, void* buffer, uint32_t bufferLength)
{
    return CAN_GetValue(channel, parameter, buffer, bufferLength);
}

void TPCANBasic::WaitForFrame(uint16_t channel, uint32_t timeoutMicroseconds)
{
    if (PcanWaitForFrame != nullptr)
        PcanWaitForFrame(channel, timeoutMicroseconds);
}

} // namespace morvane
