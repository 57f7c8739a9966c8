/*
 * Checks how a protocol page is laid out and started: labels by language, sizes and margins by
 * resolution and orientation, the head's texts, the title, the print job, and how far a long text
 * is drawn. The layout tests compare plain numbers from ComputePageLayout, whose result the head
 * and title functions take, so they need no printer. The job tests start a page on a PDF printer
 * in a temporary folder. The last test paints into an image and compares pixels.
 */
#include "printing/printpage.h"

#include "program/core/printing/pdfprinter.h"
#include "settings/language.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace morvane {
namespace {

TEST(ProtocolLabels, GermanForLanguageZeroEnglishForEveryOtherValue)
{
    struct TCase {
        uint8_t Language;
        const char* Title;
        const char* Delay;
        const char* Channels;
    };
    const TCase cases[] = {
        {LanguageGerman, "VARNOK MORVANE Protokoll", "Verzögerung", "Kanäle:"},
        {LanguageEnglish, "VARNOK MORVANE Protocol", "Delay:", "Channels:"},
        {LanguageFrench, "VARNOK MORVANE Protocol", "Delay:", "Channels:"},
        {255, "VARNOK MORVANE Protocol", "Delay:", "Channels:"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Language);
        const TProtocolLabels& labels = ProtocolLabels(c.Language);
        // The literals hold umlauts, which take two bytes each in UTF-8; read as Latin-1, each
        // would become two characters and the German row would fail.
        EXPECT_EQ(labels.ProtocolTitle, QString::fromUtf8(c.Title));
        EXPECT_EQ(labels.Delay, QString::fromUtf8(c.Delay));
        EXPECT_EQ(labels.Channels, QString::fromUtf8(c.Channels));
    }
    EXPECT_EQ(ProtocolLabels(LanguageGerman).DeviceHeading, QStringLiteral("GERÄTEINFORMATIONEN"));
    EXPECT_EQ(ProtocolLabels(LanguageEnglish).MeasurementHeading, QStringLiteral("MEASUREMENT INFORMATIONS"));
}

TEST(PageLayout, FontAndLineHeightsFollowTheResolution)
{
    struct TCase {
        int Dpi;
        int32_t Font;
        int32_t Line;
        int32_t Head;
    };
    // The expected font height is a ninth of the resolution, rounded: 600 / 9 gives 67. The line
    // is 6/5 of that, cut down (67 gives 80, 33 gives 39), and the head is five lines. Resolution
    // 0 still gives a font and a line of 1, not 0.
    for (const TCase c : {TCase{600, 67, 80, 400}, TCase{300, 33, 39, 195}, TCase{1200, 133, 159, 795},
                          TCase{72, 8, 9, 45}, TCase{0, 1, 1, 5}}) {
        SCOPED_TRACE(c.Dpi);
        const TPageLayout layout = ComputePageLayout(true, QSize(4760, 6814), c.Dpi);
        EXPECT_EQ(layout.FontHeight, c.Font);
        EXPECT_EQ(layout.LineHeight, c.Line);
        EXPECT_EQ(layout.HeadHeight, c.Head);
    }
}

TEST(PageLayout, MarginsAndFrameByOrientation)
{
    const TPageLayout portrait = ComputePageLayout(true, QSize(4760, 6814), 600);
    EXPECT_TRUE(portrait.PortraitPage);
    EXPECT_EQ(portrait.PageOrigin, QPoint(150, 100));
    // The frame is 4600 by 6614: 150 stay free on the left, 10 on the right, 100 above and below.
    EXPECT_EQ(portrait.FrameWidth, 4760 - 10 - 150);
    EXPECT_EQ(portrait.FrameHeight, 6814 - 100 - 100);

    const TPageLayout landscape = ComputePageLayout(false, QSize(6814, 4760), 600);
    EXPECT_FALSE(landscape.PortraitPage);
    EXPECT_EQ(landscape.PageOrigin, QPoint(20, 150));
    // On a landscape page the sides take 20 each and the 150 lies at the top, so the frame is 6774
    // by 4510.
    EXPECT_EQ(landscape.FrameWidth, 6814 - 20 - 20);
    EXPECT_EQ(landscape.FrameHeight, 4760 - 100 - 150);
}

// Shares one portrait layout at 600 dots per inch, where a line is 80 high and the head frame 4600
// by 400, and one set of head texts.
class PageHead : public ::testing::Test {
protected:
    const TPageLayout layout = ComputePageLayout(true, QSize(4760, 6814), 600);
    const THeadTexts head{QStringLiteral("Institut"), QStringLiteral("Labor 3"), QStringLiteral("Jo"),
                          QStringLiteral("05.03.2015"), QStringLiteral("09:07:45")};
};

TEST_F(PageHead, ColumnsAndFrame)
{
    const QPoint origin(150, 100);
    const TPageHead result = LayoutPageHead(layout, ProtocolLabels(LanguageGerman), head, origin, 0);
    EXPECT_EQ(result.Frame, QRect(150, 100, 4600, 400));
    // The right column starts 700 before the frame's right edge, at 4050, and the left one 20
    // inside the frame. The first line is at 180, one line height below the frame's top, and the
    // next ones follow 80 apart.
    const int right = 150 + 4600 - 700;
    const std::vector<std::pair<QPoint, QString>> expected{
        {{170, 180}, "Institut"},
        {{170, 260}, "Labor 3"},
        {{170, 340}, "Jo"},
        {{right, 180}, "VARNOK MORVANE Protokoll"},
        {{right, 260}, "05.03.2015, 09:07:45"},
    };
    // Must stop the test on a different count, since the loop indexes the result by the expected
    // size.
    ASSERT_EQ(result.Texts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.Texts[i].At, expected[i].first) << i;
        EXPECT_EQ(result.Texts[i].Text, expected[i].second) << i;
        EXPECT_FALSE(result.Texts[i].Underlined);
    }
}

