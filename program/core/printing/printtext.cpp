/*
 * Splits a list of text lines into pages and prints them as one job. PrintTextLines opens the job,
 * gets the split from CountTextPages and then draws head, title and lines for one page after
 * another. The lines-per-page figure has to reach LayoutTextPage unchanged, because the index of a
 * page's first line is computed from it.
 */
#include "printing/printtext.h"

#include "diagram/saturate.h"

#include <algorithm>

namespace morvane {

namespace {

// The lines that end on the paper below the first one's top: where a line is
// taller than the bottom margin (above about 750 dots per inch), the frame's
// last line would run off the page.
int64_t LinesOnPaper(const TPageLayout& layout, int32_t lineHeight)
{
    const int64_t paperHeight = int64_t{layout.PageOrigin.y()} + layout.FrameHeight + layout.Margins.Bottom;
    const int64_t firstTop = int64_t{layout.PageOrigin.y()} + layout.HeadHeight + layout.LineHeight;
    return (paperHeight - firstTop) / lineHeight;
}

} // namespace

TTextPages CountTextPages(const TPageLayout& layout, qsizetype lineCount)
{
    const int32_t lineHeight = std::max(1, layout.LineHeight);
    // The smaller of two limits counts. With a frame of 1000, a head of 100, lines of 50 and a
    // bottom margin of 30, the frame holds 18 lines, but only (1030 - 150) / 50 = 17 end on the
    // paper, so 17 are printed.
    const int64_t inFrame = (int64_t{layout.FrameHeight} - layout.HeadHeight) / lineHeight;
    const auto linesPerPage =
        static_cast<int32_t>(std::max<int64_t>(1, std::min(inFrame, LinesOnPaper(layout, lineHeight))));
    const int64_t pages = lineCount / linesPerPage + (lineCount % linesPerPage != 0 ? 1 : 0);
    return {linesPerPage, SaturateToInt32(pages)};
}

std::vector<TPrintText> LayoutTextPage(const TPageLayout& layout, const TTextLines& lines, int32_t page,
                                       int32_t linesPerPage)
{
    // Pages count from 1: with 17 lines per page, page 2 starts at index 17. Widening before the
    // product keeps it from overflowing int32_t.
    const qsizetype first = qsizetype{page - 1} * linesPerPage;
    const qsizetype last = std::min(lines.Count(), first + linesPerPage);
    const QPoint start = layout.PageOrigin + QPoint(0, layout.HeadHeight + layout.LineHeight);
    std::vector<TPrintText> texts;
    for (qsizetype i = first; i < last; ++i) {
        texts.push_back(
            {CanvasPoint(start.x(), start.y() + (i - first) * layout.LineHeight), ShownText(lines.Line(i))});
    }
    return texts;
}

bool PrintTextLines(QPrinter& printer, const TSettings& settings, TSystemState& system, const TTextLines& lines,
                    const QString& title)
{
    const auto job = BeginProtocolPage(printer, settings, system);
    if (!job) {
        return false;
    }
    TProtocolCanvas& page = job->Page();
    const TTextPages pages = CountTextPages(page.Layout(), lines.Count());
    for (int32_t p = 1; p <= pages.PageCount; ++p) {
        page.PrintPageHead(page.Layout().PageOrigin, p);
        page.PrintTitle(title);
        page.PrintTexts(LayoutTextPage(page.Layout(), lines, p, pages.LinesPerPage));
        // A new page is asked for only between pages, so the job does not end with a blank one.
        if (p < pages.PageCount && !job->NewPage()) {
            return false;
        }
    }
    return job->End();
}

} // namespace morvane
