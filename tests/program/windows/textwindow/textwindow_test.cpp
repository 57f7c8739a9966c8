// The text window: a text file shown read-only under its upper-cased name,
// in a window of its own for every file opened; a file that cannot be read
// is told and opens nothing.
#include "program/windows/filefixture.h"
#include "spectrumfiles/textlines.h"
#include "textwindow/textmemo.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QRawFont>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QTimerEvent>

#include <cmath>
#include <vector>

namespace morvane {
namespace {

using test::FileFixture;

class TextWindow : public FileFixture {
protected:
    static QString TextPanel(const QWidget& window, int panel)
    {
        return Part<QLabel>(window, QStringLiteral("TextStatusPanel%1").arg(panel).toLatin1().constData())->text();
    }

    static TTextMemo& Memo(const QWidget& window) { return *Part<TTextMemo>(window, "Memo1"); }

    // The middle of row (from 0, as the memo shows them) at its left edge,
    // where a click falls before the row's first character.
    static QPoint RowStart(const TTextMemo& memo, int row)
    {
        const int height = memo.fontMetrics().lineSpacing();
        return {1, 4 + row * height + height / 2};
    }

    // The operator moves the mouse to point of the viewport, the left button held.
    static void MoveHeld(TTextMemo& memo, QPoint to)
    {
        QWidget* viewport = memo.viewport();
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
    }

    // The operator drags the mouse over the memo's text with the left button.
    static void Drag(TTextMemo& memo, QPoint from, QPoint to)
    {
        QWidget* viewport = memo.viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        MoveHeld(memo, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    }

    static void CopySelection(TTextMemo& memo) { QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier); }

    // A text window on a file of these bytes, painted once, as on the screen.
    TTextMemo& Showing(const QByteArray& text)
    {
        StartIn();
        OpenFile(Write(QStringLiteral("lines.mva"), text), 2);
        TTextMemo& memo = Memo(*ActiveWindow<TMorvaneTextChild>());
        memo.setFocus();
        memo.viewport()->grab();
        return memo;
    }

    // A text window on a file of count numbered lines.
    TTextMemo& NumberedLines(int count)
    {
        QByteArray text;
        for (int i = 1; i <= count; ++i) {
            text += "line " + QByteArray::number(i) + "\r\n";
        }
        return Showing(text);
    }

    // The operator drags the horizontal scroll bar to value; the memo paints.
    static void ScrollTo(TTextMemo& memo, int value)
    {
        memo.horizontalScrollBar()->setValue(value);
        memo.viewport()->grab();
    }

    // The columns of the viewport where row (from 0) has a pixel of text.
    static std::vector<int> InkIn(TTextMemo& memo, int row)
    {
        const QImage image = memo.viewport()->grab().toImage();
        const int height = memo.fontMetrics().lineSpacing();
        const QRgb background = image.pixel(0, 0); // in the margin
        std::vector<int> ink;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 4 + row * height; y < 4 + (row + 1) * height; ++y) {
                if (image.pixel(x, y) != background) {
                    ink.push_back(x);
                    break;
                }
            }
        }
        return ink;
    }
};

// A line of digits: the viewport's point a quarter of a digit right of the
// edge before column, which a click takes for that column. The scroll bar
// counts pixels on lines narrower than a billion pixels.
QPoint DigitColumn(const TTextMemo& memo, int row, qsizetype column)
{
    const double digit = QFontMetricsF(memo.font()).horizontalAdvance(QLatin1Char('0'));
    const double x = 4 + column * digit + digit / 4 - memo.horizontalScrollBar()->value();
    const int height = memo.fontMetrics().lineSpacing();
    return {static_cast<int>(std::lround(x)), 4 + row * height + height / 2};
}

// 8-digit numbers from 0 up, one after the other: every column's digit and
// place is known, and no two stretches of the line read alike.
QByteArray NumberedDigits(int numbers)
{
    QByteArray digits;
    digits.reserve(numbers * 8);
    for (int i = 0; i < numbers; ++i) {
        digits += QByteArray::number(i).rightJustified(8, '0');
    }
    return digits;
}

