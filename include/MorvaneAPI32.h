// The 34 functions exported by libMorvaneAPI32.so.
// Texts come back as zero-terminated UTF-16 in static buffers of the library,
// valid until the next call that uses the same buffer: copy them at once.
#pragma once

#include "morvane_records.h"

#include <cstdint>

#define MORVANE_API __attribute__((visibility("default")))

extern "C" {

// Library information and language
MORVANE_API const char16_t* MorvaneDLLFullName();
MORVANE_API const char16_t* MorvaneDLLVersion();
MORVANE_API const char16_t* MorvaneDLLAbout();
MORVANE_API int32_t MorvaneDLLSelectLanguage(const uint8_t* language);

// CAN adapter state and diagnostics
MORVANE_API const char16_t* MorvaneGetCANNetName();
MORVANE_API const char16_t* MorvaneGetCANDriverName();
MORVANE_API const char16_t* MorvaneCANUSBVersion();
MORVANE_API int32_t MorvaneCANUSBHwAvailable();
MORVANE_API int32_t MorvaneCANUSBIsConnected();
MORVANE_API uint16_t MorvaneGetCANBaudrate();
MORVANE_API int32_t MorvaneGetCANBusState();
MORVANE_API int32_t MorvaneCheckCANBusState();
MORVANE_API int32_t MorvaneGetCANResult();
MORVANE_API const char16_t* MorvaneGetCANFunction();

// CAN adapter control
MORVANE_API int32_t MorvaneCANUSBInit();
MORVANE_API int32_t MorvaneCANUSBConnect();
MORVANE_API int32_t MorvaneCANUSBClose();

// Bus timing
MORVANE_API int32_t MorvaneSetCanBusInitWS(int32_t milliseconds);
MORVANE_API int32_t MorvaneGetCanBusInitWS();
MORVANE_API int32_t MorvaneSetCanBusReadTO(int32_t milliseconds);
MORVANE_API int32_t MorvaneGetCanBusReadTO();

// Bus scan and node list
MORVANE_API int32_t MorvaneNetScan();
MORVANE_API int32_t MorvaneGetDeviceList(TNodeList* list);
MORVANE_API int32_t MorvaneGetNumofDevices();

// Names
MORVANE_API const char16_t* MorvaneGetGroupName(uint16_t group);
MORVANE_API const char16_t* MorvaneGetDeviceName(uint16_t deviceType);

// Instrument records
MORVANE_API int32_t MorvaneGetDescription(int32_t node, TDeviceDescription* description, TDeviceState* state,
                                          TDeviceSetup* setup);
MORVANE_API int32_t MorvaneGetState(int32_t node, TDeviceState* state);

// Instrument control
MORVANE_API int32_t MorvaneDeviceSetup(int32_t node, TDeviceSetup setup);
MORVANE_API int32_t MorvaneDeviceStart(int32_t node);
MORVANE_API int32_t MorvaneDeviceStop(int32_t node);
MORVANE_API int32_t MorvaneDeviceContinue(int32_t node);

// Spectrum and error
MORVANE_API int32_t MorvaneGetSpectrum(int32_t node, uint8_t refresh, TSpectrumBuffer** buffer);
MORVANE_API int32_t MorvaneGetDeviceError();

} // extern "C"
