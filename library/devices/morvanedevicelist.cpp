/*
 * Owns the devices found on the bus and passes each request to the one with the given node number.
 * Lookups go through Find, which resets DeviceError, and commands go through Operate, which
 * replaces it with the device's own code on failure. A scan destroys the previous devices, so a
 * spectrum pointer obtained earlier must not be used after it.
 */
#include "devices/morvanedevicelist.h"

#include <algorithm>

namespace morvane {

namespace {

// Only a starting capacity; the list can grow past it.
constexpr std::size_t ReservedEntries = 16;

} // namespace

TMorvaneDeviceList::TMorvaneDeviceList(TCANConnector& connector) : connector(connector)
{
    devices.reserve(ReservedEntries);
}

void TMorvaneDeviceList::ClearPresence()
{
    Present.fill(0);
}

int32_t TMorvaneDeviceList::IndexOfNode(int32_t node) const
{
    if (devices.empty()) {
        return LookupEmpty;
    }
    // Should two entries share a node number, the first one added is found.
    const auto found = std::ranges::find_if(devices, [node](const auto& device) { return device->Node == node; });
    return found == devices.end() ? LookupNotFound : static_cast<int32_t>(found - devices.begin());
}

int32_t TMorvaneDeviceList::Count() const
{
    return static_cast<int32_t>(devices.size());
}

TMorvaneDevice* TMorvaneDeviceList::Find(int32_t node)
{
    const int32_t index = IndexOfNode(node);
    // An index such as 3 becomes 0, meaning no error, while the negative lookup codes pass through
    // unchanged.
    DeviceError = std::min(index, 0);
    return index < 0 ? nullptr : devices[static_cast<std::size_t>(index)].get();
}

TDeviceDescription TMorvaneDeviceList::GetDescription(int32_t node)
{
    const TMorvaneDevice* device = Find(node);
    return device ? device->Description : TDeviceDescription{};
}

void TMorvaneDeviceList::GetState(int32_t node, TDeviceState& state)
{
    // For a missing node the caller's record keeps its old contents, so DeviceError has to be
    // checked.
    if (const TMorvaneDevice* device = Find(node)) {
        state = device->State;
    }
}

void TMorvaneDeviceList::GetSetup(int32_t node, TDeviceSetup& setup)
{
    if (const TMorvaneDevice* device = Find(node)) {
        setup = device->CurrentSetup;
    }
}

TSpectrumBuffer* TMorvaneDeviceList::GetSpectrumPtr(int32_t node)
{
    TMorvaneDevice* device = Find(node);
    return device ? device->SpectrumPtr : nullptr;
}

int32_t TMorvaneDeviceList::AddDevice(std::unique_ptr<TMorvaneDevice> device)
{
    devices.push_back(std::move(device));
    return Count() - 1;
}

int32_t TMorvaneDeviceList::Scan()
{
    // Emptied before probing, so a failed probe leaves no devices from an earlier scan.
    devices.clear();
    ClearPresence();
    if (ScanNodes(connector, Present) < 0) {
        return -1;
    }
    // LastNode has to stay below 255, or the 8-bit counter would wrap and the loop would not end.
    for (uint8_t node = wire::FirstNode; node <= wire::LastNode; ++node) {
        if (Present[node] != 0) {
            const int32_t index = AddDevice(std::make_unique<TMorvaneDevice>(connector, node));
            // The result is not checked here: an instrument that answered the probe stays listed
            // even when its records could not be read, with the reason in its LastError.
            devices[static_cast<std::size_t>(index)]->Refresh();
        }
    }
    return Count();
}

uint8_t TMorvaneDeviceList::IsPresent(int32_t node) const
{
    // The range check comes first because a negative node would turn into a huge index.
    return node >= wire::FirstNode && node <= wire::LastNode ? Present[static_cast<std::size_t>(node)] : 0;
}

template <class Operation>
bool TMorvaneDeviceList::Operate(int32_t node, Operation operation)
{
    TMorvaneDevice* device = Find(node);
    if (!device) {
        // Replaces both lookup codes, so callers of a command see one value whether the list is
        // empty or just lacks the node.
        DeviceError = DeviceMissing;
        return false;
    }
    if (operation(*device)) {
        return true;
    }
    DeviceError = device->LastError;
    return false;
}

bool TMorvaneDeviceList::Setup(int32_t node, const TDeviceSetup& setup)
{
    return Operate(node, [&setup](TMorvaneDevice& device) { return device.Setup(setup) == 0; });
}

bool TMorvaneDeviceList::Start(int32_t node)
{
    return Operate(node, [](TMorvaneDevice& device) {
        device.Start();
        return device.State.Running != 0;
    });
}

bool TMorvaneDeviceList::Stop(int32_t node)
{
    // Success is judged by the running state, so a failure of the spectrum read that follows a
    // stop shows in the device's LastError and not in DeviceError.
    return Operate(node, [](TMorvaneDevice& device) {
        device.Stop();
        return device.State.Running == 0;
    });
}

bool TMorvaneDeviceList::Continue(int32_t node)
{
    return Operate(node, [](TMorvaneDevice& device) {
        device.Continue();
        return device.State.Running != 0;
    });
}

int32_t TMorvaneDeviceList::ReadSpectrum(int32_t node)
{
    TMorvaneDevice* device = Find(node);
    if (!device) {
        // Here DeviceError carries device codes only; the return value already tells that the node
        // is missing.
        DeviceError = 0;
        return -1;
    }
    if (device->ReadSpectrum() < 0) {
        DeviceError = device->LastError;
        return -2;
    }
    return 0;
}

} // namespace morvane
