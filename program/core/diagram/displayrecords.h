// The device window's diagram geometry and its binned values, handed by value
// to the diagram drawing and to the printed protocol.
#pragma once

#include "morvane_records.h"

#include <QString>

#include <cstdint>

namespace morvane {

struct TDisplayParams {
    int32_t OriginX = 25;   // x of the diagram origin, pixels
    int32_t OriginY = 430;  // y of the X axis, pixels (y grows downward)
    int32_t Width = 530;    // length of the X axis in display points
    int32_t Points = 512;   // display points of the sheet size
    float EnergyOffset = 0; // keV at display point 0
    float EnergyFirst = 0;  // keV at display point 1
    float EnergyLast = 0;   // keV at the last display point
    float KeVPerPoint = 0;
    int32_t Zoom = 1;        // 1, 2, 4 or 8 with the sheet size
    float TickEnergy = 0;    // work field of the axes drawing
    QString UnitText;        // work field of the axes drawing, at most 20 characters
    bool Calibrated = false; // an energy calibration is present
    bool EnergyUnit = false; // X labels and ROI bounds in keV
    int32_t MaxHeight = 410; // tallest bar, pixels
    int32_t FullScale = 400; // counts drawn 400 pixels high
    int32_t HalvingSteps = 1;
    int32_t RangeSteps = 1;
    float YFactor = 1.0f; // pixels per count: 400 / FullScale
};

struct TDisplayPoints {
    int32_t PointCount = 0;               // ChannelCount div channels per point
    int32_t FirstChannel = 0;             // StartChannel + 1
    int32_t Values[MaxChannels + 1] = {}; // point j at index j, 1..PointCount; index 0 unused
};

} // namespace morvane
