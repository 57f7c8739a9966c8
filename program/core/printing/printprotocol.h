// The measurement protocol of a device or spectrum-file window: one page with
// the head, the spectrum diagram, the comment, and the device, measurement
// and calibration data.
#pragma once

#include "diagram/displayrecords.h"
#include "morvane_records.h"
#include "printing/devicerecordtexts.h"
#include "printing/printpage.h"
#include "settings/settings.h"
#include "startup/systemstate.h"

#include <QLocale>
#include <QPoint>
#include <QPrinter>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace morvane {

// Copies of what the protocol prints, taken from the active window.
struct TSpectrumReport {
    TDisplayParams Params;
    TDisplayPoints Points;
    float Offset = 0;      // the window's calibration: Offset (not printed),
    float EnergyFirst = 0; // EnergyFirst
    float EnergyLast = 0;  // and EnergyLast
    QString Comment;
    TDeviceDescription Description{};
    TDeviceState State{};
    TDeviceSetup Setup{};
    int32_t Node = 0; // 1 to 15 for a device window, 0 for a spectrum-file window
    QString Caption;  // a spectrum-file window's caption is its file's path
};

struct TReportLayout {
    int32_t Scale = 0;    // the diagram's scale on paper
    QPoint DiagramOffset; // offset handed to the diagram drawing
    int32_t CommentTop = 0;
    int32_t InfoTop = 0; // the three blocks of data start one line below
};

// The diagram's scale by the window's zoom: 1 → 4, 2 → 3, 4 → 2, 8 → 1,
// any other → 4.
int32_t ReportDiagramScale(int32_t zoom);

TReportLayout LayoutReport(const TPageLayout& layout, const TDisplayParams& params);

// The calibration's energies as the protocol prints them: one decimal
// (halves away from zero), the locale's decimal separator, no thousands
// separator, then " keV" (1234.56 prints as 1234.6 keV).
QString FormatReportEnergy(float energy, const QLocale& locale);

// The comment and the blocks of data. A device window (Node 1 or above) adds
// the delay, channel width and offset rows.
std::vector<TPrintText> LayoutReportTexts(const TPageLayout& layout, const TProtocolLabels& labels,
                                          const TSpectrumReport& report, const TDeviceNames& names,
                                          const QLocale& locale);

// How far right and down the protocol's diagram (its curve included) and
// texts reach, the right and bottom margin added.
QSize ReportExtent(TProtocolCanvas& page, const TSpectrumReport& report, const TDeviceNames& names);

// The whole page on a protocol canvas: head without page line, a file
// window's title, the diagram with its curve in black, the texts.
void PaintSpectrumReport(TProtocolCanvas& page, const TSpectrumReport& report);

// A whole one-page job on printer; false when the printer refuses it.
bool PrintSpectrumReport(QPrinter& printer, const TSettings& settings, TSystemState& system,
                         const TSpectrumReport& report);

} // namespace morvane
