// The text window: a text file shown read-only under its upper-cased name,
// in a window of its own for every file opened; a file that cannot be read
// is told and opens nothing.
#include "filefixture.h"

#include <QPlainTextEdit>
#include <QStatusBar>

namespace morvane {
namespace {

using test::FileFixture;

// Exercises opening text files through the program's main window and checks the outcome on its
// widgets. The tests call StartIn before any OpenFile, put known bytes on disk, then compare the
// active window's title, status panels and Lines(), or the messages collected in dialogs.Shown.
// The class adds two look-ups by object name to the fixture, one for a status panel's text and one
// for the text field, so the tests depend on those object names staying as they are.
class TextWindow : public FileFixture {
protected:
    static QString TextPanel(const QWidget& window, int panel)
    {
        // Panel 2 is looked up as "TextStatusPanel2". The temporary byte array lives until the
        // whole expression ends, so the pointer from constData() is still valid inside Part.
        return Part<QLabel>(window, QStringLiteral("TextStatusPanel%1").arg(panel).toLatin1().constData())->text();
    }

    static QPlainTextEdit& Memo(const QWidget& window) { return *Part<QPlainTextEdit>(window, "Memo1"); }
};

TEST_F(TextWindow, ShowsTheFileReadOnlyUnderItsName)
{
    StartIn();
    // Four line ends make four lines: the blank third one has to survive as an empty string, and
    // the last CR LF must not add a fifth.
    const QString path = Write(QStringLiteral("run1.mva"), "ADR\t1\r\nGROUP\t16\r\n\r\nINFO\t-\r\n");
    OpenFile(path, 2);
    auto* window = ActiveWindow<TMorvaneTextChild>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Tag(), -1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("RUN1.MVA [Text]"));
    EXPECT_EQ(Active()->windowTitle(), QStringLiteral("RUN1.MVA [Text]"));
    EXPECT_EQ(window->Title(), QStringLiteral("RUN1.MVA"));
    EXPECT_EQ(TextPanel(*window, 0), QStringLiteral("Read only"));
    // The path keeps its case here, unlike the name in the title.
    EXPECT_EQ(TextPanel(*window, 2), path);
    EXPECT_EQ(Active()->size(), QSize(435, 300));
    EXPECT_TRUE(Memo(*window).isReadOnly());
    EXPECT_EQ(Memo(*window).lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(window->Lines(),
              QStringList({QStringLiteral("ADR\t1"), QStringLiteral("GROUP\t16"), QString(), QStringLiteral("INFO\t-")}));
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
        // Ends this pass's main window, so that the next StartIn begins without it and its text
        // window.
        mainWindow.reset();
    }
}

// Spectrum files carry Windows-1252; a byte-order mark says otherwise.
TEST_F(TextWindow, ReadsTheCodePageOfTheSpectrumFilesOrTheMarkedEncoding)
{
    // In Windows-1252 the bytes FC and B5 are ü and µ; in UTF-8 ü is C3 BC, and the leading EF BB
    // BF must not turn up in the text. A lone CR ends a line too, and an empty file gives no
    // lines, not one empty line.
    const struct {
        const char* Name;
        QByteArray Bytes;
        QStringList Lines;
    } cases[] = {
        {"ansi.mva", "INFO\tM\xFC" "ller \xB5s\r\n", {QStringLiteral("INFO\tMüller µs")}},
        {"utf8.mva", "\xEF\xBB\xBFINFO\tM\xC3\xBCller\n", {QStringLiteral("INFO\tMüller")}},
        {"mac.mva", "a\rb\r", {QStringLiteral("a"), QStringLiteral("b")}},
        {"empty.mva", "", {}},
    };
    StartIn();
    for (const auto& c : cases) {
        OpenFile(Write(QString::fromLatin1(c.Name), c.Bytes), 2);
        ASSERT_NE(ActiveWindow<TMorvaneTextChild>(), nullptr) << c.Name;
        // Earlier cases' windows stay open, so a window being there proves little; the lines
        // differ from one case to the next and show that this file was opened.
        EXPECT_EQ(ActiveWindow<TMorvaneTextChild>()->Lines(), c.Lines) << c.Name;
    }
}

TEST_F(TextWindow, AFileThatCannotBeReadIsToldAndOpensNoWindow)
{
    StartIn();
    QFile big(DataPath(QStringLiteral("big.mva")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 67108865 bytes, one more than 64 MiB.
    ASSERT_TRUE(big.resize(64 * 1024 * 1024 + 1)); // sparse: no time spent writing it
    big.close();
    // A folder under a spectrum file's name: the path exists, yet there is no file to read.
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("folder.mva")));
    for (const QString& path : {DataPath(QStringLiteral("missing.mva")), DataPath(QStringLiteral("folder.mva")),
                                DataPath(QStringLiteral("big.mva"))}) {
        // Emptied for each path, so that the count of one below is this path's message alone.
        dialogs.Shown.clear();
        OpenFile(path, 4);
        EXPECT_EQ(OpenWindowCount(), 0) << path.toStdString();
        ASSERT_EQ(dialogs.Shown.size(), 1U) << path.toStdString();
        EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Error);
        EXPECT_TRUE(dialogs.Shown[0].Text.contains(path)) << dialogs.Shown[0].Text.toStdString();
    }
    EXPECT_FALSE(Item("FileItemPrint")->isEnabled());
}

TEST_F(TextWindow, TwoFilesGiveTwoWindowsThatCloseOnTheirOwn)
{
    StartIn();
    OpenFile(Write(QStringLiteral("one.mva"), "first\r\n"), 2);
    OpenFile(Write(QStringLiteral("two.mvc"), "second\r\n"), 4);
    ASSERT_EQ(OpenWindowCount(), 2);
    EXPECT_EQ(ActiveWindow<TMorvaneTextChild>()->windowTitle(), QStringLiteral("TWO.MVC [Text]"));
    // A QPointer turns null when its object is destroyed; a plain pointer would dangle and could
    // not show it.
    const QPointer<QWidget> second = ActiveWindow<TMorvaneTextChild>();
    Item("FileItemClose")->trigger();
    // No event loop runs in the test to carry out a deferred deletion, so it is delivered here,
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(second, nullptr); // freed when closed
    ASSERT_EQ(OpenWindowCount(), 1);
    EXPECT_EQ(ActiveWindow<TMorvaneTextChild>()->Lines(), QStringList({QStringLiteral("first")}));
    Item("FileItemClose")->trigger();
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_FALSE(Item("FileItemPrint")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("PrintBtn")->isEnabled());
}

} // namespace
} // namespace morvane
