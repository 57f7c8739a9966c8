// What the two print jobs share: the page set-up, the page head and the
// title above it. Positions and lengths are printer pixels; only the font
// height follows the printer's resolution, margins and distances are the
// same pixel counts on every printer, so the layout suits printers of about
// 300 to 600 dots per inch.
#pragma once

#include "printing/protocollabels.h"
#include "settings/settings.h"
#include "startup/systemstate.h"

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QPrinter>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace morvane {

struct TPageMargins {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

struct TPageLayout {
    QSize Printable; // the printable area in printer pixels
    int32_t DotsPerInchY = 0;
    bool PortraitPage = true;
    TPageMargins Margins;
    QPoint PageOrigin;       // (left margin, top margin): the page head's top-left corner
    int32_t FrameWidth = 0;  // printable width - right margin - PageOrigin.x
    int32_t FrameHeight = 0; // printable height - bottom margin - PageOrigin.y
    int32_t FontHeight = 0;  // 8 points in printer pixels
    int32_t LineHeight = 0;
    int32_t HeadHeight = 0;
    // Where the paper ends, right of the printable area's left edge: text is
    // drawn up to there, as a printer prints it also outside its printable area.
    int32_t PaperRight = 0;
};

// A text written by its top-left corner.
struct TPrintText {
    QPoint At;
    QString Text;
    bool Underlined = false;
};

// What the page head shows besides the protocol title and the page line.
struct THeadTexts {
    QString Organisation;
    QString OrgAddon;
    QString UserName;
    QString DateString;
    QString TimeString;
};

struct TPageHead {
    QRect Frame; // the head's box, white inside
    std::vector<TPrintText> Texts;
};

TPageMargins PageMargins(bool portrait);

// 8 points at the given vertical resolution, rounded: 67 pixels at 600 dots
// per inch, 33 at 300; at least 1.
int32_t ProtocolFontHeight(int dotsPerInchY);

// The paper ends where the printable area does (PaperRight); a printer's job
// sets the paper's own edge.
TPageLayout ComputePageLayout(bool portrait, QSize printable, int dotsPerInchY);

// The head with its top-left corner at origin; a page above 0 adds the page
// line, 0 and below leave it out.
TPageHead LayoutPageHead(const TPageLayout& layout, const TProtocolLabels& labels, const THeadTexts& head,
                         QPoint origin, int32_t page);

// The file-name part of a path, upper-cased: the title above the head.
QString TitleText(const QString& path);

// Centred on the frame, one line and two pixels above the head.
QPoint TitlePosition(const TPageLayout& layout, int titleWidth);

// The protocol font: "Courier" as Liberation Mono, at the given pixel height.
QFont ProtocolFont(int32_t fontHeight);

// A canvas set up for protocol pages: the protocol font, a white brush, and
// text on a white ground, as the class library's printer canvas wrote it.
class TProtocolCanvas {
public:
    TProtocolCanvas(QPainter& canvas, const TPageLayout& layout, TProtocolLabels labels, THeadTexts head);

    QPainter& Canvas() { return canvas; }
    const TPageLayout& Layout() const { return layout; }
    const TProtocolLabels& Labels() const { return labels; }

    // Content reaching past the paper (right and bottom edge at needed, in
    // printer pixels) is drawn smaller, on a page as much larger as it takes,
    // so that nothing of it is lost; content that fits is left as it is.
    void FitOnPaper(QSize needed);

    void PrintPageHead(QPoint origin, int32_t page);
    // The title of path (TitleText) at TitlePosition.
    void PrintTitle(const QString& path);
    // Each text as one run, only as far as it reaches the paper (DrawTextUpTo).
    void PrintTexts(const std::vector<TPrintText>& texts);

private:
    QPainter& canvas;
    TPageLayout layout;
    TProtocolLabels labels;
    THeadTexts head;
};

// One print job on the caller's printer, from its start to its end: starts
// the job with the protocol title as its document name and sets up its first
// page by the printer's orientation and resolution.
class TProtocolJob {
public:
    TProtocolJob(QPrinter& printer, const TProtocolLabels& labels, const THeadTexts& head);
    ~TProtocolJob();
    TProtocolJob(const TProtocolJob&) = delete;
    TProtocolJob& operator=(const TProtocolJob&) = delete;

    // False when the printer refused to start the job.
    bool Started() const { return page != nullptr; }
    TProtocolCanvas& Page() { return *page; }
    // False when the printer refuses the new page.
    bool NewPage();
    // Ends the job; false when the printer reports a failure.
    bool End();

private:
    QPrinter& printer;
    QPainter painter;
    std::unique_ptr<TProtocolCanvas> page;
};

// Takes the date and time of printing, chooses the labels for the settings'
// language and starts a job on printer; nothing when the printer refuses it.
std::unique_ptr<TProtocolJob> BeginProtocolPage(QPrinter& printer, const TSettings& settings, TSystemState& system);

} // namespace morvane
