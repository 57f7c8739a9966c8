/*
 * Checks how a list of text lines is divided into pages and printed. CountTextPages gives the
 * lines per page and the page count, and LayoutTextPage takes that number of lines to place one
 * page, so both have to work on the same layout. The first tests compare places and painted
 * images, and the TextPrint tests run PrintTextLines on a PDF printer and count the pages in the
 * file. The number of lines that fill a page is computed from the printer's own layout, not fixed,
 * because it depends on the printer's size and resolution.
 */
#include "printing/printtext.h"

#include "program/core/printing/pdfprinter.h"
#include "settings/language.h"

#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace morvane {
namespace {

// A4 at 600 dots per inch: 6614 - 400 leaves room for 77 lines of 80.
TPageLayout A4Layout()
{
    return ComputePageLayout(true, QSize(4760, 6814), 600);
}

// Line i reads i, a TAB and ten times i, as in "77\t770", so each line is different and a lost,
// doubled or misplaced one shows up.
QStringList LineTexts(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines << QStringLiteral("%1\t%2").arg(i).arg(i * 10);
    }
    return lines;
}

TTextLines Lines(int count)
{
    // The line break stands only between lines, not after the last one, so count lines stay count
    // lines.
    return TTextLines(LineTexts(count).join(QStringLiteral("\r\n")));
}