TEST_F(TextWindow, ShowsTheFileReadOnlyUnderItsName)
{
    StartIn();
    const QString path = Write(QStringLiteral("run1.mva"), "ADR\t1\r\nGROUP\t16\r\n\r\nINFO\t-\r\n");
    OpenFile(path, 2);
    auto* window = ActiveWindow<TMorvaneTextChild>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Tag(), -1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("RUN1.MVA [Text]"));
    EXPECT_EQ(Active()->windowTitle(), QStringLiteral("RUN1.MVA [Text]"));
    EXPECT_EQ(window->Title(), QStringLiteral("RUN1.MVA"));
    EXPECT_EQ(TextPanel(*window, 0), QStringLiteral("Read only"));
    EXPECT_EQ(TextPanel(*window, 2), path);
    EXPECT_EQ(Active()->size(), QSize(435, 300));
    QTest::keyClicks(&Memo(*window), QStringLiteral("typed"));
    QTest::keyClick(&Memo(*window), Qt::Key_Return);
    QTest::keyClick(&Memo(*window), Qt::Key_Delete);
    EXPECT_EQ(ShownLines(*window).constFirst(), QStringLiteral("ADR\t1")); // nothing to edit
    EXPECT_EQ(Memo(*window).verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Memo(*window).horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(ShownLines(*window), QStringList({QStringLiteral("ADR\t1"), QStringLiteral("GROUP\t16"), QString(),
                                                QStringLiteral("INFO\t-")}));
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(TextWindow, ReadOnlyInGermanOnlyWhenTheLanguageIsGerman)
{
    const struct {
        uint8_t Language;
        const char* Text;
    } cases[] = {{LanguageGerman, "Nur Lesen"}, {LanguageEnglish, "Read only"}, {LanguageFrench, "Read only"}};
    for (const auto& c : cases) {
        StartIn(c.Language);
        OpenFile(Write(QStringLiteral("a.mvc"), "x\r\n"), 4);
        ASSERT_NE(ActiveWindow<TMorvaneTextChild>(), nullptr);
        EXPECT_EQ(TextPanel(*ActiveWindow<TMorvaneTextChild>(), 0), QString::fromUtf8(c.Text)) << int(c.Language);
        mainWindow.reset();
    }
}

// Spectrum files carry Windows-1252; a byte-order mark says otherwise, and
// so does a file that is UTF-8 throughout.
TEST_F(TextWindow, ReadsTheCodePageOfTheSpectrumFilesOrTheMarkedEncoding)
{
    const struct {
        const char* Name;
        QByteArray Bytes;
        QStringList Lines;
    } cases[] = {
        {"ansi.mva",
         "INFO\tM\xFC"
         "ller \xB5s\r\n",
         {QStringLiteral("INFO\tMüller µs")}},
        {"utf8.mva", "\xEF\xBB\xBFINFO\tM\xC3\xBCller\n", {QStringLiteral("INFO\tMüller")}},
        {"unmarked.mva",
         "INFO\tGr\xC3\xBC\xC3\x9F"
         "e\r\n",
         {QStringLiteral("INFO\tGrüße")}},
        {"mixed.mva",
         "Gr\xC3\xBC\xC3\x9F"
         "e\r\n"
         "INFO\tM\xFCller\r\n",
         {QStringLiteral("GrÃ¼ÃŸe"), QStringLiteral("INFO\tMüller")}},
        {"mac.mva", "a\rb\r", {QStringLiteral("a"), QStringLiteral("b")}},
        {"empty.mva", "", {}},
    };
    StartIn();
    for (const auto& c : cases) {
        OpenFile(Write(QString::fromLatin1(c.Name), c.Bytes), 2);
        ASSERT_NE(ActiveWindow<TMorvaneTextChild>(), nullptr) << c.Name;
        EXPECT_EQ(ShownLines(*ActiveWindow<TMorvaneTextChild>()), c.Lines) << c.Name;
    }
}

// A UTF-8 file without a byte-order mark, as a Linux editor writes it,
// shows and copies as it reads.
TEST_F(TextWindow, AnUnmarkedUtf8FileShowsAndCopiesAsUtf8)
{
    TTextMemo& memo = Showing("INFO\tGr\xC3\xBC\xC3\x9F"
                              "e aus Z\xC3\xBCrich\r\n");
    const QString line = QStringLiteral("INFO\tGrüße aus Zürich");
    EXPECT_EQ(ShownLines(*ActiveWindow<TMorvaneTextChild>()), QStringList({line}));
    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    CopySelection(memo);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line);
}

