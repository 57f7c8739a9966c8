// The library's functions for the two bus times, as the parameter dialog
// sends and reads them back. The program uses the library's own; a test can
// hand others, since the library refuses only values the dialog never sends.
#pragma once

#include "MorvaneAPI32.h"

#include <cstdint>

namespace morvane {

struct TBusTimeFunctions {
    int32_t (*Set)(int32_t milliseconds); // 0 when accepted
    int32_t (*Get)();                     // the value the library holds
};

struct TBusTimeLibrary {
    TBusTimeFunctions InitWait{MorvaneSetCanBusInitWS, MorvaneGetCanBusInitWS};
    TBusTimeFunctions ReadTimeout{MorvaneSetCanBusReadTO, MorvaneGetCanBusReadTO};
};

} // namespace morvane
