// The reading aids on top of the spectrum picture: the cursor line drawn by
// inverting pixels, the coordinate fields with the cursor's or the peak's
// values, the one region of interest with its sum, the y ruler, and the
// enabling of the calibration and drawing tools.
#include "devicewindow/candvcchild.h"

#include "diagram/canvastext.h"
#include "diagram/diagram.h"
#include "diagram/energyaxis.h"
#include "diagram/numberformat.h"
#include "widgets/hint.h"
#include "widgets/imagebox.h"

#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace morvane {

namespace {

constexpr int CursorDrop = 4; // the cursor starts this far below the X axis
constexpr int RoiLift = 2;    // region bars leave these pixel rows above the axis
constexpr int EnergySignificant = 5;
constexpr int SumSignificant = 12;
constexpr int LongHintMs = 25000; // the region's hints stay long while its panel shows
constexpr int ShortHintMs = 2500;
const QColor RoiColour(0, 255, 255);

// The ruler beside the diagram.
constexpr int RulerTop = 10;
constexpr int RulerLeft = 6;
constexpr int RulerBaseRise = 6; // its base line lies this far above the X axis
constexpr int RulerAxisX = 34;
constexpr int RulerTickLeft = 30;
constexpr int RulerTickRight = 58;
constexpr int RulerTickCount = 20;
// The first tick lies 21 pixels above the base line and the others follow every 20, so tick 20
// lies at 21 + 19 * 20 = 401.
constexpr int RulerFirstTick = 21;
constexpr int RulerTickStep = 20;
constexpr int RulerMajorEvery = 5;
constexpr int RulerLabelLeft = 2;
constexpr int RulerLabelRise = 18;
constexpr int32_t ThousandsAbove = 1000000;
const QColor RulerMinorColour(192, 192, 192);
const QColor RulerMajorColour(128, 128, 128);
const QString ThousandsNote = QStringLiteral("[x10³]");
constexpr int ThousandsNoteLeft = 16;
constexpr int ThousandsNoteDrop = 10;

// Inverts one column of pixels. The same call again restores them, so the cursor needs no saved
// background, but only if nothing has painted there in between. The pen's colour plays no part in
// this operation.
void InvertLine(QImage& image, int x, int fromY, int toY)
{
    QPainter canvas(&image);
    canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
    canvas.setPen(QPen(Qt::black, 1));
    canvas.drawLine(x, fromY, x, toY);
}

} // namespace

float TCanDvcChild::EnergyOfPoint(int32_t point) const
{
    return morvane::EnergyOfPoint(DisplayParams, point);
}

// Points count from 1; for 0 or a point beyond the last one the value is 0.
int32_t TCanDvcChild::ValueOfPoint(int32_t point) const
{
    return point >= 1 && point <= DisplayPoints.PointCount ? DisplayPoints.Values[point] : 0;
}

// Moves the cursor to x: an old line is erased first, then the new one is inverted. The position
// is kept because erasing must hit exactly the same pixels.
void TCanDvcChild::DrawCursor(int32_t x)
{
    if (CursorDrawn) {
        HideCursor();
    }
    InvertLine(Bitmap, x, DisplayParams.OriginY + CursorDrop, DisplayParams.OriginY - DisplayParams.MaxHeight);
    MorvaneBox->update();
    CursorX = x;
    CursorY = DisplayParams.OriginY;
    CursorDrawn = true;
}

// Inverts the line at its stored place. After a repaint this brings it back; on an unchanged
// picture it erases it, which is how HideCursor uses it.
void TCanDvcChild::RedrawCursor()
{
    if (CursorDrawn) {
        InvertLine(Bitmap, CursorX, CursorY + CursorDrop, DisplayParams.OriginY - DisplayParams.MaxHeight);
        MorvaneBox->update();
    }
}

void TCanDvcChild::HideCursor()
{
    if (CursorDrawn) {
        RedrawCursor();
    }
    CursorDrawn = false;
}

void TCanDvcChild::ShowCursorValues(int32_t point, int32_t value)
{
    ChanEd->setText(QString::number(point));
    ValEd->setText(QString::number(value));
    EngyEd->setText(FormatNumber(EnergyOfPoint(point), EnergySignificant, 1, QLocale()));
}

void TCanDvcChild::ShowPeakValues()
{
    ShowCursorValues(PeakPoint, PeakValue);
}

void TCanDvcChild::ResetPeak()
{
    PeakValue = 0;
    PeakPoint = 0;
    ShowPeakValues();
    // Must follow ShowPeakValues, which would leave an energy for point 0 in the field.
    EngyEd->setText(NoValueText);
}