TEST_F(TextWindow, AFileThatCannotBeReadIsToldAndOpensNoWindow)
{
    StartIn();
    QFile big(DataPath(QStringLiteral("big.mva")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(64 * 1024 * 1024 + 1)); // sparse: no time spent writing it
    big.close();
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("folder.mva")));
    for (const QString& path : {DataPath(QStringLiteral("missing.mva")), DataPath(QStringLiteral("folder.mva")),
                                DataPath(QStringLiteral("big.mva"))}) {
        dialogs.Shown.clear();
        OpenFile(path, 4);
        EXPECT_EQ(OpenWindowCount(), 0) << path.toStdString();
        ASSERT_EQ(dialogs.Shown.size(), 1U) << path.toStdString();
        EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Error);
        EXPECT_TRUE(dialogs.Shown[0].Text.contains(path)) << dialogs.Shown[0].Text.toStdString();
    }
    EXPECT_FALSE(Item("FileItemPrint")->isEnabled());
}

// The timer that scrolls a drag held past an edge of the window, beating
// once as its interval passes.
void Beat(QTimer& timer)
{
    QTimerEvent beat(timer.timerId());
    QCoreApplication::sendEvent(&timer, &beat);
}

// The text is selected with the mouse or Ctrl+A and copied with Ctrl+C, the
// lines joined by line feeds.
TEST_F(TextWindow, TextIsSelectedAndCopied)
{
    TTextMemo& memo = NumberedLines(50);
    Drag(memo, RowStart(memo, 1), RowStart(memo, 3));
    EXPECT_EQ(memo.SelectedText(), QStringLiteral("line 2\nline 3\n"));
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("line 2\nline 3\n"));

    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    const QString all = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(all.startsWith(QStringLiteral("line 1\nline 2\n")));
    EXPECT_TRUE(all.endsWith(QStringLiteral("\nline 50")));
    EXPECT_EQ(all.count(QLatin1Char('\n')), 49);
}

// The vertical scroll bar counts lines: Ctrl+End brings the last line into
// sight at the bottom, Page Down moves a page of lines, and the rows shown
// are the lines scrolled to.
TEST_F(TextWindow, ScrollingGoesByLinesToTheLastOne)
{
    TTextMemo& memo = NumberedLines(10000);
    QScrollBar& bar = *memo.verticalScrollBar();
    ASSERT_GT(bar.pageStep(), 1);
    EXPECT_EQ(bar.maximum(), 10000 - bar.pageStep());
    QTest::keyClick(&memo, Qt::Key_PageDown);
    EXPECT_EQ(bar.value(), bar.pageStep());
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar.value(), bar.maximum());
    Drag(memo, RowStart(memo, 0), RowStart(memo, bar.pageStep() - 1));
    EXPECT_TRUE(memo.SelectedText().startsWith(QStringLiteral("line %1\n").arg(10001 - bar.pageStep())));
    EXPECT_TRUE(memo.SelectedText().endsWith(QStringLiteral("line 9999\n")));
    QTest::keyClick(&memo, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar.value(), 0);
}

