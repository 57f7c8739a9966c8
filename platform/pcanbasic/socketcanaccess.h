// For tests and benchmarks only, like simaccess.h: runs the SocketCAN back end
// of libpcanbasic.so without a CAN interface. From the next CAN_Initialize on,
// MORVANE_CAN=socketcan:IFACE works on a copy of the descriptor handed over
// here in place of a raw CAN socket bound to IFACE; everything after that
// socket is opened runs as on a real interface. The descriptor must carry
// struct can_frame records one at a time, as an end of
// socketpair(AF_UNIX, SOCK_SEQPACKET) does. The layer keeps it and closes it
// when another is handed over; -1 goes back to opening the named interface.
// Where an interface's controller state is asked of the kernel when it is
// opened, the stand-in's is the one last handed over through
// PcanSocketCanStandInState(): a value of enum can_state
// (linux/can/netlink.h), CAN_STATE_ERROR_ACTIVE for each new stand-in.
#pragma once

#include "pcanbasic/pcanbasic.h"

extern "C" {
PCAN_API void PcanSocketCanStandIn(int descriptor);
PCAN_API void PcanSocketCanStandInState(uint32_t controllerState);
}
