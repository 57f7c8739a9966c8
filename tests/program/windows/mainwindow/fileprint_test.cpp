// Printing from the File menu and the print button: the measurement protocol
// of a device or spectrum-file window in either orientation, a text window's
// lines over several pages, and the printer that refuses the job. The
// program prints into PDF files here, read back with the poppler tools.
#include "program/windows/filefixture.h"
#include "program/windows/mainwindow/poppler.h"

#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace morvane {
namespace {

using test::FileFixture;
using test::PdfPages;
using test::PdfWords;

// Printer pixels at the program's 300 dots per inch, in PDF points.
double Points(int pixels)
{
    return pixels * 72.0 / 300.0;
}

class FilePrint : public FileFixture {
protected:
    FilePrint() { printDialogs.PdfFileName = DataPath(QStringLiteral("print.pdf")); }

    QString Pdf() const { return printDialogs.PdfFileName; }
};

const QString CannotPrint = QStringLiteral("The data can not be printed.");

TEST_F(FilePrint, PrintShowsThePrintDialogFirst)
{
    StartIn();
    OpenFile(Write(QStringLiteral("run1.MVB"), BinaryFile(256)), 1);
    printDialogs.ConfirmPrint = false;
    Item("FileItemPrint")->trigger();
    EXPECT_EQ(printDialogs.PrintDialogsShown, 1);
    EXPECT_FALSE(QFile::exists(Pdf()));
    EXPECT_TRUE(dialogs.Shown.empty());

    printDialogs.ConfirmPrint = true;
    Item("FileItemPrint")->trigger();
    EXPECT_EQ(printDialogs.PrintDialogsShown, 2);
    const QStringList pages = PdfPages(Pdf());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("RUN1.MVB")));
    EXPECT_TRUE(dialogs.Shown.empty());
}

// The button prints on the printer as it was last set up, without a dialog,
// the comment being typed included.
TEST_F(FilePrint, ThePrintButtonPrintsAtOnce)
{
    StartIn();
    TCanDvcChild& window = MeasuredWindow(test::WideNode, 20);
    Item("FileItemPrinter")->trigger();
    EXPECT_EQ(printDialogs.SetUpDialogsShown, 1);
    EXPECT_FALSE(QFile::exists(Pdf()));
    auto* comment = Part<QLineEdit>(window, "EditComment");
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("Shelf 3"));
    Find<QToolButton>("PrintBtn")->click();
    EXPECT_EQ(printDialogs.PrintDialogsShown, 0);
    const QStringList pages = PdfPages(Pdf());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Shelf 3")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Channels:")));
}