TEST_F(PageHead, PageLineOnlyForPagesAboveZero)
{
    struct TCase {
        uint8_t Language;
        int32_t Page;
        const char* Line; // nullptr: no page line
    };
    const TCase cases[] = {
        {LanguageGerman, 2, "Seite 2"}, {LanguageEnglish, 1, "Page 1"}, {LanguageFrench, 12, "Page 12"},
        {LanguageGerman, 0, nullptr},   {LanguageEnglish, -1, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Page);
        const TPageHead result = LayoutPageHead(layout, ProtocolLabels(c.Language), head, QPoint(150, 100), c.Page);
        if (c.Line == nullptr) {
            EXPECT_EQ(result.Texts.size(), 5U);
            continue;
        }
        ASSERT_EQ(result.Texts.size(), 6U);
        EXPECT_EQ(result.Texts.back().Text, QString::fromUtf8(c.Line));
        // The page line comes last, in the right column and level with the left column's third
        // line: 100 + 3 * 80 = 340.
        EXPECT_EQ(result.Texts.back().At, QPoint(150 + 4600 - 700, 100 + 3 * 80));
    }
}

TEST(PageTitle, FileNameUpperCasedCentredAboveTheHead)
{
    // The folder is dropped and the extension kept.
    EXPECT_EQ(TitleText(QStringLiteral("/data/run1.mva")), QStringLiteral("RUN1.MVA"));
    EXPECT_EQ(TitleText(QStringLiteral("RUN1.MVA")), QStringLiteral("RUN1.MVA"));

    TPageLayout layout = ComputePageLayout(true, QSize(4760, 6814), 600);
    // The middle of the frame less half the text gives x = 150 + 2300 - 150 = 2300. From y = 18 a
    // line of 80 ends at 98, two above the head.
    EXPECT_EQ(TitlePosition(layout, 300), QPoint(150 + 2300 - 150, 100 - 80 - 2));
    layout.FrameWidth = 4601;
    // Odd widths lose their half: 4601 / 2 counts as 2300 and 301 / 2 as 150, so the title stays
    // where it was.
    EXPECT_EQ(TitlePosition(layout, 301), QPoint(150 + 2300 - 150, 18));
}

