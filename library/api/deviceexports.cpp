// Bus scan, node list, the instruments' records, their control and spectra.
#include "MorvaneAPI32.h"

#include "api/libraryowner.h"

using namespace morvane;

namespace {

// The exports work on the one device list that Library() owns, and its DeviceError field tells how
// the latest lookup or command went. The three missing codes of a description are -1, -2 and -4,
// so that any sum of them still shows which records failed.
constexpr int32_t DescriptionMissing = -1;
constexpr int32_t StateMissing = -2;
constexpr int32_t SetupMissing = -4;
constexpr int32_t ScanFailed = -1;
constexpr int32_t SpectrumMissing = -3;

TMorvaneDeviceList& Devices()
{
    return Library().DeviceList;
}

// Where a node's lookup failed, its share of the summed result.
int32_t MissingShare(int32_t share)
{
    // DeviceError is shared by all lookups, so this must be called straight after the lookup it
    // judges and before the next one.
    return Devices().DeviceError != 0 ? share : 0;
}

int32_t Outcome(bool succeeded)
{
    return succeeded ? 0 : Devices().DeviceError;
}

} // namespace

int32_t MorvaneNetScan()
{
    // The connector must be ready before the scan; if it isn't, the node list isn't scanned at
    // all.
    if (Library().Connector.EnsureReady() != TCANConnector::ResultOk) {
        return ScanFailed;
    }
    return Devices().Scan();
}

int32_t MorvaneGetDeviceList(TNodeList* list)
{
    int32_t count = 0;
    for (int32_t node = wire::FirstNode; node <= wire::LastNode; ++node) {
        if (Devices().IsPresent(node) != 0) {
            ++count;
            if (list != nullptr) {
                // The count is raised first, which leaves element 0 free for the total: nodes 2
                // and 5 give 2, 2, 5. Elements past the count keep what the caller had there, and
                // the list has room for 15 nodes.
                list->Items[count] = node;
            }
        }
    }
    if (list != nullptr) {
        list->Items[0] = count;
    }
    return count;
}

int32_t MorvaneGetNumofDevices()
{
    return Devices().Count();
}

int32_t MorvaneGetDescription(int32_t node, TDeviceDescription* description, TDeviceState* state, TDeviceSetup* setup)
{
    const TDeviceDescription found = Devices().GetDescription(node);
    // Taken before GetState runs. A missing description and setup with a state found give -1 + -4
    // = -5; all three missing give -7.
    int32_t result = MissingShare(DescriptionMissing);
    if (description != nullptr) {
        *description = found;
    }
    // The lookup is needed for its share of the result even when the caller passes null, so a
    // scratch record takes the data.
    TDeviceState unusedState{};
    Devices().GetState(node, state != nullptr ? *state : unusedState);
    result += MissingShare(StateMissing);
    TDeviceSetup unusedSetup{};
    Devices().GetSetup(node, setup != nullptr ? *setup : unusedSetup);
    return result + MissingShare(SetupMissing);
}

int32_t MorvaneGetState(int32_t node, TDeviceState* state)
{
    TDeviceState unusedState{};
    Devices().GetState(node, state != nullptr ? *state : unusedState);
    return MissingShare(StateMissing);
}

int32_t MorvaneDeviceSetup(int32_t node, TDeviceSetup setup)
{
    return Outcome(Devices().Setup(node, setup));
}

int32_t MorvaneDeviceStart(int32_t node)
{
    return Outcome(Devices().Start(node));
}

int32_t MorvaneDeviceStop(int32_t node)
{
    return Outcome(Devices().Stop(node));
}

int32_t MorvaneDeviceContinue(int32_t node)
{
    return Outcome(Devices().Continue(node));
}

int32_t MorvaneGetSpectrum(int32_t node, uint8_t refresh, TSpectrumBuffer** buffer)
{
    if (refresh != 0) {
        const int32_t read = Devices().ReadSpectrum(node);
        if (read != 0) {
            // Leaves before buffer is touched, so after a failed read the caller's pointer is as
            // it was; a missing spectrum, by contrast, sets it to null and returns -3.
            return read;
        }
    }
    TSpectrumBuffer* spectrum = Devices().GetSpectrumPtr(node);
    if (buffer != nullptr) {
        *buffer = spectrum;
    }
    return spectrum != nullptr ? 0 : SpectrumMissing;
}

int32_t MorvaneGetDeviceError()
{
    return Devices().DeviceError;
}