// The horizontal scroll bar reaches as far as the widest line in sight.
TEST_F(TextWindow, TheHorizontalScrollBarReachesTheWidestLine)
{
    StartIn();
    OpenFile(Write(QStringLiteral("short.mva"), "a\r\nb\r\n"), 2);
    EXPECT_EQ(Memo(*ActiveWindow<TMorvaneTextChild>()).horizontalScrollBar()->maximum(), 0);
    OpenFile(Write(QStringLiteral("wide.mva"), "a\r\n" + QByteArray(2000, 'x') + "\r\n"), 2);
    TTextMemo& memo = Memo(*ActiveWindow<TMorvaneTextChild>());
    memo.viewport()->grab();
    const int wide = memo.fontMetrics().horizontalAdvance(QString(2000, QLatin1Char('x')));
    EXPECT_NEAR(memo.horizontalScrollBar()->maximum(), wide + 8 - memo.viewport()->width(), 2);
}

// A line of 5 million characters, some 38 million pixels wide, is scrolled
// to its end, and a click falls on the character under the mouse there, in
// its middle and on a short line below it.
TEST_F(TextWindow, ALineOfMillionsOfCharactersIsReachedEverywhere)
{
    const QByteArray digits = NumberedDigits(625000);
    TTextMemo& memo = Showing(digits + "\r\nshort\r\n");
    const qsizetype length = digits.size();
    QScrollBar& bar = *memo.horizontalScrollBar();
    const double width = length * QFontMetricsF(memo.font()).horizontalAdvance(QLatin1Char('0'));
    ASSERT_NEAR(bar.maximum(), width + 8 - memo.viewport()->width(), 2);
    ScrollTo(memo, bar.maximum());
    const std::vector<int> ink = InkIn(memo, 0);
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR(ink.back(), 4 + width - bar.value(), 3); // the last digit drawn where it is
    EXPECT_LT(ink.front(), 10);

    const struct {
        int Value;
        qsizetype From;
        qsizetype To;
    } cases[] = {
        {bar.maximum() / 2, length / 2 - 12, length / 2 + 17},
        {bar.maximum(), length - 16, length},
    };
    for (const auto& c : cases) {
        ScrollTo(memo, c.Value);
        Drag(memo, DigitColumn(memo, 0, c.From), DigitColumn(memo, 0, c.To));
        EXPECT_EQ(memo.SelectedText().toLatin1(), digits.mid(c.From, c.To - c.From)) << c.Value;
    }
    Drag(memo, DigitColumn(memo, 0, length - 8), DigitColumn(memo, 1, length));
    EXPECT_EQ(memo.SelectedText(), QStringLiteral("00624999\nshort"));
}

// A line wider than the horizontal scroll bar counts in pixels (14 million
// tabs reach past a billion pixels) is scrolled in steps of a few pixels,
// still to its end.
TEST_F(TextWindow, ALineWiderThanTheScrollBarCountsIsScrolledToItsEnd)
{
    const int tabs = 14 * 1000 * 1000;
    TTextMemo& memo = Showing(QByteArray(tabs, '\t') + "X\r\n");
    QScrollBar& bar = *memo.horizontalScrollBar();
    ScrollTo(memo, bar.maximum());
    const int x = memo.fontMetrics().horizontalAdvance(QLatin1Char('X'));
    const std::vector<int> ink = InkIn(memo, 0);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.front(), memo.viewport()->width() - 4 - x - 4);
    EXPECT_LE(ink.back(), memo.viewport()->width() - 4);
    const int height = memo.fontMetrics().lineSpacing();
    Drag(memo, QPoint(ink.front() - 60, 4 + height / 2), QPoint(memo.viewport()->width() - 1, 4 + height / 2));
    EXPECT_EQ(memo.SelectedText(), QStringLiteral("\tX"));
}

