// The main window as the program starts it: captions and hints in each
// language, the hint line, the stored position, Exit and the close.
#include "MorvaneAPI32.h"
#include "messages/librarytext.h"
#include "program/windows/programfixture.h"
#include "widgets/hint.h"

#include <QMenu>
#include <QScreen>
#include <QStatusTipEvent>
#include <QToolButton>

namespace morvane {
namespace {

using test::ProgramFixture;

// These tests run the program's main window through the fixture. Each puts settings in with PutIni
// where it needs them, calls Start, and reads back menu items, status panels, window geometry or
// the settings file. PutIni comes before Start, because the started window is checked against
// those settings. Tests with a table of cases start the window anew for each row. The Hint test
// stands apart: it calls SplitHint directly and needs no window. Two free functions near the end
// find the widest hint and the room to draw it, for the ellipsis test.
class MainWindow : public ProgramFixture {};

struct TCaptionCase {
    int Language;
    const char* FileMenu;
    const char* DisconnectItem; // the simulated adapter is connected at start
    const char* NetworkLabel;
    const char* DevicesPanel;
    const char* OpenTip;
    const char* WindowMenuHint;
};

// Language 7 has no texts of its own: its row repeats the English one, so a number outside 0 to 2
// must come up in English, not in the German of row 0.
const TCaptionCase CaptionCases[] = {
    {0, "&Datei", "&Trennen", "CAN-Netzwerk: ", "Geräte: 0", "Datei öffnen", "Befehle zum Anordnen von Fenstern"},
    {1, "&File", "&Disconnect", "CAN-Network: ", "Devices: 0", "File open", "Commands to arrange windows"},
    {2, "&Fichier", "&Déconnecter", "Réseau CAN: ", "Appareils: 0", "Ouvrir fichier",
     "Commandes pour arranger fenêtre"},
    {7, "&File", "&Disconnect", "CAN-Network: ", "Devices: 0", "File open", "Commands to arrange windows"},
};

TEST_F(MainWindow, CaptionsItselfInTheLanguageOfTheSettings)
{
    for (const TCaptionCase& c : CaptionCases) {
        SCOPED_TRACE(c.Language);
        PutIni(QStringLiteral("[System]\r\nLanguage=%1\r\n").arg(c.Language).toUtf8());
        Start();
        EXPECT_EQ(Item("MenuFile")->text(), QString::fromUtf8(c.FileMenu));
        EXPECT_EQ(Item("DeviceItemConnection")->text(), QString::fromUtf8(c.DisconnectItem));
        // Only the network name from the library is put in upper case; toUpper does not reach the
        // label before it, which keeps its spelling.
        EXPECT_EQ(StatusPanel(2), QString::fromUtf8(c.NetworkLabel) + LibraryText(MorvaneGetCANNetName()).toUpper());
        EXPECT_EQ(StatusPanel(3), QString::fromUtf8(c.DevicesPanel));
        EXPECT_EQ(Find<QToolButton>("OpenBtn")->toolTip(), QString::fromUtf8(c.OpenTip));
        EXPECT_EQ(Find<QToolButton>("OpenBtn")->statusTip(), QString());
        EXPECT_EQ(Item("MenuWindow")->statusTip(), QString::fromUtf8(c.WindowMenuHint));
        EXPECT_EQ(Item("SetupSubitem73xx0")->text(), QStringLiteral("73xx-&0"));
    }
}

TEST_F(MainWindow, CaptionHoldsTitleProgramVersionAndLibraryVersion)
{
    Start();
    // The program version is part of the literal, so a new version number changes this line too.
    // The library's version is asked for at run time.
    EXPECT_EQ(mainWindow->windowTitle(),
              QStringLiteral("VARNOK MORVANE CONTROL Series 73xx 2.0.1.004 * ") + LibraryText(MorvaneDLLVersion()));
    // An empty library version would pass the comparison above, since both captions could then end
    // after the asterisk; this check rules that out.
    EXPECT_FALSE(LibraryText(MorvaneDLLVersion()).isEmpty());
}

TEST_F(MainWindow, FrenchScansWithTheGermanBusyText)
{
    PutIni("[System]\r\nLanguage=2\r\n");
    Start();
    mainWindow->BeginBusy();
    // The text is copied before EndBusy, which empties the panel again.
    const QString shownWhileBusy = StatusPanel(0);
    mainWindow->EndBusy();
    EXPECT_EQ(shownWhileBusy, QStringLiteral("Vorgang läuft..."));
    EXPECT_EQ(StatusPanel(0), QString());
}

TEST(Hint, SplitsIntoToolTipAndStatusAtTheBar)
{
    // The bar belongs to neither part. A hint without a bar is status text only and gives no tool
    // tip, and a lone bar gives two empty parts.
    const struct {
        const char* Hint;
        const char* ToolTip;
        const char* Status;
    } cases[] = {
        {"Datei öffnen|", "Datei öffnen", ""},
        {"Dateibefehle", "", "Dateibefehle"},
        {"short|long text", "short", "long text"},
        {"|", "", ""},
    };
    for (const auto& c : cases) {
        const THintParts parts = SplitHint(QString::fromUtf8(c.Hint));
        EXPECT_EQ(parts.ToolTip, QString::fromUtf8(c.ToolTip)) << c.Hint;
        EXPECT_EQ(parts.StatusTip, QString::fromUtf8(c.Status)) << c.Hint;
    }
}

TEST_F(MainWindow, TheHintLineShowsTheStatusPartOfTheHintUnderTheMouse)
{
    Start();
    QStatusTipEvent tip(Item("FileItemExit")->statusTip());
    // The tip is sent to a tool bar button, not to the window. Qt passes a status tip event up
    // from parent to parent until one handles it, so this also checks the way from a child widget
    // to the hint line.
    QCoreApplication::sendEvent(Find<QToolButton>("NetscanBtn"), &tip);
    EXPECT_EQ(StatusPanel(0), QStringLiteral("MORVANE Control beenden"));
}

struct TPositionCase {
    const char* Name;
    int Left, Top, Width, Height; // as stored
    int ExpectedLeft, ExpectedTop, ExpectedWidth;
};

TEST_F(MainWindow, StoredPositionOutsideTheScreenFallsBackToItsDefaults)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // Each value falls back by itself, to 10 for left, 20 for top and 600 for width, while the
    // others stay. On a screen of 1920 by 1080 the bound rows store left 1320 and top 680, and
    // both are already refused. A width equal to the screen's is refused as well, so the rows that
    // keep 700 need a screen wider than that.
    const TPositionCase cases[] = {
        {"fits", 30, 40, 700, 500, 30, 40, 700},
        {"left on the strict bound", screen.width() - 600, 40, 700, 500, 10, 40, 700},
        {"top on the strict bound", 30, screen.height() - 400, 700, 500, 30, 20, 700},
        {"negative", -5, 40, 700, 500, 10, 40, 700},
        {"height 0 is kept", 30, 40, 700, 0, 30, 40, 700},
        {"as wide as the screen", 30, 40, screen.width(), 500, 30, 40, 600},
    };
    for (const TPositionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PutIni(QStringLiteral("[System]\r\nMainLeft=%1\r\nMainTop=%2\r\nMainWidth=%3\r\nMainHeight=%4\r\n")
                   .arg(c.Left)
                   .arg(c.Top)
                   .arg(c.Width)
                   .arg(c.Height)
                   .toUtf8());
        TMorvaneMain& main = Start();
        EXPECT_EQ(main.Context().Settings.MainLeft, c.ExpectedLeft);
        EXPECT_EQ(main.Context().Settings.MainTop, c.ExpectedTop);
        EXPECT_EQ(main.Context().Settings.MainWidth, c.ExpectedWidth);
        EXPECT_EQ(main.pos(), QPoint(c.ExpectedLeft, c.ExpectedTop));
        // Settings and window may differ here: a stored height of 0 stays 0 in the settings and a
        // replaced width becomes 600, yet the window is never smaller than 700 by 500.
        EXPECT_GE(main.height(), 500); // the minimum size applies
        EXPECT_GE(main.width(), 700);
        // A replaced value is written back at once, with the other three.
        const TSettings& s = main.Context().Settings;
        // The file is read while the window is still open, so what it holds was written at the
        // start and not by a close.
        const QByteArray ini = IniContent();
        // The four lines must stand together in this order, each ended by CR LF.
        EXPECT_TRUE(ini.contains(QStringLiteral("MainLeft=%1\r\nMainTop=%2\r\nMainWidth=%3\r\nMainHeight=%4\r\n")
                                     .arg(s.MainLeft)
                                     .arg(s.MainTop)
                                     .arg(s.MainWidth)
                                     .arg(s.MainHeight)
                                     .toUtf8()))
            << ini.constData();
    }
}

TEST_F(MainWindow, ClosingStoresThePositionWithoutAQuestion)
{
    // All four values differ from those set below, so a file left unchanged cannot pass. Both
    // sizes lie above the minimum of 700 by 500, which would otherwise alter them.
    PutIni("[System]\r\nMainLeft=30\r\nMainTop=40\r\nMainWidth=720\r\nMainHeight=510\r\n");
    TMorvaneMain& main = Start();
    main.move(50, 60);
    main.resize(730, 520);
    main.close();
    EXPECT_TRUE(dialogs.Shown.empty());
    const QByteArray ini = IniContent();
    EXPECT_TRUE(ini.contains("MainLeft=50\r\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("MainTop=60\r\n"));
    EXPECT_TRUE(ini.contains("MainWidth=730\r\n"));
    EXPECT_TRUE(ini.contains("MainHeight=520\r\n"));
}

TEST_F(MainWindow, ExitAsksAndOnlyYesEndsTheProgram)
{
    PutIni("[System]\r\nLanguage=1\r\n");
    TMorvaneMain& main = Start();
    // The answers are used up in order: the first Exit gets No and leaves the window visible, the
    // second gets Yes.
    dialogs.Answers = {TModalResult::No, TModalResult::Yes};
    Item("FileItemExit")->trigger();
    EXPECT_TRUE(main.isVisible());
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Confirmation);
    EXPECT_EQ(dialogs.Shown[0].Buttons, TDialogButtons::YesNo);
    Item("FileItemExit")->trigger();
    EXPECT_FALSE(main.isVisible());
}

// The logo panel sits in the tool bar, whose own colours must not show through.
TEST_F(MainWindow, TheLogoPanelIsYellowWithDarkGreenText)
{
    Start();
    const QImage logo = Find<QLabel>("LogoPanel")->grab().toImage();
    ASSERT_FALSE(logo.isNull());
    const QColor yellow(255, 255, 102);
    const QColor green(0, 78, 45);
    // Only exact colours are counted. Smoothed edges of the letters blend the two and count for
    // neither, which is why the green threshold is low.
    int yellowPixels = 0;
    int greenPixels = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const QColor pixel = logo.pixelColor(x, y);
            yellowPixels += pixel == yellow ? 1 : 0;
            greenPixels += pixel == green ? 1 : 0;
        }
    }
    EXPECT_GT(yellowPixels, logo.width() * logo.height() / 2);
    EXPECT_GT(greenPixels, 20) << "the caption's strokes";
}

