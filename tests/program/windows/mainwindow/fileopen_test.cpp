// The File menu's Open: the dialog in the operator's language, and the
// filter left selected, not the file's extension, deciding how a file is read.
#include "program/windows/filefixture.h"
#include "support/specialfiles.h"

#include <QApplication>
#include <QLineEdit>

#include <cmath>

namespace morvane {
namespace {

using test::FileFixture;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class FileOpen : public FileFixture {};

// What a row expects to find open afterwards; None means that no window opens at all.
enum class TWindowKind { None, Spectrum, Text };

TEST_F(FileOpen, TheFilterDecidesHowAFileIsRead)
{
    // The same file comes back under different filters: run.MVB gives 256 channels under filter 1,
    // a spectrum window with 0 channels under filter 3, and only a warning under filter 5. In
    // terminal.ASC, 13 lines stand before the data and 4 after it, and just the 3 lines between
    // them count as channels.
    const struct {
        const char* Name;
        QByteArray Bytes;
        int32_t Filter;
        TWindowKind Opens;
        // Compared only in rows that open a spectrum window; elsewhere the 0 is a filler.
        int Channels; // of a spectrum window
        // In the order shown: the read error comes before the notice about the calibration.
        std::vector<TDialogType> Messages;
    } cases[] = {
        {"run.MVB", BinaryFile(256), 1, TWindowKind::Spectrum, 256, {}},
        {"binary.MVA", BinaryFile(512), 1, TWindowKind::Spectrum, 512, {}},
        {"tagged.MVA",
         "ADR\t1\r\nGROUP\t16\r\n",
         1,
         TWindowKind::Spectrum,
         0,
         {TDialogType::Error, TDialogType::Information}},
        {"tagged.MVA", "ADR\t1\r\nGROUP\t16\r\n", 2, TWindowKind::Text, 0, {}},
        {"export.MVC", TextExport(1, {5, 6, 7}), 3, TWindowKind::Spectrum, 3, {}},
        {"export.mvc", TextExport(1, {5, 6}), 3, TWindowKind::Spectrum, 2, {}},
        {"run.MVB", BinaryFile(256), 3, TWindowKind::Spectrum, 0, {}},
        {"terminal.ASC",
         QByteArray("head\r\n").repeated(13) + "1\t5\r\n2\t6\r\n3\t7\r\n" + QByteArray("end\r\n").repeated(4),
         3,
         TWindowKind::Spectrum,
         3,
         {}},
        {"export.MVC", TextExport(1, {5, 6, 7}), 4, TWindowKind::Text, 0, {}},
        {"export.MVC", TextExport(1, {5, 6, 7}), 2, TWindowKind::Text, 0, {}},
        {"run.MVB", BinaryFile(256), 5, TWindowKind::None, 0, {TDialogType::Warning}},
        {"export.MVC", TextExport(1, {5}), 5, TWindowKind::None, 0, {TDialogType::Warning}},
    };
    StartIn();
    for (const auto& c : cases) {
        const std::string label = std::string(c.Name) + " filter " + std::to_string(c.Filter);
        // Closing everything first makes the window count below 0 or 1 for this row alone. The
        // messages are cleared after the closing, so that none from the row before are counted.
        Item("FileItemCloseAll")->trigger();
        dialogs.Shown.clear();
        const QString path = Write(QString::fromLatin1(c.Name), c.Bytes);
        OpenFile(path, c.Filter);
        // The path is remembered even when the filter is refused and no window opens.
        EXPECT_EQ(mainWindow->Context().System.LastSaveName, path) << label;
        EXPECT_EQ(OpenWindowCount(), c.Opens == TWindowKind::None ? 0 : 1) << label;
        // Checked both ways: a text row must have a text window, and the other rows must not.
        EXPECT_EQ(ActiveWindow<TMorvaneTextChild>() != nullptr, c.Opens == TWindowKind::Text) << label;
        if (c.Opens == TWindowKind::Spectrum) {
            ASSERT_NE(ActiveWindow<TCanDvcChild>(), nullptr) << label;
            EXPECT_EQ(ActiveWindow<TCanDvcChild>()->Data.SpectrumRecord.ChannelCount, c.Channels) << label;
        }
        // Comparing the list of types checks number, kind and order of the messages at once.
        std::vector<TDialogType> shown;
        for (const auto& box : dialogs.Shown) {
            shown.push_back(box.Type);
        }
        EXPECT_EQ(shown, c.Messages) << label;
    }
}

// A named pipe, a socket or a device is no spectrum or text file: every
// filter gives its read error at once, and a pipe is never waited on.
TEST_F(FileOpen, OnlyRegularFilesAreRead)
{
    // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero never ends,
    // so a reader that did not look at the kind of file first would hang here. Three paths under
    // four filters make twelve openings.
    StartIn();
    const QString pipePath = DataPath(QStringLiteral("pipe.MVB"));
    const QString socketPath = DataPath(QStringLiteral("socket.MVC"));
    const test::TNamedPipe pipe(pipePath.toStdString());
    const test::TBoundSocket socket(socketPath.toStdString());
    // Without a real pipe and socket the paths would merely be missing files, and the read errors
    // would prove nothing.
    ASSERT_TRUE(pipe.Made());
    ASSERT_TRUE(socket.Bound());
    const QString notRegular = QStringLiteral("It is not a regular file.");
    // Filters 1 and 3 open their spectrum window even when reading fails, while the text filters 2
    // and 4 open none. Filter 1 reports through its error code instead of the common sentence.
    const struct {
        int32_t Filter;
        TWindowKind Opens;
        QString Message;
        std::vector<TDialogType> Messages;
    } filters[] = {
        {1,
         TWindowKind::Spectrum,
         QStringLiteral("No data access.\r\nErrorcode: -1\r\nRead bytes: 0"),
         {TDialogType::Error, TDialogType::Information}}, // no calibration either
        {2, TWindowKind::None, notRegular, {TDialogType::Error}},
        {3, TWindowKind::Spectrum, notRegular, {TDialogType::Error}},
        {4, TWindowKind::None, notRegular, {TDialogType::Error}},
    };
    for (const QString& path : {pipePath, socketPath, QStringLiteral("/dev/zero")}) {
        for (const auto& f : filters) {
            const std::string label = path.toStdString() + " filter " + std::to_string(f.Filter);
            Item("FileItemCloseAll")->trigger();
            dialogs.Shown.clear();
            OpenFile(path, f.Filter);
            EXPECT_EQ(OpenWindowCount(), f.Opens == TWindowKind::None ? 0 : 1) << label;
            std::vector<TDialogType> shown;
            for (const auto& box : dialogs.Shown) {
                shown.push_back(box.Type);
            }
            EXPECT_EQ(shown, f.Messages) << label;
            // The comparison above does not stop the test, so an empty list has to be caught
            // before its first element is read.
            ASSERT_FALSE(dialogs.Shown.empty()) << label;
            const QString& text = dialogs.Shown[0].Text;
            // Only this part of the text is fixed by the table, hence a search and not a
            // comparison.
            EXPECT_TRUE(text.contains(f.Message)) << label << ": " << text.toStdString();
        }
    }
    // Checked once, after the pipe has been through all four filters.
    EXPECT_FALSE(pipe.Released());
}

// The file is a proper binary one that filter 1 would open, so its name and content play no part
// in the refusal.
TEST_F(FileOpen, AllFilesIsNotAKindOfFile)
{
    StartIn();
    const QString path = Write(QStringLiteral("run.MVB"), BinaryFile(256));
    OpenFile(path, 5);
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(dialogs.Shown[0].Text, QStringLiteral("This filetype is not supported.\r\n") + path);
}

TEST_F(FileOpen, ABinaryFileOpensInAFileWindowWithItsCalibration)
{
    StartIn();
    // The energies 100 and 1100 are the stored range that the axis checks below rely on.
    const QString path = Write(QStringLiteral("run1.MVB"), BinaryFile(4096, 100, 1100, QStringLiteral("Probe 7")));
    OpenFile(path, 1);
    auto* window = ActiveWindow<TCanDvcChild>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Tag(), 0);
    EXPECT_EQ(Active()->windowTitle(), path);
    EXPECT_EQ(Active()->size(), QSize(635, 585));
    EXPECT_EQ(window->FileAddress, 3);
    EXPECT_EQ(window->Data.Comment, QStringLiteral("Probe 7"));
    EXPECT_EQ(Part<QLineEdit>(*window, "EditComment")->text(), QStringLiteral("Probe 7"));
    EXPECT_EQ(window->Data.SpectrumRecord.Counts[0], 4);
    // The test data follow channel % 97 + 3, with channels counted from 1. Channel 1 gives 4 at
    // index 0, and channel 4096 leaves 22 and gives 25 at index 4095.
    EXPECT_EQ(window->Data.SpectrumRecord.Counts[4095], 4096 % 97 + 3);
    // The 4096 channels are drawn as 512 points, eight channels to a point.
    EXPECT_EQ(window->DisplayPoints.PointCount, 512);
    // No device access: the yellow lamp, no commands, the file's identity.
    EXPECT_EQ(Part<QLineEdit>(*window, "EdDvcRemote")->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_FALSE(Part<QToolButton>(*window, "SpeedBRun")->isEnabled());
    EXPECT_FALSE(Part<QToolButton>(*window, "ToolBInfo")->isEnabled());
    EXPECT_EQ(Panel(*window, 0), QStringLiteral("FILE"));
    // The number after the colon is the file address checked above.
    EXPECT_EQ(Panel(*window, 1), QStringLiteral("#4711:3"));
    EXPECT_EQ(Panel(*window, 3), QStringLiteral("27.01.2016"));
    EXPECT_EQ(Panel(*window, 7), QStringLiteral("Channels: 4096"));
    // The stored range on the axis, still labelled in points.
    const TDisplayParams& axis = window->DisplayParams;
    EXPECT_TRUE(axis.Calibrated);
    EXPECT_FALSE(axis.EnergyUnit);
    EXPECT_FLOAT_EQ(axis.EnergyFirst, 100.0F);
    EXPECT_FLOAT_EQ(axis.EnergyLast, 1100.0F);
    // 512 points have 511 steps between them, so 1000 keV make about 1.957 per point. The offset
    // belongs to point 0, one step before the first: 100 - 1.957 = 98.043. Point 1 then lies at
    // 100 and point 512 at 1100.
    EXPECT_FLOAT_EQ(axis.KeVPerPoint, 1000.0F / 511.0F);
    EXPECT_FLOAT_EQ(axis.EnergyOffset, 100.0F - 1000.0F / 511.0F);
    EXPECT_TRUE(Part<QToolButton>(*window, "ToolBSwapUnit")->isEnabled());
    EXPECT_TRUE(dialogs.Shown.empty());
}

// Counts are stored from index 0 whatever the first channel is, so 250 stands at index 0 and not
// at 17. StartChannel keeps the 17 of the file, while the display's first channel is one higher.
TEST_F(FileOpen, AnExportOpensWithoutCalibrationFromItsFirstChannel)
{
    StartIn();
    OpenFile(Write(QStringLiteral("run.MVC"), TextExport(17, {250, 251, 252, 253})), 3);
    auto* window = ActiveWindow<TCanDvcChild>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Data.SpectrumRecord.StartChannel, 17);
    EXPECT_EQ(window->Data.SpectrumRecord.Counts[0], 250);
    EXPECT_EQ(window->DisplayPoints.FirstChannel, 18);
    EXPECT_FALSE(window->DisplayParams.Calibrated);
    EXPECT_TRUE(dialogs.Shown.empty()); // no calibration is looked for
}

// A range from 0 to 0 is no calibration. The spectrum is still shown, and the single message is a
// notice, not an error.
TEST_F(FileOpen, ABinaryFileWithoutAnEnergyRangeSaysSo)
{
    StartIn();
    OpenFile(Write(QStringLiteral("flat.MVB"), BinaryFile(256, 0, 0)), 1);
    ASSERT_NE(ActiveWindow<TCanDvcChild>(), nullptr);
    EXPECT_FALSE(ActiveWindow<TCanDvcChild>()->DisplayParams.Calibrated);
    ASSERT_EQ(dialogs.Shown.size(), 1U);
    EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Information);
    EXPECT_EQ(dialogs.Shown[0].Text, QStringLiteral("The calibration could not regenerated."));
}