// Where the blocks stand shows the resolution too: the device block's
// labels start 150 printer pixels from the paper's edge in portrait, the
// calibration block 2020 in landscape.
TEST_F(FilePrint, TheProtocolOfADeviceOrFileWindowInEitherOrientation)
{
    const struct {
        bool Device;
        QPageLayout::Orientation Orientation;
        uint8_t Language;
        const char* Title;
        const char* DeviceHeading;
        const char* CalibrationHeading;
    } cases[] = {
        {true, QPageLayout::Portrait, LanguageEnglish, "Protocol", "DEVICEINFORMATIONS", "CALIBRATION"},
        {true, QPageLayout::Landscape, LanguageGerman, "Protokoll", "GERÄTEINFORMATIONEN", "KALIBRIERUNG"},
        {false, QPageLayout::Portrait, LanguageFrench, "Protocol", "DEVICEINFORMATIONS", "CALIBRATION"},
        {false, QPageLayout::Landscape, LanguageEnglish, "Protocol", "DEVICEINFORMATIONS", "CALIBRATION"},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.Device ? "device " : "file ") + c.DeviceHeading;
        StartIn(c.Language);
        if (c.Device) {
            MeasuredWindow(test::WideNode, 20);
        } else {
            OpenFile(Write(QStringLiteral("run1.MVB"), BinaryFile(1024, 10, 1500)), 1);
        }
        printDialogs.Orientation = c.Orientation;
        Item("FileItemPrint")->trigger();
        const QStringList pages = PdfPages(Pdf());
        ASSERT_EQ(pages.size(), 1) << label;
        EXPECT_TRUE(pages[0].contains(QStringLiteral("VARNOK MORVANE ") + QString::fromUtf8(c.Title))) << label;
        EXPECT_EQ(pages[0].contains(QStringLiteral("RUN1.MVB")), !c.Device) << label; // a file window's title
        EXPECT_FALSE(pages[0].contains(QStringLiteral("Seite")) || pages[0].contains(QStringLiteral("Page")));
        const auto words = PdfWords(Pdf());
        const auto* device = test::FindWord(words, QString::fromUtf8(c.DeviceHeading));
        const auto* calibration = test::FindWord(words, QString::fromUtf8(c.CalibrationHeading));
        ASSERT_NE(device, nullptr) << label;
        ASSERT_NE(calibration, nullptr) << label;
        const bool portrait = c.Orientation == QPageLayout::Portrait;
        if (portrait) { // at 300 dots per inch a portrait page holds the protocol as laid out
            EXPECT_NEAR(device->Left, Points(150), 1.5) << label;
            EXPECT_NEAR(calibration->Left, Points(150), 1.5) << label;
        } else { // drawn smaller to hold every row, the calibration a third column
            EXPECT_NEAR(calibration->Top, device->Top, 1.0) << label;
            EXPECT_GT(calibration->Left, device->Left + 200) << label;
        }
        EXPECT_NE(test::FindWord(words, QStringLiteral("E_max:")), nullptr) << label;
        EXPECT_EQ(test::FindWord(words, QStringLiteral("Offset:")) != nullptr, c.Device) << label; // a setup
        const QSizeF paper = portrait ? QSizeF(595, 842) : QSizeF(842, 595);
        for (const auto& word : words) {
            EXPECT_LT(word.Left, paper.width()) << label << " " << word.Text.toStdString();
            EXPECT_LT(word.Top, paper.height() - 10) << label << " " << word.Text.toStdString();
        }
        mainWindow.reset();
        QFile::remove(Pdf());
    }
}

// At 300 dots per inch a landscape page draws a 512-channel protocol smaller,
// a portrait page at full size. Each print on the program's one printer is
// drawn as its own page needs: a portrait after a landscape one comes out as
// the first portrait did, its head's frame a line of one pixel on both.
// Only the time of printing in the head may differ.
TEST_F(FilePrint, EachPrintIsDrawnAsItsOwnPageNeeds)
{
    StartIn(LanguageEnglish);
    OpenFile(Write(QStringLiteral("run512.MVB"), BinaryFile(512)), 1);
    const QRect printingTime(150 + 2320 - 700, 100 + 39, 700, 2 * 39);
    std::vector<QImage> portraits;
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape, QPageLayout::Portrait}) {
        printDialogs.Orientation = orientation;
        Item("FileItemPrint")->trigger();
        QImage page = test::RenderFirstPage(Pdf(), DataPath(QStringLiteral("page.png")), 300);
        QFile::remove(Pdf());
        if (orientation == QPageLayout::Portrait) {
            QPainter(&page).fillRect(printingTime, Qt::white);
            portraits.push_back(page);
        }
    }
    ASSERT_EQ(portraits.size(), 2U);
    ASSERT_EQ(portraits[0].width(), 2480);
    for (const QImage& page : portraits) {
        EXPECT_LT(qGray(page.pixel(150, 100)), 64);       // the head's frame at full size
        EXPECT_LT(qGray(page.pixel(1000, 100)), 64);      // of one pixel, black
        EXPECT_GT(qGray(page.pixel(1000, 100 + 2)), 192); // white inside
    }
    EXPECT_TRUE(portraits[1] == portraits[0]);
}

// A sheet wider than the paper at 300 dots per inch is drawn smaller on the
// page: the last axis label and the last row are still on it.
TEST_F(FilePrint, AWideSheetsProtocolStaysOnThePaper)
{
    StartIn(LanguageEnglish);
    TCanDvcChild& window = MeasuredWindow(test::WideNode, 20);
    Part<QAction>(window, "MenuSheet4")->trigger();
    Item("FileItemPrint")->trigger();
    const auto words = PdfWords(Pdf());
    const auto* lastLabel = test::FindWord(words, QStringLiteral("4150")); // the last point label
    ASSERT_NE(lastLabel, nullptr);
    EXPECT_LT(lastLabel->Left, 595);
    const auto* offset = test::FindWord(words, QStringLiteral("Offset:"));
    ASSERT_NE(offset, nullptr);
    EXPECT_LT(offset->Top, 842);
}

