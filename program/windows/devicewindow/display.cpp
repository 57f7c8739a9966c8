// The device window's picture: the spectrum copied from the library, binned
// into display points by resolution and sheet size, drawn whole (clear, axes,
// curve, region, cursor), and the scale field and status bar kept current.
#include "devicewindow/candvcchild.h"

#include "diagram/binning.h"
#include "diagram/diagram.h"
#include "printing/devicerecordtexts.h"
#include "widgets/imagebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace morvane {

namespace {

constexpr int BoxHeight = 460;
constexpr int BoxMargin = 65; // the box is this much wider than the X axis
// Zoom doubles from sheet to sheet: sheet 1 has 512 points, sheet 4 has 512 * 8 = 4096.
constexpr int PointsPerZoom = 512;
constexpr int WidthPerZoom = 520;
constexpr int SheetSizeCount = 4;
constexpr int CurvePenWidth = 2; // neighbouring bars touch

} // namespace

// Tag decides where the resolution comes from: zero or less takes it from the record's channel
// count, above zero from the device's setup.
void TCanDvcChild::ComputeBinning()
{
    const int32_t resolution =
        Tag() <= 0 ? ResolutionOfChannelCount(Data.SpectrumRecord.ChannelCount) : Data.DeviceSetup.Resolution;
    // The namespace must be written out, since inside the class the plain name means the member.
    ChannelsPerPoint = morvane::ChannelsPerPoint(resolution, SheetSize, ChannelsPerPoint);
}

// Paints over whatever the bitmap holds, so Redraw clears it and draws the axes first.
void TCanDvcChild::BinAndDrawSpectrum()
{
    ComputeBinning();
    const TPeak peak = BinSpectrum(Data.SpectrumRecord, ChannelsPerPoint, DisplayPoints);
    PeakValue = peak.Value;
    // Without a point above 0 PeakPoint keeps its value, which is 0 after ClearCanvas.
    if (peak.Point > 0) {
        PeakPoint = peak.Point;
    }
    {
        QPainter canvas(&Bitmap);
        canvas.setPen(QPen(CurveGreen, CurvePenWidth));
        DrawSpectrumCurve(DisplayParams, DisplayPoints, canvas, 1, 0, 0);
    }
    MorvaneBox->update();
    ShowPeakValues();
}

void TCanDvcChild::CopySpectrumFromDevice()
{
    if (LibrarySpectrum == nullptr) {
        return;
    }
    // The cap keeps the copy within the record's Counts array.
    const int channels = std::min<int>(LibrarySpectrum->ChannelCount, MaxChannels);
    Data.SpectrumRecord.ChannelCount = static_cast<uint16_t>(channels);
    Data.SpectrumRecord.StartChannel = 0;
    std::copy_n(LibrarySpectrum->Counts, channels, Data.SpectrumRecord.Counts);
}

void TCanDvcChild::ClearCanvas()
{
    Bitmap.fill(Qt::white);
    MorvaneBox->update();
    ResetPeak();
}

void TCanDvcChild::ClearSpectrum()
{
    // Must precede the clearing: hiding the cursor inverts its line, which on a freshly white
    // picture would draw one.
    ReleaseDrawButton();
    ClearCanvas();
    QPainter canvas(&Bitmap);
    DrawDiagramAxes(DisplayParams, canvas, 1, 0, 0, false);
}

void TCanDvcChild::Redraw(bool fromDevice)
{
    ClearCanvas();
    {
        // The block ends this painter before the next steps open their own on the same image.
        QPainter canvas(&Bitmap);
        DrawDiagramAxes(DisplayParams, canvas, 1, 0, 0, false);
    }
    if (fromDevice) {
        CopySpectrumFromDevice();
    }
    BinAndDrawSpectrum();
    if (RoiShown) {
        DrawRoi();
        ComputeRoiSum();
        ShowRoiBounds();
    }
    // Clearing wiped the line but left CursorDrawn set, so one inversion brings it back. It comes
    // last so that a second inversion restores the finished picture.
    RedrawCursor();
}

void TCanDvcChild::ShowScale()
{
    ScaleText = QString::number(DisplayParams.YFactor, 'f', 5).rightJustified(7);
    ScaleEdit->setText(ScaleText);
}

void TCanDvcChild::UpdateStatusBar()
{
    const TDeviceState& state = Data.DeviceState;
    if (Tag() > 0) {
        ShowStatusPanel(0, state.Running != 0 ? texts->OnText : texts->OffText);
        ShowStatusPanel(1, state.DataValid != 0 ? texts->ValidText : texts->InvalidText);
    }
    ShowStatusPanel(3, StartDateText(state));
    ShowStatusPanel(4, StartTimeText(state));
    ShowStatusPanel(5, QString::number(state.RecordingTime) + QStringLiteral(" sec"));
    ShowStatusPanel(7, texts->ChannelsLabel + QString::number(Data.SpectrumRecord.ChannelCount));
}

void TCanDvcChild::ShowSheetSize()
{
    if (SheetSize >= 1 && SheetSize <= SheetSizeCount) {
        ShowStatusPanel(9, texts->SheetNames[static_cast<size_t>(SheetSize - 1)]);
    }
}

void TCanDvcChild::ApplySheetSize()
{
    // Done while the old bitmap still exists; otherwise Redraw would put the line back at its old
    // x.
    HideCursor();
    ResetPeak();
    Dragging = false;
    if (SheetSize >= 1 && SheetSize <= SheetSizeCount) {
        DisplayParams.Zoom = 1 << (SheetSize - 1);
        DisplayParams.Points = PointsPerZoom * DisplayParams.Zoom;
        DisplayParams.Width = WidthPerZoom * DisplayParams.Zoom;
    }
    // With offset 0, last energy 2048 and 1024 points, a point spans 2 keV and point 1 lies at 2
    // keV.
    DisplayParams.KeVPerPoint =
        (DisplayParams.EnergyLast - DisplayParams.EnergyOffset) / static_cast<float>(DisplayParams.Points);
    DisplayParams.EnergyFirst = DisplayParams.EnergyOffset + DisplayParams.KeVPerPoint;
    ShowSheetSize();
    NewBitmap(DisplayParams.Width + BoxMargin);
    Redraw(false);
}

void TCanDvcChild::NewBitmap(int width)
{
    Bitmap = QImage(width, BoxHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    Bitmap.fill(Qt::white);
    MorvaneBox->SetPicture(&Bitmap);
}

} // namespace morvane