// Tabs of a long line stop every 80 pixels from the line's start also where
// only a part of the line is laid out: tab, X, tab, X, ... puts the X of
// each pair at the next multiple of 80.
TEST_F(TextWindow, TabsOfALongLineStopAtTheLinesTabStops)
{
    TTextMemo& memo = Showing(QByteArray("\tX").repeated(20000) + "\r\n");
    const int offset = 80 * 9000 + 37;
    ScrollTo(memo, offset);
    const int height = memo.fontMetrics().lineSpacing();
    const auto xOfPair = [&](int pair) { return QPoint(4 + 80 * (pair + 1) - offset + 1, 4 + height / 2); };
    const int advance = memo.fontMetrics().horizontalAdvance(QLatin1Char('X'));
    const std::vector<int> ink = InkIn(memo, 0);
    ASSERT_FALSE(ink.empty());
    for (int x : ink) {
        const int place = (x - 4 + offset + 1) % 80; // from a pixel before the X's tab stop
        EXPECT_LE(place, advance + 2) << x;
    }
    Drag(memo, xOfPair(9001), xOfPair(9003));
    EXPECT_EQ(memo.SelectedText(), QStringLiteral("X\tX\t"));
}

// A line separator inside a line does not end the row: the rest of the line
// shows after a mark in its place, and copying gives the line as it is.
TEST_F(TextWindow, ALineSeparatorShowsTheRestOfItsLine)
{
    TTextMemo& memo = Showing("\xEF\xBB\xBFleft\xE2\x80\xA8right\r\nnext\r\n");
    const QString line = QStringLiteral("left") + QChar(0x2028) + QStringLiteral("right");
    const std::vector<int> ink = InkIn(memo, 0);
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(ink.back(), 4 + memo.fontMetrics().horizontalAdvance(QStringLiteral("leftright")));
    const QPoint end(memo.viewport()->width() - 1, RowStart(memo, 0).y());
    Drag(memo, RowStart(memo, 0), end);
    EXPECT_EQ(memo.SelectedText(), line);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line);
}

// A letter with two marks (three UTF-16 units) and an emoji with a skin-tone
// modifier (four) are one character each: the mouse in the right half of
// one takes it whole, in its left half leaves it out, on a short line and
// on a long one that is laid out in pieces alike.
TEST_F(TextWindow, APointInsideACharacterTakesItsNearerEdge)
{
    const QString characters[] = {QString::fromUtf8("a\xCC\x88\xCC\x81"),
                                  QString::fromUtf8("\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD")};
    for (const QString& character : characters) {
        for (const int digits : {0, 8000}) {
            SCOPED_TRACE(testing::Message() << character.toStdString() << " after " << digits << " digits");
            const QString head = QString::fromLatin1(NumberedDigits(digits / 8)) + QStringLiteral("AA ");
            const QString line = head + character + QStringLiteral(" BB end");
            TTextMemo& memo = Showing("\xEF\xBB\xBF" + line.toUtf8() + "\r\n");
            const QFontMetricsF metrics(memo.font());
            const double left =
                digits * metrics.horizontalAdvance(QLatin1Char('0')) + metrics.horizontalAdvance(QStringLiteral("AA "));
            const double width = metrics.horizontalAdvance(character);
            ASSERT_GT(width, 4);
            ScrollTo(memo, std::max(0, static_cast<int>(left) - 200));
            const qsizetype from = std::max(0, digits - 16);
            const QPoint start = digits == 0 ? RowStart(memo, 0) : DigitColumn(memo, 0, from);
            const auto at = [&](double share) {
                const double x = 4 + left + share * width - memo.horizontalScrollBar()->value();
                return QPoint(static_cast<int>(std::lround(x)), start.y());
            };
            Drag(memo, start, at(0.75));
            EXPECT_EQ(memo.SelectedText(), line.mid(from, head.size() + character.size() - from));
            CopySelection(memo);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), line.mid(from, head.size() + character.size() - from));
            Drag(memo, start, at(0.25));
            EXPECT_EQ(memo.SelectedText(), line.mid(from, head.size() - from));
            mainWindow.reset();
        }
    }
}

