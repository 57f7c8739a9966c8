// The library's four long-lived objects. They are built when the library is
// loaded, in the order of the members (the channel is initialised while the
// connector is built), and torn down in reverse order when it is unloaded.
#pragma once

#include "can/canconnector.h"
#include "can/canusbinterface.h"
#include "devices/morvanedevicelist.h"
#include "texts/languagemanager.h"

namespace morvane {

struct TLibrary {
    TCANUSBInterface CanInterface;
    TLanguageManager Language;
    TCANConnector Connector{CanInterface, Language};
    TMorvaneDeviceList DeviceList{Connector};
};

TLibrary& Library();

} // namespace morvane
