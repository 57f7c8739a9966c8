/*
 * Computes the geometry of a protocol page, draws its head, title and texts, and runs the print
 * job around them. BeginProtocolPage refreshes the date strings and creates a TProtocolJob, which
 * starts the painter, derives the layout from the printer and wraps both in a TProtocolCanvas. The
 * layout functions work on plain numbers and do no drawing; the canvas draws from their results.
 * FitOnPaper has to run before the first drawing, since it scales the painter and replaces the
 * layout.
 */
#include "printing/printpage.h"

#include "diagram/canvastext.h"
#include "diagram/saturate.h"
#include "startup/datestrings.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPaintEngine>

#include <algorithm>
#include <cmath>
#include <utility>

namespace morvane {

namespace {

constexpr TPageMargins PortraitMargins{150, 100, 10, 100};
constexpr TPageMargins LandscapeMargins{20, 150, 20, 100};

constexpr int FontPoints = 8;
constexpr int PointsPerInch = 72;
constexpr int32_t LineSpacingDivisor = 5; // a line is the font height and a fifth of it
// The head's three text rows start one, two and three line heights down and end at the fourth, so
// five lines leave one blank line above and below them.
constexpr int32_t HeadLines = 5;
constexpr int32_t HeadLeftColumn = 20;   // from the head's left edge
constexpr int32_t HeadRightColumn = 700; // from the head's right edge
constexpr int32_t TitleGap = 2;          // between the title and the head

const QString FontFamily = QStringLiteral("Liberation Mono");
const QString DateTimeSeparator = QStringLiteral(", ");

// Both rectangles are measured from the paper's corner, but drawing starts at the left edge of the
// printable area, so that edge is subtracted: paper ending at 4960 with a printable area from 100
// gives 4860. Rounding up keeps a last partial pixel.
int32_t PaperRight(const QPrinter& printer)
{
    const qreal right =
        printer.paperRect(QPrinter::DevicePixel).right() - printer.pageRect(QPrinter::DevicePixel).left();
    return SaturateToInt32(static_cast<int64_t>(std::ceil(right)));
}

} // namespace

TPageMargins PageMargins(bool portrait)
{
    return portrait ? PortraitMargins : LandscapeMargins;
}

int32_t ProtocolFontHeight(int dotsPerInchY)
{
    // Adding half the divisor rounds to the nearest pixel: at 96 dots per inch, (768 + 36) / 72
    // gives 11, where plain division would give 10. The product is formed in 64 bits so that a
    // large resolution cannot overflow it.
    const int64_t height = (int64_t{FontPoints} * dotsPerInchY + PointsPerInch / 2) / PointsPerInch;
    return std::max<int32_t>(1, SaturateToInt32(height));
}

TPageLayout ComputePageLayout(bool portrait, QSize printable, int dotsPerInchY)
{
    TPageLayout layout;
    layout.Printable = printable;
    layout.DotsPerInchY = dotsPerInchY;
    layout.PortraitPage = portrait;
    layout.Margins = PageMargins(portrait);
    layout.PageOrigin = QPoint(layout.Margins.Left, layout.Margins.Top);
    // In portrait, a printable width of 4760 leaves 4760 - 10 - 150 = 4600. The result is not
    // clamped: an area smaller than its margins gives a negative size.
    layout.FrameWidth = printable.width() - layout.Margins.Right - layout.PageOrigin.x();
    layout.FrameHeight = printable.height() - layout.Margins.Bottom - layout.PageOrigin.y();
    layout.FontHeight = ProtocolFontHeight(dotsPerInchY);
    // Integer division drops the fraction of the fifth: a font of 67 pixels gives 67 + 13 = 80,
    // one of 33 gives 33 + 6 = 39.
    layout.LineHeight = layout.FontHeight + layout.FontHeight / LineSpacingDivisor;
    layout.HeadHeight = HeadLines * layout.LineHeight;
    layout.PaperRight = printable.width();
    return layout;
}

TPageHead LayoutPageHead(const TPageLayout& layout, const TProtocolLabels& labels, const THeadTexts& head,
                         QPoint origin, int32_t page)
{
    const int32_t lh = layout.LineHeight;
    const int32_t left = origin.x() + HeadLeftColumn;
    // The right column is measured back from the frame's right edge, so it moves with the page
    // width: origin 150 and frame width 4600 put it at 4050.
    const int32_t right = origin.x() + layout.FrameWidth - HeadRightColumn;
    TPageHead result{QRect(origin, QSize(layout.FrameWidth, layout.HeadHeight)),
                     {{{left, origin.y() + lh}, head.Organisation},
                      {{left, origin.y() + 2 * lh}, head.OrgAddon},
                      {{left, origin.y() + 3 * lh}, head.UserName},
                      {{right, origin.y() + lh}, labels.ProtocolTitle},
                      {{right, origin.y() + 2 * lh}, head.DateString + DateTimeSeparator + head.TimeString}}};
    if (page > 0) {
        result.Texts.push_back({{right, origin.y() + 3 * lh}, labels.Page + QString::number(page)});
    }
    return result;
}

QString TitleText(const QString& path)
{
    // Upper-casing can lengthen a name ("ß" becomes "SS"), so a width for centring has to be
    // measured on this result and not on the path.
    return QFileInfo(path).fileName().toUpper();
}

QPoint TitlePosition(const TPageLayout& layout, int titleWidth)
{
    // With portrait margins, a frame width of 4600 and a line height of 80, a title 600 wide
    // starts at x = 150 + 2300 - 300 = 2150 and y = 100 - 80 - 2 = 18.
    return {layout.PageOrigin.x() + layout.FrameWidth / 2 - titleWidth / 2,
            layout.PageOrigin.y() - layout.LineHeight - TitleGap};
}

QFont ProtocolFont(int32_t fontHeight)
{
    QFont font(FontFamily);
    // If the family is not installed, the hint steers font matching towards another typewriter
    // face.
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(fontHeight);
    return font;
}

// Keeps a reference to the painter, which must outlive this object, and its own copy of the
// layout, which FitOnPaper may replace. In the body, labels and head name the parameters already
// moved from, so they must not be read there.
TProtocolCanvas::TProtocolCanvas(QPainter& canvas, const TPageLayout& layout, TProtocolLabels labels, THeadTexts head)
    : canvas(canvas), layout(layout), labels(std::move(labels)), head(std::move(head))
{
    canvas.setFont(ProtocolFont(layout.FontHeight));
    canvas.setBrush(Qt::white);
    canvas.setBackground(Qt::white);
    canvas.setBackgroundMode(Qt::OpaqueMode);
}

void TProtocolCanvas::FitOnPaper(QSize needed)
{
    const QSize paper = layout.Printable;
    // The tighter direction decides, and 1.0 as an upper bound prevents enlarging. Needing 9520 by
    // 6800 on paper of 4760 by 6800 gives min(1, 0.5, 1) = 0.5. The lower bound of 1 avoids a
    // division by zero for an empty extent.
    const double factor = std::min({1.0, double(paper.width()) / std::max(needed.width(), 1),
                                    double(paper.height()) / std::max(needed.height(), 1)});
    if (factor >= 1.0) {
        return;
    }
    canvas.scale(factor, factor);
    // The page grows by the inverse of the factor: 0.5 makes 4760 by 6800 into 9520 by 13600,
    // which the scaled painter maps back onto the paper. Margins and font keep their pixel counts
    // in these larger coordinates and so shrink in print.
    const QSize page(static_cast<int>(paper.width() / factor), static_cast<int>(paper.height() / factor));
    const int32_t paperRight = SaturateToInt32(static_cast<int64_t>(std::ceil(layout.PaperRight / factor)));
    layout = ComputePageLayout(layout.PortraitPage, page, layout.DotsPerInchY);
    // ComputePageLayout sets this to the printable width, so the paper's own edge, converted
    // beforehand, has to be put back afterwards.
    layout.PaperRight = paperRight;
}

void TProtocolCanvas::PrintPageHead(QPoint origin, int32_t page)
{
    const TPageHead pageHead = LayoutPageHead(layout, labels, head, origin, page);
    canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    canvas.drawRect(pageHead.Frame.adjusted(0, 0, -1, -1)); // the outline on the frame's own pixels
    PrintTexts(pageHead.Texts);
}

void TProtocolCanvas::PrintTitle(const QString& path)
{
    const QString title = TitleText(path);
    // The width is measured in the painter's current font, the same one the title is then drawn
    // in.
    DrawTextAt(canvas, TitlePosition(layout, canvas.fontMetrics().horizontalAdvance(title)), title);
}

void TProtocolCanvas::PrintTexts(const std::vector<TPrintText>& texts)
{
    const QFont plain = canvas.font();
    QFont underlined = plain;
    underlined.setUnderline(true);
    for (const TPrintText& text : texts) {
        canvas.setFont(text.Underlined ? underlined : plain);
        DrawTextUpTo(canvas, text.At, text.Text, layout.PaperRight);
    }
    // Puts the caller's font back, so an underlined last text does not affect what is drawn or
    // measured next.
    canvas.setFont(plain);
}

TProtocolJob::TProtocolJob(QPrinter& printer, const TProtocolLabels& labels, const THeadTexts& head) : printer(printer)
{
    // Has to come before the painter begins, because a printer does not accept a new document name
    // while a job is active.
    printer.setDocName(labels.ProtocolTitle);
    if (!painter.begin(&printer)) {
        // Leaves page null, which Started reports; Page must not be called then.
        return;
    }
    // The printer's paint engine (Qt's PDF engine, also under the system's
    // printers) keeps its pen and transform from one job to the next and
    // takes only what a new painter changes: a page drawn smaller made every
    // later page as small, and the head's frame took the last job's pen (on
    // a new printer, a hair line). The painter hands over all it holds.
    painter.paintEngine()->setDirty(QPaintEngine::AllDirty);
    const bool portrait = printer.pageLayout().orientation() == QPageLayout::Portrait;
    TPageLayout layout = ComputePageLayout(portrait, QSize(printer.width(), printer.height()), printer.logicalDpiY());
    layout.PaperRight = PaperRight(printer);
    // The canvas refers to the painter member. That member is declared before page and therefore
    // destroyed after it.
    page = std::make_unique<TProtocolCanvas>(painter, layout, labels, head);
}

TProtocolJob::~TProtocolJob()
{
    // Closes a job that was given up without End; after End the painter is inactive and nothing is
    // left to do.
    if (painter.isActive()) {
        painter.end();
    }
}

bool TProtocolJob::NewPage()
{
    return printer.newPage();
}

bool TProtocolJob::End()
{
    // The painter is ended first, so the printer state is read after the job has been closed. A
    // job that never started, or has already ended, yields false.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

std::unique_ptr<TProtocolJob> BeginProtocolPage(QPrinter& printer, const TSettings& settings, TSystemState& system)
{
    // Must precede the head texts, which take their date and time from these strings; otherwise
    // the page would show an earlier moment.
    UpdateDateStrings(system);
    const THeadTexts head{settings.Organisation, settings.OrgAddon, settings.UserName, system.DateString,
                          system.TimeString};
    auto job = std::make_unique<TProtocolJob>(printer, ProtocolLabels(settings.Language), head);
    if (!job->Started()) {
        return nullptr;
    }
    return job;
}

} // namespace morvane