// A file of 768 channels shows 768 display points on the Standard sheet,
// more than its X axis holds: printed in portrait, the page is drawn smaller
// so that its last point still stands on the paper, inside the right margin,
// as on the page of every other protocol.
TEST_F(FilePrint, A768ChannelFilesWholeCurveIsOnThePortraitPage)
{
    StartIn(LanguageEnglish);
    OpenFile(Write(QStringLiteral("run768.MVB"), BinaryFile(768)), 1);
    ASSERT_EQ(ActiveWindow<TCanDvcChild>()->DisplayPoints.PointCount, 768);
    printDialogs.Orientation = QPageLayout::Portrait;
    Item("FileItemPrint")->trigger();
    const QImage page = test::RenderFirstPage(Pdf(), DataPath(QStringLiteral("page.png")), 300);
    ASSERT_EQ(page.width(), 2480);
    // The rightmost dark pixel of the curve's band just above the X axis.
    const auto words = PdfWords(Pdf());
    const auto* label = test::FindWord(words, QStringLiteral("500")); // the last X label
    ASSERT_NE(label, nullptr);
    const int axisY = qRound(label->Top * 300 / 72) - 20;
    int rightmost = -1;
    for (int x = 0; x < page.width(); ++x) {
        for (int y = axisY - 40; y < axisY - 25; ++y) {
            if (qGray(page.pixel(x, y)) < 100) {
                rightmost = x;
            }
        }
    }
    EXPECT_GT(rightmost, 2400);
    EXPECT_LT(rightmost, 2480 - 5); // the right margin, drawn smaller
}

TEST_F(FilePrint, ATextListRunsOverSeveralPagesWithoutLosingALine)
{
    StartIn();
    QByteArray list;
    const int count = 200;
    for (int i = 1; i <= count; ++i) {
        list += QStringLiteral("line %1\r\n").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    }
    OpenFile(Write(QStringLiteral("list.mva"), list), 2);
    Item("FileItemPrint")->trigger();
    const QStringList pages = PdfPages(Pdf());
    ASSERT_GE(pages.size(), 3);
    QStringList printed;
    std::vector<qsizetype> perPage;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1))) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("LIST.MVA"))) << p;
        const auto lines =
            pages[p].split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^\\s*line \\d+")));
        perPage.push_back(lines.size());
        for (const QString& line : lines) {
            printed.append(line.trimmed());
        }
    }
    ASSERT_EQ(printed.size(), count);
    for (int i = 1; i <= count; ++i) {
        EXPECT_EQ(printed[i - 1], QStringLiteral("line %1").arg(i, 3, 10, QLatin1Char('0')));
    }
    for (size_t p = 1; p + 1 < perPage.size(); ++p) {
        EXPECT_EQ(perPage[p], perPage[0]) << p; // every page but the last is full
    }
    EXPECT_LE(perPage.back(), perPage[0]);
}

// A line of millions of characters prints like a short one: from its first
// character at the margin on to the paper's edge. Its words tell where in
// the line they start.
TEST_F(FilePrint, ALineOfMillionsOfCharactersPrintsFromItsStart)
{
    StartIn();
    QByteArray line;
    for (int at = 0; line.size() < 4 * 1024 * 1024; at += 10) {
        line += QByteArray::number(at).rightJustified(9, '0') + ' ';
    }
    OpenFile(Write(QStringLiteral("long.mva"), line + "\r\nsecond line\r\n"), 2);
    Item("FileItemPrint")->trigger();
    const auto words = PdfWords(Pdf());
    const auto* first = test::FindWord(words, QStringLiteral("000000000"));
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->Left, Points(150), 1.5);
    QStringList printed;
    for (const auto& word : words) {
        if (std::abs(word.Top - first->Top) < 1) {
            printed << word.Text;
            EXPECT_LT(word.Left, 595);
        }
    }
    ASSERT_GE(printed.size(), 11); // 2330 of the paper's 2480 pixels hold 117 characters
    for (qsizetype i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(printed[i], QStringLiteral("%1").arg(i * 10, 9, 10, QLatin1Char('0')).left(printed[i].size()));
    }
    EXPECT_NE(test::FindWord(words, QStringLiteral("second")), nullptr);
}