TEST_F(MainWindow, MenusHaveTheirDefaultItemsAndTheFormsDisabledOnes)
{
    Start();
    EXPECT_EQ(Find<QMenu>("MenuDevices")->defaultAction(), Item("DeviceItemConnection"));
    EXPECT_EQ(Find<QMenu>("MenuOptions")->defaultAction(), Item("OptionItemParameter"));
    EXPECT_EQ(Find<QMenu>("MenuHelp")->defaultAction(), Item("HelpItemAbout"));
    for (const char* name : {"FileItemClose", "FileItemCloseAll", "FileItemSave", "FileItemSaveAs", "FileItemConvert",
                             "FileItemPrint", "EditItemCopy", "EditItemSelectAll", "HelpItemContent", "HelpItemIndex",
                             "WindowCascadeItem", "WindowCloseAllItem"}) {
        EXPECT_FALSE(Item(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(Find<QToolButton>("SaveBtn")->isEnabled());
}

// Least widths in pixels, indexed by the number in the panel's name. They add up to 677, which
// leaves 23 of the first window width of 700 for everything else in the bar.
const int MainStatusPanelWidths[8] = {200, 4, 235, 80, 4, 100, 4, 50};

// At the first size (a settings file without a position) every status panel
// is at least as wide as its share of the bar and as its text, all eight fit
// in the window, and the hint line shows a menu hint whole.
TEST_F(MainWindow, StatusPanelsKeepTheirWidthsAtTheFirstSize)
{
    const struct {
        int Language;
        const char* ParameterHint;
    } cases[] = {
        {0, "Programmeinstellungen"},
        {1, "Set program parameter"},
        {2, "Régler les paramètres programme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        PutIni(QStringLiteral("[System]\r\nLanguage=%1\r\n").arg(c.Language).toUtf8());
        Start();
        mainWindow->ScanNet();
        Item("OptionItemParameter")->showStatusText(mainWindow.get()); // the mouse on the item
        // Pending layout work must be done before any geometry is read.
        QCoreApplication::processEvents();
        // The widths below only mean something at this size, so any other size ends the test.
        ASSERT_EQ(mainWindow->size(), QSize(700, 500));
        EXPECT_EQ(StatusPanel(0), QString::fromUtf8(c.ParameterHint));
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            const auto* panel = Find<QLabel>(QStringLiteral("StatusPanel%1").arg(i).toLatin1().constData());
            EXPECT_GE(panel->width(), MainStatusPanelWidths[i]);
            EXPECT_TRUE(ShowsItsTextWhole(*panel)) << panel->text().toStdString() << " in " << panel->width();
            // Both edges are in the parent's coordinates, so they compare directly.
            EXPECT_LE(panel->geometry().right(), panel->parentWidget()->contentsRect().right());
        }
    }
}

// The menu item whose hint is the widest in the language shown.
QAction* WidestHintItem(const TMorvaneMain& mainWindow, const QFontMetrics& metrics)
{
    QAction* widest = nullptr;
    // The search goes through all levels below the window, so items of submenus count too. On
    // equal widths the first one found stays.
    for (QAction* item : mainWindow.findChildren<QAction*>()) {
        if (widest == nullptr ||
            metrics.horizontalAdvance(item->statusTip()) > metrics.horizontalAdvance(widest->statusTip())) {
            widest = item;
        }
    }
    return widest;
}

// The width a sunken panel draws its text in: a framed label keeps half an x
// from the edge its text is aligned to.
int TextRoom(const QLabel& panel)
{
    // The half is a whole-number division: with an x 7 pixels wide and contents of 200, the room
    // is 197.
    return panel.contentsRect().width() - panel.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
}

// At the first size the longest menu hint does not fit the hint line: it
// ends in an ellipsis where it is cut, and the tool tip holds it whole. In a
// wider window it shows whole, and cut again when the window is narrowed. A
// short hint shows whole; no hint, no tool tip.
TEST_F(MainWindow, AHintTooLongForTheHintLineEndsInAnEllipsisAndIsWholeInTheToolTip)
{
    const QChar ellipsis(0x2026);
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        PutIni(QStringLiteral("[System]\r\nLanguage=%1\r\n").arg(language).toUtf8());
        Start();
        ASSERT_EQ(mainWindow->size(), QSize(700, 500));
        const auto* panel = Find<QLabel>("StatusPanel0");
        QAction* longest = WidestHintItem(*mainWindow, panel->fontMetrics());
        const QString whole = longest->statusTip();
        // If the longest hint fitted, nothing would be cut and the checks below would prove
        // nothing.
        ASSERT_GT(panel->fontMetrics().horizontalAdvance(whole), TextRoom(*panel)) << whole.toStdString();

        longest->showStatusText(mainWindow.get());
        const QString shown = panel->text();
        EXPECT_TRUE(shown.endsWith(ellipsis)) << shown.toStdString();
        // The ellipsis is a single character, so dropping one leaves the cut text, which must be
        // the beginning of the whole hint.
        EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), TextRoom(*panel)) << shown.toStdString();
        EXPECT_EQ(panel->toolTip(), whole);

        mainWindow->resize(1600, 500);
        // The resize reaches the panel through the event loop; without this the old text could
        // still be read.
        QCoreApplication::processEvents();
        EXPECT_EQ(panel->text(), whole);
        mainWindow->resize(700, 500);
        QCoreApplication::processEvents();
        // Getting the same cut after the wide window shows that each cut is made from the whole
        // hint for the present width.
        EXPECT_EQ(panel->text(), shown);

        QAction* shortHint = Item("OptionItemParameter");
        shortHint->showStatusText(mainWindow.get());
        EXPECT_EQ(panel->text(), shortHint->statusTip());
        EXPECT_FALSE(panel->text().contains(ellipsis));
        EXPECT_EQ(panel->toolTip(), shortHint->statusTip());

        // The braces matter: with round brackets this line would declare a function. An empty tip
        // is what Qt sends when the mouse leaves an item, and it must clear the tool tip along
        // with the text.
        QStatusTipEvent none{QString()};
        QCoreApplication::sendEvent(mainWindow.get(), &none);
        EXPECT_EQ(panel->text(), QString());
        EXPECT_EQ(panel->toolTip(), QString());
    }
}

} // namespace
} // namespace morvane
