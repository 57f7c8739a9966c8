#include "diagram/diagram.h"

#include "diagram/canvastext.h"
#include "diagram/numberformat.h"
#include "diagram/saturate.h"

#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace morvane {

namespace {

const QString EnergyUnitText = QStringLiteral("[keV]");
const QString FirstPointLabel = QStringLiteral("1");

constexpr int32_t GridPoints = 50;     // display points between X grid lines
constexpr int32_t TickDrop = 4;        // tick row below the X axis, times scale
constexpr int32_t GridTopGap = 4;      // X grid lines end this far (times scale) below MaxHeight
constexpr int32_t LabelLeft = -4;      // X label's left edge from its grid line
constexpr int32_t LabelDrop = 5;       // X label's top below the tick row
constexpr int32_t UnitLeftGap = 10;    // unit text right of the last X grid line
constexpr int32_t ScreenUnitRise = 15; // unit text above the tick row (screen), times scale
constexpr int32_t PrintUnitDrop = 10;  // unit text below the tick row (paper), times scale
constexpr int32_t YLineCount = 20;
constexpr int32_t YLineStep = 20;  // pixels between Y grid lines, times scale
constexpr int32_t MajorEvery = 5;  // every fifth Y grid line is major and labelled
constexpr int32_t YTickLeft = 4;   // Y grid lines start this far left of the axis, times scale
constexpr int32_t YLabelRight = 4; // Y labels this far right of the axis, times scale
constexpr int32_t YLabelRise = 9;  // Y label's top above its line
constexpr int AxisPenWidth = 2;
constexpr int MajorPenWidth = 2;
constexpr int ThinPenWidth = 1;
constexpr int SignificantDigits = 5;

// The diagram's frame in 64-bit arithmetic, so that no product of a record
// field and the scale can wrap.
struct TFrame {
    TFrame(const TDisplayParams& params, int32_t scale, int32_t offsetX, int32_t offsetY)
        : s(scale), x0(int64_t{params.OriginX} + offsetX), y0(int64_t{params.OriginY} * scale + offsetY),
          width(params.Width), maxHeight(params.MaxHeight)
    {
    }

    int64_t s;
    int64_t x0;
    int64_t y0;
    int64_t width;
    int64_t maxHeight;
};

bool ShowsEnergy(const TDisplayParams& params)
{
    return params.Calibrated && params.EnergyUnit;
}

// A vertical line of an even pen width w with flat caps covers the w pixel
// columns centred on x and the h rows above y0: the same pixels as a filled
// rectangle, which the raster engine draws many times faster than a stroke.
bool IsPlainEvenPen(const QPainter& canvas)
{
    const QPen& pen = canvas.pen();
    return pen.style() == Qt::SolidLine && pen.width() > 0 && pen.width() % 2 == 0 && !pen.isCosmetic() &&
           canvas.transform().isIdentity() && !canvas.testRenderHint(QPainter::Antialiasing);
}

// The canvas's right edge where the curve is drawn, in the coordinates it is
// drawn in (a page drawn smaller reaches further), the pen's width added.
int64_t RightEdge(const QPainter& canvas)
{
    bool invertible = false;
    const QTransform toCanvas = canvas.combinedTransform().inverted(&invertible);
    if (canvas.device() == nullptr || !invertible) {
        return INT64_MAX;
    }
    const QRectF device(0, 0, canvas.device()->width(), canvas.device()->height());
    const double right = std::ceil(toCanvas.mapRect(device).right());
    return right < std::numeric_limits<int32_t>::max() ? static_cast<int64_t>(right) + canvas.pen().width() : INT64_MAX;
}

QRect BarRectangle(int64_t x, int64_t y0, int64_t height, int width)
{
    const QPoint topLeft = CanvasPoint(x - width / 2, y0 - height);
    return {topLeft, QSize(width, SaturateToInt32(height))};
}

// Floor(a / b) for b > 0.
int64_t FloorDivide(int64_t a, int64_t b)
{
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}

void AddLine(TDiagramAxes& axes, QPoint from, QPoint to, const QColor& colour, int width)
{
    axes.Lines.push_back({from, to, colour, width});
}

void AddAxisLines(TDiagramAxes& axes, const TFrame& f)
{
    const QPoint origin = CanvasPoint(f.x0, f.y0);
    AddLine(axes, origin, CanvasPoint(f.x0 + (f.width + 1) * f.s, f.y0), AxisColour, AxisPenWidth);
    AddLine(axes, origin, CanvasPoint(f.x0, f.y0 - (f.maxHeight - 1) * f.s), AxisColour, AxisPenWidth);
}

QString XLabel(const TDisplayParams& params, int32_t line, const QLocale& locale)
{
    if (!ShowsEnergy(params)) {
        return QString::number(int64_t{line} * GridPoints);
    }
    return FormatEnergyLabel(line * double{params.TickEnergy} + double{params.EnergyOffset}, locale);
}

// X grid and its labels; returns the x of the last grid line (the origin's
// when there is none).
int64_t AddXGrid(TDiagramAxes& axes, const TDisplayParams& params, const TFrame& f, const QLocale& locale)
{
    const int64_t yt = f.y0 + TickDrop * f.s;
    int64_t xt = f.x0;
    const QString originLabel = ShowsEnergy(params) ? FormatEnergyLabel(params.EnergyFirst, locale) : FirstPointLabel;
    axes.Labels.push_back({CanvasPoint(xt + LabelLeft, yt + LabelDrop), originLabel});
    for (int32_t i = 1; i <= params.Width / GridPoints; ++i) {
        xt += GridPoints * f.s;
        AddLine(axes, CanvasPoint(xt, yt), CanvasPoint(xt, yt - (f.maxHeight - GridTopGap) * f.s), GridColour,
                ThinPenWidth);
        axes.Labels.push_back({CanvasPoint(xt + LabelLeft, yt + LabelDrop), XLabel(params, i, locale)});
    }
    return xt;
}

void AddUnitText(TDiagramAxes& axes, const TDisplayParams& params, const TFrame& f, int64_t lastGridX, bool printLayout)
{
    const int64_t yt = f.y0 + TickDrop * f.s;
    const int64_t y = printLayout ? yt + PrintUnitDrop * f.s : yt - ScreenUnitRise * f.s;
    axes.Labels.push_back({CanvasPoint(lastGridX + UnitLeftGap, y), params.UnitText});
}

void AddClosingLine(TDiagramAxes& axes, const TFrame& f)
{
    const int64_t x = f.x0 + f.width * f.s;
    AddLine(axes, CanvasPoint(x, f.y0), CanvasPoint(x, f.y0 - (f.maxHeight - GridTopGap) * f.s), GridColour,
            ThinPenWidth);
}

void AddYGrid(TDiagramAxes& axes, const TDisplayParams& params, const TFrame& f)
{
    for (int32_t i = 1; i <= YLineCount; ++i) {
        const int64_t y = f.y0 - f.s - i * YLineStep * f.s;
        const bool major = i % MajorEvery == 0;
        AddLine(axes, CanvasPoint(f.x0 - YTickLeft * f.s, y), CanvasPoint(f.x0 + f.width * f.s, y),
                major ? GridColour : MinorGridColour, major ? MajorPenWidth : ThinPenWidth);
        if (major) {
            const int64_t value = FloorDivide(int64_t{params.FullScale} * i, YLineCount);
            axes.Labels.push_back({CanvasPoint(f.x0 + YLabelRight * f.s, y - YLabelRise), QString::number(value)});
        }
    }
}

} // namespace