TEST_F(FilePrint, APrinterThatRefusesTheJobIsToldAndTheProgramGoesOn)
{
    StartIn();
    OpenFile(Write(QStringLiteral("run1.MVB"), BinaryFile(256)), 1);
    printDialogs.PdfFileName = DataPath(QStringLiteral("missing/print.pdf"));
    Item("FileItemPrint")->trigger();
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Warning);
    EXPECT_EQ(dialogs.Shown[0].Text, CannotPrint);

    printDialogs.PdfFileName = DataPath(QStringLiteral("print.pdf"));
    Item("FileItemPrint")->trigger();
    EXPECT_EQ(PdfPages(Pdf()).size(), 1);
    EXPECT_EQ(dialogs.Shown.size(), 1U);
}

// A PDF printer without a file (where no printer is installed) is refused
// before a job starts, and the printer still takes the next one. The button
// asks for a printer first.
TEST_F(FilePrint, APrinterWithNowhereToPrintIsRefusedAndStaysUsable)
{
    StartIn();
    OpenFile(Write(QStringLiteral("list.mva"), "one line\r\n"), 2);
    printDialogs.PdfFileName.clear();
    Item("FileItemPrinter")->trigger();
    Find<QToolButton>("PrintBtn")->click();
    EXPECT_EQ(printDialogs.PrintDialogsShown, 1);
    EXPECT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(dialogs.Shown.back().Text, CannotPrint);

    printDialogs.PdfFileName = DataPath(QStringLiteral("print.pdf"));
    Item("FileItemPrint")->trigger();
    EXPECT_EQ(PdfPages(Pdf()).size(), 1);
    EXPECT_EQ(dialogs.Shown.size(), 1U);
}

// A printer that tells when a job starts: the painter asks it for its paint
// engine as it begins the job.
class TWatchedPrinter : public QPrinter {
public:
    TWatchedPrinter() : QPrinter(QPrinter::HighResolution) { setOutputFormat(QPrinter::PdfFormat); }

    QPaintEngine* paintEngine() const override
    {
        if (JobStarts) {
            JobStarts();
        }
        return QPrinter::paintEngine();
    }

    std::function<void()> JobStarts;
};

// Counts the paints of a widget.
class TPaintCount : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Count += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