// The reader tells why; the window opens with what was read, and the
// hourglass is up while the file is read and gone afterwards.
TEST_F(FileOpen, AFileThatCannotBeReadStillOpensItsWindow)
{
    StartIn();
    // The cursor is noted while a message is up, because by the time OpenFile returns it has
    // already been taken back. The arrow stands for no override cursor.
    std::vector<Qt::CursorShape> cursors;
    dialogs.WhileShowing = [&] {
        const QCursor* cursor = QApplication::overrideCursor();
        cursors.push_back(cursor != nullptr ? cursor->shape() : Qt::ArrowCursor);
    };
    // Cut to 1309 bytes, far fewer than 4096 channels need. The code is -2 with the bytes that
    // were read, unlike the -1 with 0 bytes of a file that is not regular.
    OpenFile(Write(QStringLiteral("short.MVB"), BinaryFile(4096).left(1309)), 1);
    ASSERT_NE(ActiveWindow<TCanDvcChild>(), nullptr);
    EXPECT_EQ(ActiveWindow<TCanDvcChild>()->Data.SpectrumRecord.ChannelCount, 0);
    // At least one, since other messages may follow the read error; only the first is looked at.
    ASSERT_GE(dialogs.Shown.size(), 1U);
    EXPECT_EQ(dialogs.Shown[0].Text, QStringLiteral("No data access.\r\nErrorcode: -2\r\nRead bytes: 1309"));
    ASSERT_FALSE(cursors.empty());
    EXPECT_EQ(cursors[0], Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FileOpen, TheDialogAsksInTheOperatorsLanguage)
{
    const struct {
        uint8_t Language;
        const char* Title;
        const char* FirstFilter;
        const char* GraphicExport; // the exports' filters take both kinds of export
        const char* TextExport;
    } cases[] = {
        {LanguageGerman, "MORVANE Daten anzeigen", "Morvane73 Binär (*.MVB)|*.MVB|",
         "Morvane-Daten als Grafik  (*.MVC)|*.MVC;*.ASC|", "Morvane-Daten als Text  (*.MVC)|*.MVC;*.ASC|"},
        {LanguageEnglish, "MORVANE Data view", "Morvane73 Binary (*.MVB)|*.MVB|",
         "Morvane data as grafic  (*.MVC)|*.MVC;*.ASC|", "Morvane data as text  (*.MVC)|*.MVC;*.ASC|"},
        {LanguageFrench, "Lire les données MORVANE", "Morvane73 binary (*.MVB)|*.MVB|",
         "Données morvane en graphique (*.MVC)|*.MVC;*.ASC|", "Données morvane en texte (*.MVC)|*.MVC;*.ASC|"},
    };
    for (const auto& c : cases) {
        StartIn(c.Language);
        fileDialogs.Asked.clear();
        // The toolbar button is used here, where other tests trigger the menu item; it must ask
        // with the same request.
        Find<QToolButton>("OpenBtn")->click();
        ASSERT_EQ(fileDialogs.Asked.size(), 1U);
        const TFileDialogRequest& asked = fileDialogs.Asked[0].Request;
        EXPECT_FALSE(fileDialogs.Asked[0].Save);
        EXPECT_EQ(asked.Title, QString::fromUtf8(c.Title));
        EXPECT_EQ(asked.Folder, data.path());
        // Asserted because the entries are read by index below. The list starts at 0 but
        // FilterIndex at 1, so Filters[0] is the entry selected at first.
        ASSERT_EQ(asked.Filters.size(), 5);
        EXPECT_EQ(asked.Filters[0], QString::fromUtf8(c.FirstFilter));
        EXPECT_EQ(asked.Filters[2], QString::fromUtf8(c.GraphicExport));
        EXPECT_EQ(asked.Filters[3], QString::fromUtf8(c.TextExport));
        EXPECT_EQ(asked.FilterIndex, 1);
        EXPECT_EQ(asked.FileName, QString());
        // The window is given up before the next language is started, so that each round builds
        // its texts anew.
        mainWindow.reset();
    }
}

TEST_F(FileOpen, AnEmptyDataFolderStartsInTheHomeFolder)
{
    // The key is present but has no value, which must count as no folder at all.
    PutIni("[System]\r\nLanguage=1\r\nMeasureDataPath=\r\n");
    Start();
    Item("FileItemOpen")->trigger();
    ASSERT_EQ(fileDialogs.Asked.size(), 1U);
    EXPECT_EQ(fileDialogs.Asked[0].Request.Folder, QDir::homePath());
}

// A file window opened from the File menu works with the calibration panel
// like a device window, and the last of them closing frees the panel.
TEST_F(FileOpen, AFileWindowIsCalibratedThroughThePanel)
{
    StartIn();
    std::vector<int> counts(1024, 5);
    OpenFile(Write(QStringLiteral("run.MVC"), TextExport(1, counts)), 3);
    auto* window = ActiveWindow<TCanDvcChild>();
    ASSERT_NE(window, nullptr);
    StartPicking(*window);
    ASSERT_NE(CalibrationPanel(), nullptr);
    // Channels 10 and 110 are given the energies 100 and 200. That is a slope of 100 / 100 = 1 and
    // an offset of 100 - 10 * 1 = 90, as checked below.
    Calibrate(*window, 10, 100, 110, 200);
    EXPECT_TRUE(window->DisplayParams.Calibrated);
    EXPECT_FLOAT_EQ(window->DisplayParams.EnergyOffset, 90.0F);
    Item("FileItemClose")->trigger();
    // The panel may go only once events are processed, so the test waits for it instead of looking
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return CalibrationPanel() == nullptr; }));
}

TEST_F(FileOpen, CancelChangesNothing)
{
    StartIn();
    // A value set beforehand makes a change visible: cancelling must leave it as it is.
    mainWindow->Context().System.LastSaveName = QStringLiteral("before");
    fileDialogs.Cancel();
    Item("FileItemOpen")->trigger();
    // Shows that the dialog really was asked, so the unchanged state below comes from the
    // cancelling.
    EXPECT_EQ(fileDialogs.Asked.size(), 1U);
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_EQ(mainWindow->Context().System.LastSaveName, QStringLiteral("before"));
    EXPECT_TRUE(dialogs.Shown.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace morvane
