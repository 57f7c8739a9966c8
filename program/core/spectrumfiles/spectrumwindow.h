// What the spectrum files take from a device window and what they ask of it.
// The device window (TCanDvcChild) derives from TSpectrumWindow, so these
// records are its own fields; the file routines read them directly.
#pragma once

#include "calibrationrecord.h"
#include "morvane_records.h"
#include "spectrumrecord.h"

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

class TSpectrumWindow : public TSpectrumWindowData {
public:
    virtual ~TSpectrumWindow() = default;

    // Takes the comment being edited into Comment, so that the file gets it.
    virtual void StoreComment() = 0;
};

// The counts the record holds, never more than its array.
std::span<const int32_t> HeldCounts(const TSpectrumRecord& spectrum);

} // namespace morvane