bool Hourglass()
{
    return QApplication::overrideCursor() != nullptr && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// The program prints on a printer the test watches: where none is installed,
// a PDF printer without a file.
class FilePrintJob : public FilePrint {
protected:
    FilePrintJob() { printer = &watched; }
    ~FilePrintJob() override { mainWindow.reset(); } // before the printer it prints on

    TMorvaneMain& StartWatching(uint8_t language = LanguageEnglish)
    {
        TMorvaneMain& started = StartIn(language);
        Frame()->viewport()->installEventFilter(&paints);
        return started;
    }

    TWatchedPrinter watched;
    TPaintCount paints;
};

// What the operator sees as a job starts.
struct TJobStart {
    bool Hourglass = false;
    bool DialogAreaDrawn = false; // the frame, drawn again where the closed print dialog was
};

// A long job gives a sign of life: before it starts, the print dialog is gone
// and the frame drawn again where it was, and the hourglass shows from then
// until the job ends, for every kind of window and both ways of printing,
// also when the printer refuses the job. When the window system asks the
// frame to draw itself again as the dialog closes, the frame does so before
// the job starts.
TEST_F(FilePrintJob, EveryJobStartsWithTheDialogGoneAndRunsUnderTheHourglass)
{
    StartWatching();
    std::vector<TJobStart> starts;
    watched.JobStarts = [&] { starts.push_back({Hourglass(), paints.Count > 0}); };
    printDialogs.Closed = [this] {
        paints.Count = 0;
        Frame()->viewport()->update();
    };
    std::vector<bool> hourglassAtMessage;
    dialogs.WhileShowing = [&] { hourglassAtMessage.push_back(Hourglass()); };

    const QString lines = Write(QStringLiteral("list.mva"), "one\r\ntwo\r\n");
    MeasuredWindow(test::WideNode, 20);
    QMdiSubWindow* device = Active();
    OpenFile(Write(QStringLiteral("run1.MVB"), BinaryFile(256)), 1);
    QMdiSubWindow* file = Active();
    OpenFile(lines, 2);
    QMdiSubWindow* text = Active();
    const struct {
        const char* Name;
        QMdiSubWindow* Window;
        const char* Command;
        bool Refused;
    } cases[] = {
        {"device window, File Print", device, "FileItemPrint", false},
        {"device window, button", device, "PrintBtn", false},
        {"file window, File Print", file, "FileItemPrint", false},
        {"file window, button", file, "PrintBtn", false},
        {"text window, File Print", text, "FileItemPrint", false},
        {"text window, button", text, "PrintBtn", false},
        {"refused, File Print", file, "FileItemPrint", true},
        {"refused, button", text, "PrintBtn", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        starts.clear();
        hourglassAtMessage.clear();
        QFile::remove(Pdf());
        printDialogs.PdfFileName =
            DataPath(c.Refused ? QStringLiteral("missing/print.pdf") : QStringLiteral("print.pdf"));
        if (c.Refused && QByteArray(c.Command) == "PrintBtn") {
            Item("FileItemPrinter")->trigger(); // the printer the button prints on
        }
        Frame()->setActiveSubWindow(c.Window);
        const bool fromMenu = QByteArray(c.Command) == "FileItemPrint";
        if (fromMenu) {
            Item(c.Command)->trigger();
        } else {
            Find<QToolButton>(c.Command)->click();
        }
        ASSERT_EQ(starts.size(), 1U);
        EXPECT_TRUE(starts[0].Hourglass);
        if (fromMenu) {
            EXPECT_TRUE(starts[0].DialogAreaDrawn);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is back after the job";
        EXPECT_EQ(QFile::exists(Pdf()), !c.Refused);
        EXPECT_EQ(hourglassAtMessage, c.Refused ? std::vector<bool>{false} : std::vector<bool>{});
    }
}

// Where no printer is there to print on (none installed, none chosen yet),
// the button asks for one in the print dialog, as File, Print does; once one
// is chosen, the button prints on it at once.
TEST_F(FilePrintJob, ThePrintButtonWithoutAPrinterAsksForOne)
{
    StartWatching(LanguageGerman);
    ASSERT_TRUE(watched.outputFileName().isEmpty());
    MeasuredWindow(test::WideNode, 20);
    printDialogs.ConfirmPrint = false;
    Find<QToolButton>("PrintBtn")->click();
    EXPECT_EQ(printDialogs.PrintDialogsShown, 1);
    EXPECT_FALSE(QFile::exists(Pdf()));

    printDialogs.ConfirmPrint = true;
    Find<QToolButton>("PrintBtn")->click();
    EXPECT_EQ(printDialogs.PrintDialogsShown, 2);
    EXPECT_EQ(PdfPages(Pdf()).size(), 1);

    QFile::remove(Pdf());
    Find<QToolButton>("PrintBtn")->click();
    EXPECT_EQ(printDialogs.PrintDialogsShown, 2);
    EXPECT_EQ(PdfPages(Pdf()).size(), 1);
    EXPECT_TRUE(dialogs.Shown.empty());
}

// Without an active window there is nothing to print: the button says so,
// whether a printer is there or not, and asks for none.
TEST_F(FilePrintJob, ThePrintButtonWithoutAnActiveWindowSaysSo)
{
    StartWatching(LanguageGerman);
    OpenFile(Write(QStringLiteral("run1.MVB"), BinaryFile(256)), 1);
    for (const bool printerChosen : {false, true}) {
        SCOPED_TRACE(printerChosen);
        if (printerChosen) {
            Item("FileItemPrinter")->trigger();
        }
        dialogs.Shown.clear();
        Frame()->setActiveSubWindow(nullptr);
        ASSERT_EQ(Frame()->currentSubWindow(), nullptr);
        ASSERT_TRUE(Find<QToolButton>("PrintBtn")->isEnabled());
        Find<QToolButton>("PrintBtn")->click();
        EXPECT_EQ(printDialogs.PrintDialogsShown, 0);
        ASSERT_EQ(dialogs.Shown.size(), 1U);
        EXPECT_EQ(dialogs.Shown[0].Text, QString::fromUtf8("Die Daten können nicht gedruckt werden."));
        EXPECT_FALSE(QFile::exists(Pdf()));
    }
}

} // namespace
} // namespace morvane