// Home and End go to the start and the end of the cursor's line, with Ctrl
// to those of the text, and the view follows; with Shift they select from
// where the cursor was.
TEST_F(TextWindow, HomeAndEndGoToTheEndsOfTheLineWithCtrlOfTheText)
{
    const QString digits = QString::fromLatin1(NumberedDigits(250)); // some 2000 pixels
    QStringList lines = {QStringLiteral("first"), digits};
    for (int i = 1; i <= 100; ++i) {
        lines << QStringLiteral("line %1").arg(i);
    }
    TTextMemo& memo = Showing(lines.join(QStringLiteral("\r\n")).toUtf8());
    QScrollBar& across = *memo.horizontalScrollBar();
    QScrollBar& down = *memo.verticalScrollBar();
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, DigitColumn(memo, 1, 8));
    QTest::keyClick(&memo, Qt::Key_PageDown);
    ASSERT_GT(down.value(), 1);

    QTest::keyClick(&memo, Qt::Key_End);
    EXPECT_EQ(down.value(), 1); // the cursor's line back in sight, at the top
    ASSERT_GT(across.maximum(), 1000);
    EXPECT_EQ(across.value(), across.maximum());
    EXPECT_EQ(memo.SelectedText(), QString());
    QTest::keyClick(&memo, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(across.value(), 0);
    EXPECT_EQ(memo.SelectedText(), digits);
    QTest::keyClick(&memo, Qt::Key_Home);
    EXPECT_EQ(memo.SelectedText(), QString());
    QTest::keyClick(&memo, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(across.value(), across.maximum());
    EXPECT_EQ(memo.SelectedText(), digits);

    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(down.value(), down.maximum());
    EXPECT_EQ(across.value(), 0); // the last line is short
    EXPECT_EQ(memo.SelectedText(), QString());
    QTest::keyClick(&memo, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(down.value(), 0);
    CopySelection(memo);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines.join(QLatin1Char('\n')));
}

// Shift+click extends the selection from where it started to the place
// clicked, either way.
TEST_F(TextWindow, ShiftClickExtendsTheSelection)
{
    TTextMemo& memo = NumberedLines(50);
    QWidget* viewport = memo.viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowStart(memo, 1));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, RowStart(memo, 3));
    EXPECT_EQ(memo.SelectedText(), QStringLiteral("line 2\nline 3\n"));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, RowStart(memo, 0));
    EXPECT_EQ(memo.SelectedText(), QStringLiteral("line 1\n"));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowStart(memo, 4));
    EXPECT_EQ(memo.SelectedText(), QString());
}

// A drag past the right or left edge scrolls a step at each move there, and
// at each beat of a timer while the mouse is held still, so that a line
// wider than the window is selected with the mouse alone; the timer stops
// when the mouse comes back or the button is let go.
TEST_F(TextWindow, DraggingPastTheRightOrLeftEdgeScrolls)
{
    const QString digits = QString::fromLatin1(NumberedDigits(100)); // some 800 pixels
    TTextMemo& memo = Showing(digits.toLatin1() + "\r\nnext\r\n");
    QWidget* viewport = memo.viewport();
    QScrollBar& bar = *memo.horizontalScrollBar();
    auto* timer = memo.findChild<QTimer*>(QStringLiteral("DragScrollTimer"));
    ASSERT_NE(timer, nullptr);
    const int y = RowStart(memo, 0).y();
    const QPoint right(viewport->width() + 5, y);
    ASSERT_GT(bar.maximum(), 5 * bar.singleStep());

    QTest::mousePress(viewport, Qt::LeftButton, {}, RowStart(memo, 0));
    MoveHeld(memo, right);
    EXPECT_EQ(bar.value(), bar.singleStep());
    EXPECT_TRUE(timer->isActive());
    Beat(*timer);
    EXPECT_EQ(bar.value(), 2 * bar.singleStep());
    for (int beat = 0; beat < 1000 && bar.value() < bar.maximum(); ++beat) {
        Beat(*timer);
    }
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(memo.SelectedText(), digits);

    MoveHeld(memo, QPoint(-5, y));
    EXPECT_EQ(bar.value(), bar.maximum() - bar.singleStep());
    Beat(*timer);
    EXPECT_EQ(bar.value(), bar.maximum() - 2 * bar.singleStep());
    MoveHeld(memo, QPoint(viewport->width() / 2, y));
    EXPECT_FALSE(timer->isActive());
    MoveHeld(memo, right);
    for (int beat = 0; beat < 1000 && bar.value() < bar.maximum(); ++beat) {
        Beat(*timer);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, right);
    EXPECT_FALSE(timer->isActive());
    CopySelection(memo);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), digits);
}