QPoint DiagramOrigin(const TDisplayParams& params, int32_t scale, int32_t offsetX, int32_t offsetY)
{
    const TFrame f(params, scale, offsetX, offsetY);
    return CanvasPoint(f.x0, f.y0);
}

QString FormatEnergyLabel(double energy, const QLocale& locale)
{
    return FormatNumber(energy, SignificantDigits, 0, locale);
}

TDiagramAxes LayoutDiagramAxes(TDisplayParams params, int32_t scale, int32_t offsetX, int32_t offsetY, bool printLayout,
                               const QLocale& locale)
{
    params.UnitText = EnergyUnitText;
    params.TickEnergy = params.KeVPerPoint * GridPoints;
    const TFrame f(params, scale, offsetX, offsetY);
    TDiagramAxes axes;
    AddAxisLines(axes, f);
    const int64_t lastGridX = AddXGrid(axes, params, f, locale);
    if (ShowsEnergy(params)) {
        AddUnitText(axes, params, f, lastGridX, printLayout);
    }
    if (printLayout) {
        AddClosingLine(axes, f);
    }
    AddYGrid(axes, params, f);
    return axes;
}

int64_t BarHeight(int32_t value, float yFactor, int32_t maxHeight, int32_t scale)
{
    // nearbyint in the default rounding mode sends halves to the even neighbour.
    const double height = std::nearbyint(static_cast<double>(value) * double{yFactor}) * scale;
    if (!(height > 0)) {
        return 0; // also a value times a factor that is not a number
    }
    const int64_t limit = int64_t{maxHeight} * scale;
    return height > static_cast<double>(limit) ? limit : static_cast<int64_t>(height);
}

int32_t DrawnPointCount(const TDisplayPoints& points)
{
    return std::clamp(points.PointCount, 0, MaxChannels);
}

void DrawDiagramAxes(TDisplayParams params, QPainter& canvas, int32_t scale, int32_t offsetX, int32_t offsetY,
                     bool printLayout)
{
    const TDiagramAxes axes = LayoutDiagramAxes(std::move(params), scale, offsetX, offsetY, printLayout, QLocale());
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const TDiagramLine& line : axes.Lines) {
        canvas.setPen(QPen(line.Colour, line.Width, Qt::SolidLine, Qt::FlatCap));
        canvas.drawLine(line.From, line.To);
    }
    for (const TDiagramLabel& label : axes.Labels) {
        DrawTextAt(canvas, label.At, label.Text);
    }
}

void DrawSpectrumCurve(const TDisplayParams& params, const TDisplayPoints& points, QPainter& canvas, int32_t scale,
                       int32_t offsetX, int32_t offsetY)
{
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen = canvas.pen();
    pen.setCapStyle(Qt::FlatCap); // a bar h high covers exactly h pixels
    canvas.setPen(pen);
    const TFrame f(params, scale, offsetX, offsetY);
    const int64_t rightEdge = RightEdge(canvas);
    const bool asRectangles = IsPlainEvenPen(canvas);
    for (int32_t j = 1; j <= DrawnPointCount(points); ++j) {
        const int64_t x = f.x0 + j * f.s;
        if (x > rightEdge) {
            break; // the bars right of the canvas would not show
        }
        const int64_t h = BarHeight(points.Values[j], params.YFactor, params.MaxHeight, scale);
        if (h > 0 && asRectangles) {
            canvas.fillRect(BarRectangle(x, f.y0, h, pen.width()), pen.color());
        } else if (h > 0) {
            canvas.drawLine(CanvasPoint(x, f.y0), CanvasPoint(x, f.y0 - h));
        }
    }
}

} // namespace morvane
