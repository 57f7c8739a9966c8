// The data a device or file window shows, as one value that the window owns;
// the spectrum files take it by reference.
#pragma once

#include "document/calibrationrecord.h"
#include "document/spectrumrecord.h"
#include "morvane_records.h"

#include <QString>

#include <cstdint>
#include <span>

namespace morvane {

// The comment a spectrum file stands for when its spectrum has none.
inline const QString NoCommentText = QStringLiteral("-");

struct TSpectrumWindowData {
    int32_t Tag = 0; // the node 1 to 15 of a device window, 0 for a window that shows a file
    TDeviceDescription DeviceDescription{};
    TDeviceState DeviceState{};
    TDeviceSetup DeviceSetup{}; // zero in a window that shows a file
    TSpectrumRecord SpectrumRecord;
    TCalibrationRecord CalibrationRecord;
    QString Comment; // at most 255 characters through the window's comment edit
};

// The counts the record holds, never more than its array.
std::span<const int32_t> HeldCounts(const TSpectrumRecord& spectrum);

} // namespace morvane