// Without resetBounds only the sum is cleared: the borders stay valid and the next ComputeRoiSum
// fills it again.
void TCanDvcChild::ClearRoi(bool resetBounds)
{
    if (resetBounds) {
        RoiStart = 0;
        RoiEnd = 0;
        RoiValid = false;
    }
    RoiSum = 0;
    ShowRoiBounds();
    EdRoiValue->setText(NoValueText);
}

void TCanDvcChild::SetRoiStart(int32_t point)
{
    // Has to come first, as it sets RoiStart to 0. It also makes the region invalid, so nothing is
    // drawn or summed until SetRoiEnd succeeds.
    ClearRoi(true);
    RoiStart = static_cast<uint16_t>(point);
    EdRoiFrom->setText(QString::number(point));
}

// Completes the region in either direction: start 300 and then point 120 give 120 to 300. Equal
// borders are refused with a message and the start is dropped too, so the operator begins again.
bool TCanDvcChild::SetRoiEnd(int32_t point)
{
    if (point == RoiStart) {
        context.Dialogs.ShowRoiBordersEqual();
        ClearRoi(true);
        return false;
    }
    if (point > RoiStart) {
        RoiEnd = static_cast<uint16_t>(point);
    } else {
        RoiEnd = RoiStart;
        RoiStart = static_cast<uint16_t>(point);
    }
    // Point 0 holds no value, so a region can't begin before point 1.
    RoiStart = std::max<uint16_t>(RoiStart, 1);
    RoiValid = true;
    ShowRoiBounds();
    return true;
}

// Field and hint show opposite units: with EnergyUnit set the fields give keV and the hints the
// point numbers, otherwise the reverse. Two zero borders mean there is no region.
void TCanDvcChild::ShowRoiBounds()
{
    if (RoiStart == 0 && RoiEnd == 0) {
        EdRoiFrom->setText(NoValueText);
        EdRoiTo->setText(NoValueText);
        SetHint(*EdRoiFrom, texts->RoiStartLabel + QLatin1Char('|'));
        SetHint(*EdRoiTo, texts->RoiEndLabel + QLatin1Char('|'));
        return;
    }
    const QLocale locale;
    const auto energy = [&](uint16_t point) {
        return FormatNumber(EnergyOfPoint(point), EnergySignificant, 0, locale);
    };
    const auto hint = [](const QString& label, const QString& value) {
        return label + QStringLiteral(": ") + value + QLatin1Char('|');
    };
    const bool inKeV = DisplayParams.EnergyUnit;
    const QString from = QString::number(RoiStart);
    const QString to = QString::number(RoiEnd);
    EdRoiFrom->setText(inKeV ? energy(RoiStart) : from);
    EdRoiTo->setText(inKeV ? energy(RoiEnd) : to);
    SetHint(*EdRoiFrom, hint(texts->RoiStartLabel, inKeV ? from : energy(RoiStart)));
    SetHint(*EdRoiTo, hint(texts->RoiEndLabel, inKeV ? to : energy(RoiEnd)));
}

// A region set on a wider sheet may reach past the points of a narrower one:
// only the points that exist now count.
void TCanDvcChild::ComputeRoiSum()
{
    if (!RoiValid) {
        return;
    }
    // With 512 points a region from 400 to 700 sums 400 to 512, and one from 600 to 700 gives 0.
    // The stored borders stay, so a wider sheet counts the whole region again.
    const int32_t last = std::min<int32_t>(RoiEnd, DisplayPoints.PointCount);
    RoiSum = 0;
    for (int32_t i = RoiStart; i <= last; ++i) {
        RoiSum += DisplayPoints.Values[i];
    }
    EdRoiValue->setText(FormatNumber(static_cast<double>(RoiSum), SumSignificant, 0, QLocale()));
}

// Paints the region's bars over those of the curve, with the same YFactor so the heights agree. It
// therefore has to run after the curve is drawn and binned.
void TCanDvcChild::DrawRoi()
{
    if (!RoiValid) {
        return;
    }
    QPainter canvas(&Bitmap);
    canvas.setPen(QPen(RoiColour, 1));
    const int32_t last = std::min<int32_t>(RoiEnd, DisplayPoints.PointCount);
    const int32_t base = DisplayParams.OriginY - RoiLift;
    for (int32_t i = RoiStart; i <= last; ++i) {
        const int64_t height = BarHeight(DisplayPoints.Values[i], DisplayParams.YFactor, DisplayParams.MaxHeight, 1);
        // A line of zero height would still set one pixel.
        if (height > 0) {
            const int32_t x = DisplayParams.OriginX + i;
            canvas.drawLine(x, base, x, base - static_cast<int32_t>(height));
        }
    }
    MorvaneBox->update();
}