// The first page of a one-line text on A4, as far to the right as width.
QImage PrintedLine(const QString& line, int width)
{
    const TPageLayout layout = A4Layout();
    // 700 rows are enough: the line starts at 580 and is 80 high.
    QImage image(width, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TProtocolCanvas page(painter, layout, ProtocolLabels(LanguageEnglish), {});
    page.PrintTexts(LayoutTextPage(layout, TTextLines(line), 1, 77));
    return image;
}

TEST(TextPages, PagesHoldWholeLinesBelowTheHead)
{
    struct TCase {
        qsizetype Lines;
        int32_t Pages;
    };
    // The page count is rounded up: 77 and 154 lines fill their pages exactly, and one line more
    // opens the next page. No lines give no page.
    for (const TCase c : {TCase{0, 0}, TCase{1, 1}, TCase{77, 1}, TCase{78, 2}, TCase{154, 2}, TCase{155, 3}}) {
        SCOPED_TRACE(c.Lines);
        const TTextPages pages = CountTextPages(A4Layout(), c.Lines);
        EXPECT_EQ(pages.LinesPerPage, 77);
        EXPECT_EQ(pages.PageCount, c.Pages);
    }
}

TEST(TextPages, APageTooSmallForALineStillTakesOneLine)
{
    // The margins take 200 and the head 400 of the height, so 500 leaves less than nothing for
    // lines. The count must not fall below one, or no page could take up the text.
    for (const QSize printable : {QSize(600, 500), QSize(600, 100), QSize(0, 0)}) {
        const TTextPages pages = CountTextPages(ComputePageLayout(true, printable, 600), 3);
        EXPECT_EQ(pages.LinesPerPage, 1);
        EXPECT_EQ(pages.PageCount, 3);
    }
}

TEST(TextPages, LinesStartOneLineBelowTheHead)
{
    const TPageLayout layout = A4Layout();
    const TTextLines lines = Lines(78);

    const std::vector<TPrintText> first = LayoutTextPage(layout, lines, 1, 77);
    ASSERT_EQ(first.size(), 77U);
    EXPECT_EQ(first.front().At, QPoint(150, 100 + 400 + 80));
    EXPECT_EQ(first.front().Text, QStringLiteral("1\t10"));
    // The 77th line starts at 6660 and ends at 6740, still inside the height of 6814.
    EXPECT_EQ(first.back().At, QPoint(150, 100 + 400 + 80 + 76 * 80));
    EXPECT_EQ(first.back().Text, QStringLiteral("77\t770"));

    const std::vector<TPrintText> second = LayoutTextPage(layout, lines, 2, 77);
    ASSERT_EQ(second.size(), 1U);
    // Each page begins again at 580, whatever its number.
    EXPECT_EQ(second.front().At, QPoint(150, 580));
    EXPECT_EQ(second.front().Text, QStringLiteral("78\t780"));
}

// A line is one run of text: a TAB takes one character cell like a blank
// instead of jumping to a tab stop.
TEST(TextPages, ATabIsNotExpandedToATabStop)
{
    const auto paint = [](const QString& line) { return PrintedLine(line, 1000); };
    const QImage withTab = paint(QStringLiteral("1111\t9"));
    // Two null images would compare equal, so the comparison below needs a real one.
    EXPECT_FALSE(withTab.isNull());
    EXPECT_TRUE(withTab == paint(QStringLiteral("1111 9")));
    // One blank more must change the image; this shows that the comparison notices a shift by a
    // single column.
    EXPECT_FALSE(withTab == paint(QStringLiteral("1111  9")));
}

// A form feed, a line separator and a paragraph separator each print as a
// mark that the printer's font draws itself, one column wide, so that every
// later character of the line keeps its column; the same marks as on the
// screen.
TEST(TextPages, SeparatorsAndFormFeedsPrintAsMarksOneColumnWide)
{
    const TPageLayout layout = A4Layout();
    const QRawFont font = QRawFont::fromFont(ProtocolFont(layout.FontHeight));
    ASSERT_TRUE(font.isValid());
    // The width of an "x" serves as the column, which holds for a font whose characters are all
    // equally wide.
    const qreal column = font.advancesForGlyphIndexes(font.glyphIndexesForString(QStringLiteral("x"))).at(0).x();
    const auto paint = [](const QString& line) { return PrintedLine(line, 1400); };
    for (const char16_t character : {u'\f', u'\u2028', u'\u2029'}) {
        SCOPED_TRACE(int(character));
        const QString mark(QChar(ShownCharacter(character)));
        EXPECT_NE(mark, QString(QChar(character)));
        // Without its own glyph the mark could be drawn from another font with a different width,
        // and the columns after it would shift.
        ASSERT_TRUE(font.supportsCharacter(mark.at(0)));
        const QList<quint32> glyph = font.glyphIndexesForString(mark);
        ASSERT_EQ(glyph.size(), 1);
        EXPECT_EQ(font.advancesForGlyphIndexes(glyph).at(0).x(), column);

        const QString line = QStringLiteral("left") + QChar(character) + QStringLiteral("right");
        EXPECT_EQ(LayoutTextPage(layout, TTextLines(line), 1, 77).at(0).Text,
                  QStringLiteral("left") + mark + QStringLiteral("right"));
        const QImage printed = paint(line);
        EXPECT_TRUE(printed == paint(QStringLiteral("left") + mark + QStringLiteral("right")));
        // Neither a blank nor nothing at all may stand in the mark's place: the reader has to see
        // that a character is there.
        EXPECT_FALSE(printed == paint(QStringLiteral("left right")));
        EXPECT_FALSE(printed == paint(QStringLiteral("leftright")));
    }
}

// However fine or coarse the printer, every line is placed once, in order,
// on the pages counted for it, and none below the end of its page.
TEST(TextPages, EveryLineIsPlacedOnceAtAnyResolution)
{
    const TTextLines lines = Lines(250);
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        for (const int dpi : {72, 150, 300, 600, 1200, 2400}) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, orientation " << orientation);
            QPrinter printer(QPrinter::HighResolution);
            test::SetUpPdfPrinter(printer, QStringLiteral("unused.pdf"), orientation);
            // Has to follow SetUpPdfPrinter, which sets 600, and precede the layout, because the
            // printer's width and height are counted in dots of the current resolution.
            printer.setResolution(dpi);
            const TPageLayout layout = ComputePageLayout(
                orientation == QPageLayout::Portrait, QSize(printer.width(), printer.height()), printer.logicalDpiY());
            const TTextPages pages = CountTextPages(layout, lines.Count());
            QStringList placed;
            for (int32_t p = 1; p <= pages.PageCount; ++p) {
                for (const TPrintText& text : LayoutTextPage(layout, lines, p, pages.LinesPerPage)) {
                    placed << text.Text;
                    EXPECT_LE(text.At.y() + layout.LineHeight, printer.height()) << text.Text.toStdString();
                }
            }
            // Comparing the whole list covers lost, repeated and reordered lines at once.
            EXPECT_EQ(placed, LineTexts(250));
        }
    }
}

class TextPrint : public ::testing::Test {
protected:
    TextPrint() : printer(QPrinter::HighResolution), fileName(folder.filePath(QStringLiteral("lines.pdf")))
    {
        test::SetUpPdfPrinter(printer, fileName);
        // Set explicitly, since the document name checked below is the German title.
        settings.Language = LanguageGerman;
        settings.Organisation = QStringLiteral("Institut");
    }

    // The page as the print job lays it out on the test printer.
    TPageLayout PrinterLayout() const
    {
        return ComputePageLayout(true, QSize(printer.width(), printer.height()), printer.logicalDpiY());
    }

    // The number of lines passed does not matter here, as the lines per page depend on the layout
    // alone. The result is for the printer's current resolution and has to be asked for again
    // after a change.
    int32_t LinesPerPage() const { return CountTextPages(PrinterLayout(), 1).LinesPerPage; }

