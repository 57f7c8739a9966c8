// What the library does with one instrument. Each operation runs its fixed
// sequence of requests, updates the caller's records from the replies and
// leaves a device error code (0 on success) in the error byte.
#pragma once

#include "morvane_records.h"

#include <cstdint>

namespace morvane {

class TCANConnector;

void ReadDeviceDescription(TCANConnector& connector, uint8_t node, TDeviceDescription& description, TDeviceState& state,
                           TDeviceSetup& setup, uint8_t& error);
void StartMeasurement(TCANConnector& connector, uint8_t node, TDeviceState& state, TDeviceSetup& setup, uint8_t& error);
void StopMeasurement(TCANConnector& connector, uint8_t node, TDeviceState& state, TDeviceSetup& setup, uint8_t& error);
void ContinueMeasurement(TCANConnector& connector, uint8_t node, TDeviceState& state, TDeviceSetup& setup,
                         uint8_t& error);
void ReadSpectrum(TCANConnector& connector, uint8_t node, TDeviceState& state, TDeviceSetup& setup,
                  TSpectrumBuffer& spectrum, uint8_t& error);
// The setup record holds what to send; the wide kind gets its offset cleared.
void SetupDevice(TCANConnector& connector, uint8_t node, TDeviceState& state, TDeviceSetup& setup, uint8_t& error);

} // namespace morvane