// The three panels before it give x = 141 + 247 + 139 = 527.
void TCanDvcChild::PlaceRoiPanel()
{
    const int left = DevicePanel->x() + DevicePanel->width() + CoordPanel->width() + ScalePanel->width();
    RoiPanel->move(left, 0);
}

void TCanDvcChild::ShowRoiPanel()
{
    // Redraw reads this flag; the region itself appears with the next drawing.
    RoiShown = true;
    PlaceRoiPanel();
    RoiPanel->setEnabled(true);
    RoiPanel->setVisible(true);
    for (QLineEdit* edit : {EdRoiFrom, EdRoiValue, EdRoiTo}) {
        edit->setToolTipDuration(LongHintMs);
    }
}

// Hides the fields but keeps the borders, so showing the panel again brings back the same region.
// Bars already coloured stay until the next redraw.
void TCanDvcChild::HideRoiPanel()
{
    RoiShown = false;
    RoiPanel->setEnabled(false);
    RoiPanel->setVisible(false);
    for (QLineEdit* edit : {EdRoiFrom, EdRoiValue, EdRoiTo}) {
        edit->setToolTipDuration(ShortHintMs);
    }
}

void TCanDvcChild::ShowRuler()
{
    RulerShown = true;
    RulerPanel->setEnabled(true);
    RulerPanel->setVisible(true);
    RulerPanel->raise();
}

void TCanDvcChild::HideRuler()
{
    RulerShown = false;
    RulerPanel->setEnabled(false);
    RulerPanel->setVisible(false);
    RulerPanel->lower();
}

// Takes its height from the spectrum's bitmap, so NewBitmap must have run before. With a bitmap
// 460 high the ruler is 60 - 6 = 54 by 454 pixels. DrawRuler paints into this image.
void TCanDvcChild::LayoutRuler()
{
    RulerBitmap = QImage(RulerPanel->maximumWidth() - RulerLeft, Bitmap.height() - RulerLeft, QImage::Format_RGB32);
    RulerImage->move(RulerLeft, RulerTop);
    RulerImage->SetPicture(&RulerBitmap);
}

void TCanDvcChild::DrawRuler(const TDisplayParams& params)
{
    const int base = params.OriginY - RulerBaseRise;
    // A full scale of 2000000 is labelled 500, 1000, 1500 and 2000 with the note below; exactly
    // 1000000 is still written out in full.
    const bool thousands = params.FullScale > ThousandsAbove;
    // 64 bits, because the product with the tick number below can exceed 32.
    const int64_t labelScale = thousands ? params.FullScale / 1000 : params.FullScale;
    QPainter canvas(&RulerBitmap);
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::white);
    // The outline reaches one pixel past the given size, hence the - 1. The white fill also
    // removes the previous ruler.
    canvas.drawRect(0, 0, RulerBitmap.width() - 1, RulerBitmap.height() - 1);
    canvas.setPen(QPen(Qt::black, 2));
    canvas.drawLine(RulerAxisX, base, RulerAxisX, base - params.MaxHeight - 2);
    canvas.drawLine(RulerTickLeft, base, RulerTickRight, base);
    for (int i = 1; i <= RulerTickCount; ++i) {
        const int y = base - RulerFirstTick - RulerTickStep * (i - 1);
        // Ticks 5, 10, 15 and 20 are the major ones, labelled with a quarter, half, three quarters
        // and all of the full scale.
        const bool major = i % RulerMajorEvery == 0;
        canvas.setPen(major ? QPen(RulerMajorColour, 2) : QPen(RulerMinorColour, 1));
        canvas.drawLine(RulerTickLeft, y, RulerTickRight, y);
        if (major) {
            DrawTextAt(canvas, QPoint(RulerLabelLeft, y - RulerLabelRise),
                       QString::number(labelScale * i / RulerTickCount));
        }
    }
    if (thousands) {
        DrawTextAt(canvas, QPoint(ThousandsNoteLeft, base + ThousandsNoteDrop), ThousandsNote);
    }
    RulerImage->update();
}

// A cursor line still on the picture is left there and goes with the next
// redraw.
void TCanDvcChild::EnableCalButton()
{
    ToolBCal->setEnabled(true);
    // With the flag down Redraw doesn't put the line back, and DrawCursor doesn't try to erase it.
    CursorDrawn = false;
}

void TCanDvcChild::EnableDrawButton()
{
    ToolBDraw->setEnabled(true);
    // Drops the line in the same way as EnableCalButton, without erasing it.
    CursorDrawn = false;
}

// Unlike the two above, this one erases the line, so it must run while the picture still holds it.
void TCanDvcChild::ReleaseDrawButton()
{
    ToolBDraw->setChecked(false);
    DrawMode = false;
    HideCursor();
}

} // namespace morvane
