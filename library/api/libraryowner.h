// The library's four long-lived objects. They are built when the library is
// loaded, in the order of the members (the channel is initialised while the
// connector is built), and torn down in reverse order when it is unloaded.
#pragma once

#include "canconnector.h"
#include "canusbinterface.h"
#include "morvanedevicelist.h"
#include "languagemanager.h"

namespace morvane {

struct TLibrary {
    TCANUSBInterface CanInterface;
    TLanguageManager Language;
    TCANConnector Connector{CanInterface, Language};
    TMorvaneDeviceList DeviceList{Connector};
};

TLibrary& Library();

} // namespace morvane
