// Lets tests reach the simulated bus that the sim back end of libpcanbasic.so
// is using. Null while the SocketCAN back end is active or before the first
// CAN_Initialize. The bus lives on across re-initialisations as long as
// MORVANE_CAN names the same instruments; a changed list builds a new bus.
#pragma once

#include "pcanbasic/pcanbasic.h"
#include "simulator/virtualbus.h"

PCAN_API morvane::sim::VirtualBus* PcanSimulatedBus();

// Switches the simulated instruments off: closes the channel when it is on
// them, and the next initialisation of the sim back end builds them anew, as
// at the first one. Does nothing while there are none.
PCAN_API void PcanDropSimulatedBus();
