// Device error codes that one instrument operation leaves in its error byte.
#pragma once

#include <cstdint>

namespace morvane {

enum DeviceErrorCode : uint8_t {
    DevErrNone = 0,
    DevErrTransport = 1,    // no reply in time, a frame of the wrong class, or the request not written
    DevErrReply = 2,        // a reply code that the step does not accept
    DevErrState = 3,        // the status flags forbid the operation, or a foreign device group
    DevErrParam = 4,        // a setup or preset the instrument cannot take, a spectrum that does not fit
    DevErrStartIo = 100,    // start only: plus the failing step, 101 to 104
    DevErrStartReply = 200, // start only: plus the failing step, 201 to 204
};

} // namespace morvane
