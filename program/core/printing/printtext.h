// Printing a text window's lines: as many pages as the lines need, each with
// the page head (and its page line), the title above it and the next lines.
#pragma once

#include "printing/printpage.h"
#include "settings/settings.h"
#include "spectrumfiles/textlines.h"
#include "startup/systemstate.h"

#include <QPrinter>
#include <QString>

#include <cstdint>
#include <vector>

namespace morvane {

struct TTextPages {
    int32_t LinesPerPage = 0;
    int32_t PageCount = 0; // 0 for no lines
};

// As many whole lines per page as the frame below the head holds and the
// paper ends after; at least one, however small the page.
TTextPages CountTextPages(const TPageLayout& layout, qsizetype lineCount);

// The lines of page 1..PageCount, placed below the head one line apart.
std::vector<TPrintText> LayoutTextPage(const TPageLayout& layout, const TTextLines& lines, int32_t page,
                                       int32_t linesPerPage);

// A whole job on printer; a list without lines ends the job at once without
// drawing. False when the printer refuses the job or a page.
bool PrintTextLines(QPrinter& printer, const TSettings& settings, TSystemState& system, const TTextLines& lines,
                    const QString& title);

} // namespace morvane
