// The main window's side of the calibration panel: shown and freed from the
// Devices menu and from a device window's calibration button, and freed with
// the last device or file window. At most one panel exists.
#include "mainwindow/morvanemain.h"

#include "devicewindow/candvcchild.h"
#include "devicewindow/devicecalibration.h"

namespace morvane {

void TMorvaneMain::ShowCalibrationPanel()
{
    DeviceCalibration = new TDeviceCalibration(context, this, [this] { return ActiveChild(); });
    DeviceCalibration->show();
}

void TMorvaneMain::DeviceItemCalibrationClick()
{
    if (context.System.CalibrationPanelOpen) {
        FreeCalibrationPanel();
    } else {
        ShowCalibrationPanel();
    }
}

// A device window's calibration button brings the panel up.
void TMorvaneMain::BringUpCalibrationPanel()
{
    if (DeviceCalibration == nullptr) {
        ShowCalibrationPanel();
        return;
    }
    DeviceCalibration->show();
    DeviceCalibration->raise();
}

void TMorvaneMain::FreeCalibrationPanel()
{
    delete DeviceCalibration;
}

void TMorvaneMain::DeviceWindowClosed()
{
    if (context.System.DeviceWindowCount <= 0 && context.System.CalibrationPanelOpen) {
        FreeCalibrationPanel();
    }
    UpdateMenuItems();
}

} // namespace morvane