// The same past the bottom and the top: a line at a time.
TEST_F(TextWindow, DraggingPastTheBottomOrTopScrolls)
{
    TTextMemo& memo = NumberedLines(200);
    QWidget* viewport = memo.viewport();
    QScrollBar& bar = *memo.verticalScrollBar();
    auto* timer = memo.findChild<QTimer*>(QStringLiteral("DragScrollTimer"));
    ASSERT_NE(timer, nullptr);
    const QPoint below(RowStart(memo, 0).x(), viewport->height() + 5);

    QTest::mousePress(viewport, Qt::LeftButton, {}, RowStart(memo, 0));
    MoveHeld(memo, below);
    EXPECT_EQ(bar.value(), 1);
    Beat(*timer);
    Beat(*timer);
    EXPECT_EQ(bar.value(), 3);
    MoveHeld(memo, QPoint(RowStart(memo, 0).x(), -5));
    EXPECT_EQ(bar.value(), 2);
    MoveHeld(memo, RowStart(memo, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, RowStart(memo, 0));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(memo.SelectedText(), QStringLiteral("line 1\nline 2\n"));
}

// A form feed, a line separator and a paragraph separator each show as a
// mark that the window's font draws, one column wide like the mark itself,
// with the rest of the line after it; copying gives the line as it is.
TEST_F(TextWindow, SeparatorsAndFormFeedsShowAsMarks)
{
    StartIn();
    const auto rowImage = [this](const QString& line) {
        OpenFile(Write(QStringLiteral("row.mva"), "\xEF\xBB\xBF" + line.toUtf8() + "\r\n"), 2);
        TTextMemo& memo = Memo(*ActiveWindow<TMorvaneTextChild>());
        const QImage image = memo.viewport()->grab().toImage();
        return image.copy(0, 0, image.width(), 4 + memo.fontMetrics().lineSpacing());
    };
    for (const char16_t character : {u'\f', u'\u2028', u'\u2029'}) {
        SCOPED_TRACE(int(character));
        const QChar mark(ShownCharacter(character));
        EXPECT_NE(mark, QChar(character));
        const QString line = QStringLiteral("left") + QChar(character) + QStringLiteral("right");
        const QImage shown = rowImage(line);
        TTextMemo& memo = Memo(*ActiveWindow<TMorvaneTextChild>());
        EXPECT_TRUE(QRawFont::fromFont(memo.font()).supportsCharacter(mark));
        QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
        CopySelection(memo);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), line);
        EXPECT_TRUE(shown == rowImage(QStringLiteral("left") + mark + QStringLiteral("right")));
        EXPECT_FALSE(shown == rowImage(QStringLiteral("leftright")));
    }
}

TEST_F(TextWindow, TwoFilesGiveTwoWindowsThatCloseOnTheirOwn)
{
    StartIn();
    OpenFile(Write(QStringLiteral("one.mva"), "first\r\n"), 2);
    OpenFile(Write(QStringLiteral("two.mvc"), "second\r\n"), 4);
    ASSERT_EQ(OpenWindowCount(), 2);
    EXPECT_EQ(ActiveWindow<TMorvaneTextChild>()->windowTitle(), QStringLiteral("TWO.MVC [Text]"));
    const QPointer<QWidget> second = ActiveWindow<TMorvaneTextChild>();
    Item("FileItemClose")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(second, nullptr); // freed when closed
    ASSERT_EQ(OpenWindowCount(), 1);
    EXPECT_EQ(ShownLines(*ActiveWindow<TMorvaneTextChild>()), QStringList({QStringLiteral("first")}));
    Item("FileItemClose")->trigger();
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_FALSE(Item("FileItemPrint")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("PrintBtn")->isEnabled());
}

} // namespace
} // namespace morvane