    QTemporaryDir folder;
    QPrinter printer;
    QString fileName;
    TSettings settings;
    TSystemState system;
};

TEST_F(TextPrint, ExactlyOnePageFullStaysOnOnePage)
{
    ASSERT_TRUE(PrintTextLines(printer, settings, system, Lines(LinesPerPage()), QStringLiteral("RUN1.MVA")));
    const QByteArray pdf = test::ReadPdf(fileName);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    EXPECT_EQ(printer.docName(), QStringLiteral("VARNOK MORVANE Protokoll"));
}

TEST_F(TextPrint, OneLineMoreStartsASecondPage)
{
    ASSERT_TRUE(PrintTextLines(printer, settings, system, Lines(LinesPerPage() + 1), QStringLiteral("RUN1.MVA")));
    EXPECT_EQ(test::PdfPageCount(test::ReadPdf(fileName)), 2);
}

TEST_F(TextPrint, ManyLinesGiveAsManyPagesAsTheyNeed)
{
    // One line short of four full pages: the last page is not full but still counts.
    ASSERT_TRUE(PrintTextLines(printer, settings, system, Lines(4 * LinesPerPage() - 1), QStringLiteral("X")));
    EXPECT_EQ(test::PdfPageCount(test::ReadPdf(fileName)), 4);
}

// The printer's blank first page carries no text, so no font is embedded.
TEST_F(TextPrint, NoLinesEndTheJobWithoutDrawing)
{
    ASSERT_TRUE(PrintTextLines(printer, settings, system, TTextLines(), QStringLiteral("EMPTY.MVA")));
    const QByteArray pdf = test::ReadPdf(fileName);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    EXPECT_FALSE(pdf.contains("/FontFile"));

    // The counter-check: a job with one line does contain "/FontFile", so its absence above means
    // that no text was drawn. It has a printer and a file of its own.
    QPrinter withText(QPrinter::HighResolution);
    const QString other = folder.filePath(QStringLiteral("one.pdf"));
    test::SetUpPdfPrinter(withText, other);
    ASSERT_TRUE(PrintTextLines(withText, settings, system, Lines(1), QStringLiteral("ONE.MVA")));
    EXPECT_TRUE(test::ReadPdf(other).contains("/FontFile"));
}

TEST_F(TextPrint, PrintsAllPagesAtAnyResolution)
{
    for (const int dpi : {72, 1200, 2400}) {
        SCOPED_TRACE(dpi);
        printer.setResolution(dpi);
        // Computed after setResolution, because PrinterLayout reads the printer as it is now.
        const int32_t expected = CountTextPages(PrinterLayout(), 250).PageCount;
        ASSERT_TRUE(PrintTextLines(printer, settings, system, Lines(250), QStringLiteral("RUN1.MVA")));
        EXPECT_EQ(test::PdfPageCount(test::ReadPdf(fileName)), expected);
    }
}

// A printer that takes the first page of a job and refuses every further one.
class TPageRefusingPrinter : public QPrinter {
public:
    using QPrinter::QPrinter;

    // The first page of a job is opened by starting to paint, without this call, so the counter
    // holds only the requests for further pages.
    bool newPage() override
    {
        ++Refused;
        return false;
    }

    int Refused = 0;
};

TEST_F(TextPrint, APrinterThatRefusesAPageEndsTheJobAtOnce)
{
    TPageRefusingPrinter refusing(QPrinter::HighResolution);
    test::SetUpPdfPrinter(refusing, fileName);
    // Three pages would need two calls of newPage. A job that went on after the first refusal
    // would count 2.
    EXPECT_FALSE(PrintTextLines(refusing, settings, system, Lines(3 * LinesPerPage()), QStringLiteral("RUN1.MVA")));
    EXPECT_EQ(refusing.Refused, 1) << "no page asked for after the refusal";
    EXPECT_NE(refusing.printerState(), QPrinter::Active) << "the job is ended";
    // A PDF file closes with this marker, so finding it at the end shows that the file was
    // finished although the job failed.
    EXPECT_TRUE(test::ReadPdf(fileName).trimmed().endsWith("%%EOF"));
}

TEST_F(TextPrint, APrinterThatRefusesTheJobIsReported)
{
    // Replaces the file name set by the fixture with one in a folder that was not created, so the
    // job cannot start.
    printer.setOutputFileName(folder.filePath(QStringLiteral("missing/lines.pdf")));
    EXPECT_FALSE(PrintTextLines(printer, settings, system, Lines(3), QStringLiteral("RUN1.MVA")));
}

} // namespace
} // namespace morvane