TEST(ProtocolJob, StartsWithTheTitleAsDocumentNameAndThePrintersOrientation)
{
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        // Declared before the printer and the job, so it is destroyed after them and the folder is
        // still there while they hold the file.
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        test::SetUpPdfPrinter(printer, folder.filePath(QStringLiteral("job.pdf")), orientation);
        TSettings settings;
        settings.Language = LanguageFrench;
        TSystemState system;
        const auto job = BeginProtocolPage(printer, settings, system);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(printer.docName(), QStringLiteral("VARNOK MORVANE Protocol"));
        EXPECT_FALSE(system.DateString.isEmpty());
        const TPageLayout& layout = job->Page().Layout();
        EXPECT_EQ(layout.PortraitPage, orientation == QPageLayout::Portrait);
        EXPECT_EQ(layout.FontHeight, 67);
        EXPECT_EQ(layout.FrameWidth, printer.width() - layout.Margins.Right - layout.PageOrigin.x());
        EXPECT_EQ(job->Page().Canvas().font().pixelSize(), 67);
        EXPECT_TRUE(job->End());
    }
}

// The paper reaches past the printable area by the printer's right margin.
TEST(ProtocolJob, ThePaperEndsPastTheRightMargin)
{
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    test::SetUpPdfPrinter(printer, folder.filePath(QStringLiteral("job.pdf")));
    printer.setPageMargins(QMarginsF(10, 10, 25, 10), QPageLayout::Millimeter);
    TSettings settings;
    TSystemState system;
    const auto job = BeginProtocolPage(printer, settings, system);
    ASSERT_NE(job, nullptr);
    const TPageLayout& layout = job->Page().Layout();
    EXPECT_EQ(layout.Printable.width(), printer.width());
    // 25 mm at 600 dots per inch are about 590.6 dots; the tolerance of 1.5 takes up the rounding
    // to whole dots.
    EXPECT_NEAR(layout.PaperRight, printer.width() + 25 * 600 / 25.4, 1.5);
    EXPECT_TRUE(job->End());
}

TEST(ProtocolJob, APrinterThatCannotStartGivesNoJob)
{
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    // The folder in this path was not created, so the PDF file cannot be opened and the job fails
    // at its start.
    test::SetUpPdfPrinter(printer, folder.filePath(QStringLiteral("missing/folder/job.pdf")));
    TSettings settings;
    TSystemState system;
    EXPECT_EQ(BeginProtocolPage(printer, settings, system), nullptr);
}

// A text runs on up to the paper's edge, past the printable area, also on a
// page drawn smaller; one of millions of characters is printed like its
// first ones alone, from where it starts.
TEST(PrintTexts, ATextIsPrintedAsFarAsThePaperGoes)
{
    const QString line = QStringLiteral("0123456789").repeated(400000);
    for (const int fit : {2400, 4800}) { // the width needed: drawn at full size, at half size
        SCOPED_TRACE(fit);
        const auto paint = [fit](const QString& text) {
            QImage image(2480, 200, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            TPageLayout layout = ComputePageLayout(true, QSize(2400, 200), 300);
            // Puts the paper's edge at the image's edge, 80 past the printable width of 2400.
            layout.PaperRight = 2480;
            TProtocolCanvas page(painter, layout, ProtocolLabels(LanguageEnglish), {});
            page.FitOnPaper(QSize(fit, 100));
            page.PrintTexts({{QPoint(150, 50), text}});
            return image;
        };
        const QImage printed = paint(line);
        // 400 characters are enough for both sizes: at half size the paper ends at 4960 in page
        // units, 4810 right of the start, so characters wider than about 12 already reach it.
        EXPECT_TRUE(printed == paint(line.first(400)));
        const auto inkBetween = [&printed](int left, int right) {
            for (int x = left; x < right; ++x) {
                for (int y = 0; y < printed.height(); ++y) {
                    if (printed.pixelColor(x, y) != QColor(Qt::white)) {
                        return true;
                    }
                }
            }
            return false;
        };
        // The scale moves the start as well: 150 at full size, but 75 when a width of 4800 has to
        // fit into 2400.
        const int start = 150 * 2400 / fit;
        EXPECT_FALSE(inkBetween(0, start));
        EXPECT_TRUE(inkBetween(start, start + 10));
        EXPECT_TRUE(inkBetween(2460, 2480)); // past the printable area
    }
}

} // namespace
} // namespace morvane
