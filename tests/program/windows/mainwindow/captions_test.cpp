// Captions show names and file names as the operator gave them, also where Qt
// would take part of them for something of its own: the title bars, the main
// window's caption over a maximised window, the Window menu and the print-out.
#include "MorvaneAPI32.h"
#include "messages/librarytext.h"
#include "program/windows/filefixture.h"
#include "program/windows/mainwindow/poppler.h"
#include "widgets/caption.h"

#include <QApplication>
#include <QWindow>

namespace morvane {
namespace {

using test::FileFixture;

// What a title bar shows of a window title.
QString TitleShown(const QString& title)
{
    // Qt takes "[*]" in a window title as the place of its modified mark and drops it while the
    // window is unmodified: "x[*]y" would show as "xy". A doubled "[*][*]" shows as one "[*]".
    QWidget probe;
    probe.setWindowTitle(title);
    // Creates the native window; before that windowHandle() is null.
    probe.winId();
    return probe.windowHandle()->title();
}

class Captions : public FileFixture {
protected:
    // The base class's temporary folder already exists when this body runs, so the path can be
    // formed here.
    Captions() { printDialogs.PdfFileName = DataPath(QStringLiteral("print.pdf")); }

    TMorvaneMain& StartWithNode1Named(const QString& name)
    {
        // The two-argument arg() fills both places in one pass, so a "%1" inside the path or the
        // name is not replaced in its turn.
        PutIni(QStringLiteral("[System]\r\nLanguage=1\r\nMeasureDataPath=%1\r\n[CANDevices]\r\nCAN01=%2\r\n")
                   .arg(data.path(), name)
                   .toUtf8());
        return Start();
    }

    // The entries that stand for windows are told from the menu's commands by being checkable.
    QStringList WindowMenuEntries() const
    {
        QMenu* menu = Find<QMenu>("MenuWindow");
        emit menu->aboutToShow();
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            if (action->isCheckable()) {
                entries << action->text();
            }
        }
        return entries;
    }

    // Qt adds the title of a maximised subwindow to the main window's own. The events are
    // processed first so that the new title has reached the native window. The active window stays
    // maximised afterwards.
    QString MainCaptionOverMaximised() const
    {
        Active()->showMaximized();
        QApplication::processEvents();
        return mainWindow->windowHandle()->title();
    }
};

TEST(Caption, ShowsAndReadsBackAsItWasSet)
{
    // Besides whole markers the list has doubled, nested and broken ones; "*]x[*" contains only
    // halves and must not be altered.
    for (const char* text : {"plain", "[*]", "x[*]y", "[*][*]", "a[*]b[*][*]c", "[[*]]", "*]x[*", "R&D"}) {
        QWidget window;
        SetCaption(window, QString::fromLatin1(text));
        EXPECT_EQ(TitleShown(window.windowTitle()), QString::fromLatin1(text)) << text;
        EXPECT_EQ(Caption(window), QString::fromLatin1(text)) << text;
    }
}

TEST_F(Captions, ADeviceNameShowsAsItIsWhereverItsCaptionShows)
{
    // In a menu "&" marks a shortcut letter and has to be doubled to show, while "[*]" means
    // nothing there: "R&D [*]" becomes "R&&D [*]".
    const struct {
        const char* Name;
        const char* MenuText; // the name in the Window menu's entry
    } cases[] = {
        {"x[*]y", "x[*]y"},           {"[*]", "[*]"}, {"a[*][*]b", "a[*][*]b"}, {"R&D [*]", "R&&D [*]"},
        {"Plain name", "Plain name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartWithNode1Named(QString::fromLatin1(c.Name));
        mainWindow->ScanNet();
        TCanDvcChild& window = OpenWindow(1, test::WideNode);
        // The caption may be set only some time after the window opens, so the test waits for its
        // start.
        ASSERT_TRUE(QTest::qWaitFor([&window] { return Caption(window).startsWith(QStringLiteral("[1] ")); }));
        const QString typeName = LibraryText(MorvaneGetDeviceName(5));
        const QString caption = QStringLiteral("[1] %1 * %2").arg(QString::fromLatin1(c.Name), typeName);
        EXPECT_EQ(Caption(window), caption);
        EXPECT_EQ(TitleShown(window.parentWidget()->windowTitle()), caption);
        EXPECT_EQ(WindowMenuEntries(),
                  QStringList{QStringLiteral("&1 [1] %1 * %2").arg(QString::fromLatin1(c.MenuText), typeName)});
        EXPECT_TRUE(MainCaptionOverMaximised().endsWith(QStringLiteral(" - [%1]").arg(caption)));
        // The program has to be gone before the next round writes new settings and starts it
        // again.
        mainWindow.reset();
    }
}

TEST_F(Captions, AFileNameShowsAsItIsInItsWindowAndItsPrintOut)
{
    StartIn();
    const QString path = Write(QStringLiteral("run[*]1.MVB"), BinaryFile(256));
    OpenFile(path, 1);
    ASSERT_NE(ActiveWindow<TCanDvcChild>(), nullptr);
    EXPECT_EQ(Caption(*ActiveWindow<TCanDvcChild>()), path);
    EXPECT_EQ(TitleShown(Active()->windowTitle()), path);
    Item("FileItemPrint")->trigger();
    const QStringList pages = test::PdfPages(printDialogs.PdfFileName);
    ASSERT_EQ(pages.size(), 1);
    // The print-out gives the file name in capitals, unlike the window's caption, which keeps the
    // path as it was opened.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("RUN[*]1.MVB")));
    // A doubled marker on paper would mean that the raw window title was printed instead of the
    // caption.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("[*][*]")));
    EXPECT_TRUE(MainCaptionOverMaximised().endsWith(QStringLiteral(" - [%1]").arg(path)));

    OpenFile(Write(QStringLiteral("t[*].MVA"), "ADR\t1\r\n"), 2);
    ASSERT_NE(ActiveWindow<TMorvaneTextChild>(), nullptr);
    // A text window shows the bare file name in capitals with "[Text]" after it, not the path.
    EXPECT_EQ(TitleShown(Active()->windowTitle()), QStringLiteral("T[*].MVA [Text]"));
}

} // namespace
} // namespace morvane
