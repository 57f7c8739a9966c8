// The instruments found by the last bus scan, looked up by node number.
#pragma once

#include "devices/morvanedevice.h"
#include "protocol/protocol.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace morvane {

class TCANConnector;

class TMorvaneDeviceList {
public:
    explicit TMorvaneDeviceList(TCANConnector& connector);
    TMorvaneDeviceList(const TMorvaneDeviceList&) = delete;
    TMorvaneDeviceList& operator=(const TMorvaneDeviceList&) = delete;

    static constexpr int32_t LookupEmpty = -1;
    static constexpr int32_t LookupNotFound = -2;
    static constexpr int32_t DeviceMissing = -1;

    void ClearPresence();
    int32_t IndexOfNode(int32_t node) const; // list index, or a lookup code
    int32_t Count() const;

    // Stored records, no bus traffic. A missing node leaves its lookup code in DeviceError.
    TDeviceDescription GetDescription(int32_t node); // all zero when the node is missing
    void GetState(int32_t node, TDeviceState& state);
    void GetSetup(int32_t node, TDeviceSetup& setup);
    TSpectrumBuffer* GetSpectrumPtr(int32_t node);

    int32_t AddDevice(std::unique_ptr<TMorvaneDevice> device);
    // A new list of the instruments that answer the probe: their number, or -1
    // when a CAN error stopped the probe.
    int32_t Scan();
    uint8_t IsPresent(int32_t node) const;

    // False with DeviceError -1 for a missing node, or the device's error code.
    bool Setup(int32_t node, const TDeviceSetup& setup);
    bool Start(int32_t node);
    bool Stop(int32_t node);
    bool Continue(int32_t node);
    // 0; -1 node missing; -2 read failed, with the device's error code in DeviceError.
    int32_t ReadSpectrum(int32_t node);

    int32_t DeviceError = 0;
    TPresenceFlags Present{};

private:
    TMorvaneDevice* Find(int32_t node);
    template <class Operation>
    bool Operate(int32_t node, Operation operation);

    TCANConnector& connector;
    std::vector<std::unique_ptr<TMorvaneDevice>> devices;
};

} // namespace morvane
