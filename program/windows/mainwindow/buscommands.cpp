// The operator's side of the CAN bus: initialise, connect and disconnect the
// adapter, scan for instruments, list them by name in the device box, show
// the network status, and open one device window per node.
#include "mainwindow/morvanemain.h"

#include "MorvaneAPI32.h"
#include "devicewindow/candvcchild.h"
#include "messages/hexcode.h"
#include "messages/librarytext.h"
#include "startup/datestrings.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

namespace morvane {

namespace {

// Fills row 0 of the device box, so that the instruments start at row 1, as they do in
// ScannedNodes.Items.
const QString NoDevice = QStringLiteral("-");

} // namespace

// Both library calls answer 0 for yes, hence the comparisons. The flags are copies and must be
// read anew after a call that can change the adapter's state.
void TMorvaneMain::ReadAdapterFlags()
{
    context.System.CanHardwareAvailable = MorvaneCANUSBHwAvailable() == 0;
    context.System.CanConnected = MorvaneCANUSBIsConnected() == 0;
}

void TMorvaneMain::ShowHardwareMissing(int32_t result)
{
    context.System.LastCanResult = MorvaneGetCANResult();
    context.Dialogs.ShowCanHardwareMissing(result, static_cast<uint32_t>(context.System.LastCanResult));
}

// The count goes to 0 before the updates, which read it: the box then holds just the "-" row and
// is disabled. ScannedNodes keeps its old nodes, but the count bounds the reading of them.
void TMorvaneMain::ResetDeviceCount()
{
    ScannedDeviceCount = 0;
    UpdateNetStatus();
    UpdateDeviceDisplay();
}

void TMorvaneMain::UpdateNetStatus()
{
    const TSystemState& system = context.System;
    // Ready stands for an adapter that is present but not connected. A missing adapter is tested
    // first and shows offline whatever the connected flag says.
    QString state = texts->ReadyWord;
    if (!system.CanHardwareAvailable) {
        state = texts->OfflineWord;
    } else if (system.CanConnected) {
        state = LibraryText(MorvaneGetCANNetName()).toUpper();
    }
    NetStatus = texts->NetworkLabel + state;
    ShowStatusPanel(2, NetStatus);
    NetscanBtn->setEnabled(system.CanConnected);
}

void TMorvaneMain::UpdateDeviceDisplay()
{
    FillDeviceCombo();
    UpdateDeviceCountAndDate();
}

// Clearing and refilling moves the current index only to -1 and 0, which ComboBoxCanDVCChange
// ignores, so filling the box opens no window.
void TMorvaneMain::FillDeviceCombo()
{
    ComboBoxCanDVC->clear();
    ComboBoxCanDVC->addItem(NoDevice);
    ComboBoxCanDVC->setCurrentIndex(0);
    if (ScannedDeviceCount <= 0) {
        ComboBoxCanDVC->setEnabled(false);
        return;
    }
    // Row i belongs to Items[i]: with nodes 5 and 9 found, row 1 shows the name of node 5 and row
    // 2 that of node 9. The row leads back to the node, so two instruments may share a name.
    for (int32_t i = 1; i <= ScannedDeviceCount; ++i) {
        const int32_t node = ScannedNodes.Items[i];
        ComboBoxCanDVC->addItem(context.Settings.CANDevices[static_cast<size_t>(node)].Name);
    }
    ComboBoxCanDVC->setEnabled(true);
}

void TMorvaneMain::UpdateDeviceCountAndDate()
{
    UpdateDateStrings(context.System);
    ShowStatusPanel(3, texts->DevicesLabel + QString::number(ScannedDeviceCount));
    ShowStatusPanel(5, context.System.DateString.trimmed());
}

void TMorvaneMain::ConnectCanBus()
{
    ResetDeviceCount();
    int32_t result = MorvaneCANUSBConnect();
    context.System.CanConnected = MorvaneCANUSBIsConnected() == 0;
    // A failed connect falls back on initialising the adapter, and that result replaces the first.
    // The operator sees a message only when both fail.
    if (result < 0) {
        result = MorvaneCANUSBInit();
        ReadAdapterFlags();
        if (result < 0) {
            ShowHardwareMissing(result);
        }
    }
    UpdateNetStatus();
    UpdateDeviceDisplay();
}

// The connected flag is asked of the library rather than taken from the result, and the device
// list is emptied even when closing fails.
void TMorvaneMain::DisconnectCanBus()
{
    const int32_t result = MorvaneCANUSBClose();
    context.System.CanConnected = MorvaneCANUSBIsConnected() == 0;
    ResetDeviceCount();
    if (result == 0) {
        context.Dialogs.ShowCanBusDisconnected();
        return;
    }
    context.System.LastCanResult = MorvaneGetCANResult();
    // The cast keeps the bits of a negative code, so -1 is formatted as 0xFFFFFFFF in value.
    context.Dialogs.ShowPlainMessage(texts->DisconnectErrorPrefix + QString::number(result) + QStringLiteral(" / ") +
                                     FormatHexCode(static_cast<uint32_t>(context.System.LastCanResult)));
}

// A positive scan result is the number of instruments, and result is then reused for fetching
// their list. Finding none is no error: the list is not fetched and the box stays disabled.
void TMorvaneMain::ScanNet()
{
    BeginBusy();
    CloseChildren(true);
    ScannedDeviceCount = 0;
    int32_t result = MorvaneNetScan();
    if (result > 0) {
        ScannedDeviceCount = result;
        result = MorvaneGetDeviceList(&ScannedNodes);
    }
    UpdateNetStatus();
    UpdateDeviceDisplay();
    // The busy state ends before the error message, which waits for the operator.
    EndBusy();
    if (result < 0) {
        context.System.LastCanResult = MorvaneGetCANResult();
        context.Dialogs.ShowCanError(result, static_cast<uint32_t>(context.System.LastCanResult));
    }
}

// Sets the items from the current state when the menu is used: initialising is offered while no
// adapter is available, connecting once there is one.
void TMorvaneMain::MenuDevicesClick()
{
    const TSystemState& system = context.System;
    DeviceItemInitialisation->setEnabled(!system.CanHardwareAvailable);
    DeviceItemConnection->setEnabled(system.CanHardwareAvailable);
    UpdateConnectMenuCaption();
    DeviceItemScan->setEnabled(system.CanConnected);
    DeviceItemCalibration->setEnabled(system.DeviceWindowCount > 0);
    DeviceItemCalibration->setChecked(system.CalibrationPanelOpen);
}

void TMorvaneMain::DeviceItemInitialisationClick()
{
    const int32_t result = MorvaneCANUSBInit();
    ReadAdapterFlags();
    if (result < 0) {
        ShowHardwareMissing(result);
    }
    UpdateNetStatus();
    UpdateDeviceDisplay();
}

// One menu item works both ways: unconnected it connects and, if that succeeds, scans; connected
// it disconnects.
void TMorvaneMain::DeviceItemConnectionClick()
{
    if (!context.System.CanConnected) {
        ConnectCanBus();
        if (context.System.CanConnected) {
            ScanNet();
        }
        return;
    }
    // The device windows lose access before the bus is closed. Windows with a tag of 0 or less are
    // passed over.
    for (QMdiSubWindow* child : ChildrenLastFirst()) {
        if (TagOf(child) > 0) {
            DeviceWindowOf(child)->SetDeviceControlState(ModeNoAccess);
        }
    }
    DisconnectCanBus();
}

void TMorvaneMain::ComboBoxCanDVCChange(int index)
{
    if (index <= 0 || index > ScannedDeviceCount) {
        return;
    }
    const int32_t node = ScannedNodes.Items[index];
    TCanDeviceEntry& entry = context.Settings.CANDevices[static_cast<size_t>(node)];
    // One window per node: the first choice opens it and sets the flag, a later choice looks for
    // the window whose tag is the node.
    if (entry.WindowOpen == 0) {
        OpenDeviceWindow(node);
        entry.WindowOpen = 1;
        return;
    }
    for (QMdiSubWindow* child : ChildrenLastFirst()) {
        if (TagOf(child) != node) {
            continue;
        }
        if (!child->isMaximized()) { // a maximised window is left as it is
            BringForward(child);
        }
        return;
    }
}

void TMorvaneMain::OpenDeviceWindow(int32_t node)
{
    TCanDvcChild* window = AddSpectrumWindow(node, context.Settings.CANDevices[static_cast<size_t>(node)].Name);
    // The state is set before the surrounding subwindow is shown, so the window first appears in
    // it.
    window->SetDeviceControlState(ModeCreated);
    window->parentWidget()->show();
}

} // namespace morvane
