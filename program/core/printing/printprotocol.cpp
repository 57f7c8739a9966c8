/*
 * Lays out and prints a one-page report of a spectrum: page head, diagram with curve, comment, and
 * blocks of device, measurement and calibration data. PrintSpectrumReport opens the job, has
 * PaintSpectrumReport fill the page and ends the job. Painting first measures the report with
 * ReportExtent and lets the page shrink to fit, then draws. Measuring and drawing go through the
 * same layout functions, so a change of position in those reaches both.
 */
#include "printing/printprotocol.h"

#include "diagram/diagram.h"
#include "diagram/saturate.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cmath>

namespace morvane {

namespace {

struct TZoomScale {
    int32_t Zoom;
    int32_t Scale;
};

// The scale falls as the zoom rises: zoom 1 draws four printer pixels per display unit, zoom 8
// draws one. An enlarged display thus does not grow on paper by the same factor.
constexpr std::array<TZoomScale, 4> ZoomScales{{{1, 4}, {2, 3}, {4, 2}, {8, 1}}};
constexpr int32_t DefaultScale = 4;

constexpr int32_t DiagramTop = 240;   // diagram offset below the page origin
constexpr int32_t AxisToComment = 80; // from the X axis down to CommentTop
constexpr int32_t CommentToInfo = 100;
constexpr int32_t CommentIndent = 10;
constexpr int32_t RowsBelowHeading = 20; // extra gap between a heading's line and its first row
constexpr int32_t ValueColumn = 380;     // a row's value right of its label
constexpr int32_t MeasurementColumn = 1000;
constexpr int32_t LandscapeCalibrationColumn = 2000;
constexpr int32_t PortraitCalibrationLines = 6;
constexpr int32_t PortraitCalibrationGap = 30;
constexpr int SerialDigits = 5;

const QString EnergyUnitSuffix = QStringLiteral(" keV");
const QString SecondsSuffix = QStringLiteral(" sec");
const QString BitSuffix = QStringLiteral(" Bit");
const QString MinimumEnergyLabel = QStringLiteral("E_min:");
const QString MaximumEnergyLabel = QStringLiteral("E_max:");
constexpr QChar Zero = QLatin1Char('0');

struct TInfoRow {
    QString Label;
    QString Value;
};

// Tells a report of a connected device from one without a node. It decides two things that belong
// together: the setup rows appear with a node, the title line above the head without one.
bool IsDeviceWindow(const TSpectrumReport& report)
{
    return report.Node >= 1;
}

// A heading, underlined, then its rows one line apart; an empty row keeps
// its line.
void AddBlock(std::vector<TPrintText>& texts, QPoint heading, const QString& title, const std::vector<TInfoRow>& rows,
              int32_t lineHeight)
{
    texts.push_back({heading, title, true});
    // With a heading at y = 1000 and a line height of 80, the first row stands at 1000 + 80 + 20 =
    // 1100 and the next at 1180. The running position is 64 bits wide, so adding rows cannot
    // overflow near the edge of the 32-bit range.
    int64_t y = int64_t{heading.y()} + lineHeight + RowsBelowHeading;
    for (const TInfoRow& row : rows) {
        // Label and value are tested separately, since a row may have just one of them: the start
        // time stands without a label below the start date.
        if (!row.Label.isEmpty()) {
            texts.push_back({CanvasPoint(heading.x(), y), row.Label});
        }
        if (!row.Value.isEmpty()) {
            texts.push_back({CanvasPoint(int64_t{heading.x()} + ValueColumn, y), row.Value});
        }
        y += lineHeight;
    }
}

std::vector<TInfoRow> DeviceRows(const TProtocolLabels& labels, const TSpectrumReport& report,
                                 const TDeviceNames& names)
{
    const int serial = report.Description.SerialNumber;
    // Shorter serial numbers are filled with zeros, 42 to "00042"; longer ones keep all their
    // digits.
    return {{labels.Group, names.Group},
            {labels.Type, names.Type},
            {labels.SerialNumber, QStringLiteral("%1").arg(serial, SerialDigits, 10, Zero)}};
}

std::vector<TInfoRow> MeasurementRows(const TProtocolLabels& labels, const TSpectrumReport& report)
{
    const uint32_t recordingTime = report.State.RecordingTime;
    std::vector<TInfoRow> rows{{labels.StartTime, StartDateText(report.State)},
                               {QString(), StartTimeText(report.State)},
                               {labels.RecordingTime, QString::number(recordingTime) + SecondsSuffix},
                               {labels.Channels, QString::number(report.Points.PointCount)}};
    if (IsDeviceWindow(report)) {
        const int delay = report.Setup.DelayTime;
        const int width = report.Setup.ChannelWidth;
        const int offset = report.Setup.Offset;
        // An empty row separates the setup values from the measurement's own; AddBlock draws
        // nothing for it but still moves down a line.
        rows.push_back({});
        rows.push_back({labels.Delay, QString::number(delay)});
        rows.push_back({labels.ChannelWidth, QString::number(width) + BitSuffix});
        rows.push_back({labels.Offset, QString::number(offset)});
    }
    return rows;
}

// Portrait has no room for a third column, so the calibration block goes below the device block;
// landscape places it to the right, on the same line as the other headings. At a line height of
// 80, the three device rows end 420 pixels below infoTop and the portrait heading follows at 6 *
// 80 + 30 = 510. More device rows would need a larger PortraitCalibrationLines.
QPoint CalibrationHeading(const TPageLayout& layout, int32_t infoTop)
{
    const QPoint origin = layout.PageOrigin;
    if (layout.PortraitPage) {
        return CanvasPoint(origin.x(),
                           int64_t{infoTop} + PortraitCalibrationLines * layout.LineHeight + PortraitCalibrationGap);
    }
    return CanvasPoint(int64_t{origin.x()} + LandscapeCalibrationColumn, int64_t{infoTop} + layout.LineHeight);
}

} // namespace

int32_t ReportDiagramScale(int32_t zoom)
{
    for (const TZoomScale& entry : ZoomScales) {
        if (entry.Zoom == zoom) {
            return entry.Scale;
        }
    }
    // A zoom outside the table, zero or negative included, is drawn at the same scale as zoom 1.
    return DefaultScale;
}

TReportLayout LayoutReport(const TPageLayout& layout, const TDisplayParams& params)
{
    const int32_t scale = ReportDiagramScale(params.Zoom);
    const QPoint offset = layout.PageOrigin + QPoint(0, DiagramTop);
    // OriginY is the X axis's distance from the diagram top in display units, so it is scaled
    // before the gap is added. A page origin at y = 100, OriginY 256 and scale 4 give 340 + 1024 +
    // 80 = 1444 for the comment and 1544 for the information blocks.
    const int64_t commentTop = int64_t{offset.y()} + int64_t{params.OriginY} * scale + AxisToComment;
    return {scale, offset, SaturateToInt32(commentTop), SaturateToInt32(commentTop + CommentToInfo)};
}

QString FormatReportEnergy(float energy, const QLocale& locale)
{
    QLocale ungrouped = locale;
    // Adds to the locale's own options instead of replacing them. The decimal sign stays the
    // locale's, so 1234.56 prints as "1234,6 keV" in German, without a separator after the
    // thousands.
    ungrouped.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // A float times ten is exact in a double, so this rounds the float's own value.
    const double tenths = std::round(double{energy} * 10) / 10 + 0.0; // no "-0.0"
    // The value arrives already rounded, with halves going away from zero: 0.25 becomes 2.5, then
    // 3, and prints as 0.3.
    return ungrouped.toString(tenths, 'f', 1) + EnergyUnitSuffix;
}

// Produces positions and texts without drawing, which lets ReportExtent measure exactly what
// PaintSpectrumReport prints later. Both have to pass the same names and locale, or the measured
// widths would not match the printed ones.
std::vector<TPrintText> LayoutReportTexts(const TPageLayout& layout, const TProtocolLabels& labels,
                                          const TSpectrumReport& report, const TDeviceNames& names,
                                          const QLocale& locale)
{
    const TReportLayout frame = LayoutReport(layout, report.Params);
    const QPoint origin = layout.PageOrigin;
    const int32_t lh = layout.LineHeight;
    const int32_t headingY = SaturateToInt32(int64_t{frame.InfoTop} + lh);
    std::vector<TPrintText> texts{
        {CanvasPoint(int64_t{origin.x()} + CommentIndent, int64_t{frame.CommentTop} + lh), report.Comment}};
    AddBlock(texts, {origin.x(), headingY}, labels.DeviceHeading, DeviceRows(labels, report, names), lh);
    AddBlock(texts, CanvasPoint(int64_t{origin.x()} + MeasurementColumn, headingY), labels.MeasurementHeading,
             MeasurementRows(labels, report), lh);
    AddBlock(texts, CalibrationHeading(layout, frame.InfoTop), labels.CalibrationHeading,
             {{MinimumEnergyLabel, FormatReportEnergy(report.EnergyFirst, locale)},
              {MaximumEnergyLabel, FormatReportEnergy(report.EnergyLast, locale)}},
             lh);
    return texts;
}

// Finds the right and bottom edges of the diagram and its texts, measured from the page's zero
// point. Text widths come from the painter's current font, so the protocol font must be set by
// now. The page head is left out, as its size follows from the layout itself.
QSize ReportExtent(TProtocolCanvas& page, const TSpectrumReport& report, const TDeviceNames& names)
{
    const TPageLayout& layout = page.Layout();
    const QFontMetrics metrics = page.Canvas().fontMetrics();
    const TReportLayout frame = LayoutReport(layout, report.Params);
    const TDiagramAxes axes = LayoutDiagramAxes(report.Params, frame.Scale, frame.DiagramOffset.x(),
                                                frame.DiagramOffset.y(), true, QLocale());
    int64_t right = 0;
    int64_t bottom = 0;
    // Extends the extent to the far corner of a text placed at a point. An empty text adds no
    // width but still a line's height, so for bare points the bottom edge comes out slightly
    // generous.
    const auto reach = [&](QPoint at, const QString& text) {
        right = std::max<int64_t>(right, int64_t{at.x()} + metrics.horizontalAdvance(text));
        bottom = std::max<int64_t>(bottom, int64_t{at.y()} + metrics.height());
    };
    for (const TDiagramLine& line : axes.Lines) {
        reach(line.From, QString());
        reach(line.To, QString());
    }
    for (const TDiagramLabel& label : axes.Labels) {
        reach(label.At, label.Text);
    }
    // More display points than the axis is long (a file of 768 channels has
    // 768 on the 512 of the Standard sheet) run on to the right of it.
    const QPoint origin = DiagramOrigin(report.Params, frame.Scale, frame.DiagramOffset.x(), frame.DiagramOffset.y());
    // At scale 4, 768 points reach 3072 pixels to the right of the origin, while an axis of 512
    // ends at 2048; measuring the axes alone would cut the curve off.
    reach(CanvasPoint(origin.x() + int64_t{DrawnPointCount(report.Points)} * frame.Scale, origin.y()), QString());
    for (const TPrintText& text : LayoutReportTexts(layout, page.Labels(), report, names, QLocale())) {
        reach(text.At, text.Text);
    }
    // The margins are added because the result is compared with the whole printable area, not with
    // the frame inside it.
    return {SaturateToInt32(right + layout.Margins.Right), SaturateToInt32(bottom + layout.Margins.Bottom)};
}

// The layout is in printer pixels for printers of 300 to 600 dots per inch;
// where a page cannot hold it (a large sheet, a landscape page at 300 dots
// per inch) the whole protocol is drawn smaller rather than cut off.
void PaintSpectrumReport(TProtocolCanvas& page, const TSpectrumReport& report)
{
    // Looked up once and used for both measuring and printing, so the two cannot differ.
    const TDeviceNames names = LibraryDeviceNames(report.Description);
    // Comes before any drawing: scaling affects just what is painted afterwards, and the new
    // layout has a wider frame for the head and the title.
    page.FitOnPaper(ReportExtent(page, report, names));
    const TPageLayout& layout = page.Layout();
    const TReportLayout frame = LayoutReport(layout, report.Params);
    QPainter& canvas = page.Canvas();
    // Page number 0 leaves out the page line, as the report has a single page.
    page.PrintPageHead(layout.PageOrigin, 0);
    if (!IsDeviceWindow(report)) {
        page.PrintTitle(report.Caption);
    }
    const QPoint offset = frame.DiagramOffset;
    DrawDiagramAxes(report.Params, canvas, frame.Scale, offset.x(), offset.y(), true);
    // Changes the colour alone; width and style stay as drawing the axes left them.
    QPen curvePen = canvas.pen();
    curvePen.setColor(Qt::black);
    canvas.setPen(curvePen);
    DrawSpectrumCurve(report.Params, report.Points, canvas, frame.Scale, offset.x(), offset.y());
    page.PrintTexts(LayoutReportTexts(layout, page.Labels(), report, names, QLocale()));
}

bool PrintSpectrumReport(QPrinter& printer, const TSettings& settings, TSystemState& system,
                         const TSpectrumReport& report)
{
    const auto job = BeginProtocolPage(printer, settings, system);
    if (!job) {
        // No job was started, so there is nothing to end.
        return false;
    }
    PaintSpectrumReport(job->Page(), report);
    // The return value covers the closing of the job too, so a printer error reported at that
    // point makes the whole print fail.
    return job->End();
}

} // namespace morvane
