// The main window's Save and Save As: the active window's spectrum into a
// binary (".MVB") or tagged text (".MVA") file, with the outcome told to the
// operator.
#pragma once

#include "document/spectrumwindow.h"

#include <QString>

#include <cstdint>

namespace morvane {

class TProgramContext;

// The save dialog's filter index.
constexpr int32_t BinaryFormat = 1;
constexpr int32_t TextFormat = 2;

// Result codes besides 0.
constexpr int32_t FileNotWritten = -1;
constexpr int32_t FormatUnknown = -100;
constexpr int32_t FormatDoesNotFit = -101; // the binary format cannot hold the window's data

// Both entry points write the window's data as they find it: the caller
// first takes the comment being edited into the data's Comment, so that the
// file gets it.

// An instrument window's Save: fileName with the format's extension. The
// binary format takes resolutions of 8 to 12 bits only. A text file that
// cannot be written is told by the error report, not the file-not-saved
// message, and the result is FileNotWritten.
int32_t SaveSpectrum(TProgramContext& context, const TSpectrumWindowData& window, const QString& fileName,
                     int32_t format);

// A file window's Save As: fileName as it is. The binary format takes 256,
// 512, 1024, 2048 or 4096 channels only. A window that holds no spectrum (a
// text window, passed as nullptr) cannot be saved: the operator is told so
// and the result is FormatDoesNotFit.
int32_t SaveSpectrumAs(TProgramContext& context, const TSpectrumWindowData* window, const QString& fileName,
                       int32_t format);

} // namespace morvane
