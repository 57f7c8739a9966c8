/*
 * Prints a QStringList as a paged job. CountTextPages derives the split from the page layout,
 * LayoutTextPage places one page's share of the lines, and PrintTextLines runs both inside the job
 * it opened, giving up as soon as a new page is refused.
 */
#include "printtext.h"

#include "saturate.h"

#include <algorithm>

namespace morvane {

TTextPages CountTextPages(const TPageLayout& layout, qsizetype lineCount)
{
    // A line height of 0 divides as 1, and a frame smaller than a line still gives one line per
    // page, so the divisions below never meet a zero.
    const int32_t linesPerPage =
        std::max(1, (layout.FrameHeight - layout.HeadHeight) / std::max(1, layout.LineHeight));
    // Rounds up without adding to lineCount first: 40 lines at 18 per page give 2 full pages and
    // one for the other 4.
    const int64_t pages = lineCount / linesPerPage + (lineCount % linesPerPage != 0 ? 1 : 0);
    return {linesPerPage, SaturateToInt32(pages)};
}

std::vector<TPrintText> LayoutTextPage(const TPageLayout& layout, const QStringList& lines, int32_t page,
                                       int32_t linesPerPage)
{
    const qsizetype first = qsizetype{page - 1} * linesPerPage;
    const qsizetype last = std::min(lines.size(), first + linesPerPage);
    const QPoint start = layout.PageOrigin + QPoint(0, layout.HeadHeight + layout.LineHeight);
    std::vector<TPrintText> texts;
    // The offset restarts on each page, since i - first is 0 for its first line.
    for (qsizetype i = first; i < last; ++i) {
        texts.push_back({CanvasPoint(start.x(), start.y() + (i - first) * layout.LineHeight), lines[i]});
    }
    return texts;
}

bool PrintTextLines(QPrinter& printer, const TSettings& settings, TSystemState& system, const QStringList& lines,
                    const QString& title)
{
    const auto job = BeginProtocolPage(printer, settings, system);
    if (!job) {
        return false;
    }
    TProtocolCanvas& page = job->Page();
    const TTextPages pages = CountTextPages(page.Layout(), lines.size());
    for (int32_t p = 1; p <= pages.PageCount; ++p) {
        page.PrintPageHead(page.Layout().PageOrigin, p);
        page.PrintTitle(title);
        page.PrintTexts(LayoutTextPage(page.Layout(), lines, p, pages.LinesPerPage));
        if (p < pages.PageCount && !job->NewPage()) {
            return false;
        }
    }
    return job->End();
}

} // namespace morvane
