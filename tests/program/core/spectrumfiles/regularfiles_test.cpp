// Only regular files are read: a named pipe, a socket, a device or a folder
// chosen as a spectrum file is refused at once by every reader, with its
// read error, and a pipe is never waited on.
#include "spectrumfiles/binaryspectrumfile.h"
#include "spectrumfiles/filebytes.h"
#include "spectrumfiles/fileconvert.h"
#include "spectrumfiles/textexportfile.h"

#include "program/core/spectrumfiles/spectrumfilefixture.h"
#include "support/specialfiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <variant>

namespace morvane {
namespace {

class RegularFiles : public test::SpectrumFileFixture {
protected:
    RegularFiles()
    {
        // The converter needs a destination of its own, so that a refusal comes from the source
        // and not from equal or missing folders. The folder also shows later that nothing was
        // written.
        QDir(folder.path()).mkdir(QStringLiteral("new"));
        context.Settings.ConvertDataPath = Path("new");
    }

    // Each kind of file that is no regular file, under name.
    struct TSpecialFile {
        QString Kind;
        QString Path;
        // Owns the pipe or the socket, so it exists as long as its entry in the list. The folder
        // and the devices need no owner and leave this at monostate.
        std::variant<std::monostate, std::unique_ptr<test::TNamedPipe>, std::unique_ptr<test::TBoundSocket>> Holder;

        bool PipeWaitedOn() const
        {
            // get_if gives null for the other kinds, so the answer is false for anything but a
            // pipe.
            const auto* pipe = std::get_if<std::unique_ptr<test::TNamedPipe>>(&Holder);
            return pipe != nullptr && (*pipe)->Released();
        }
    };

    // The name serves as an extension and keeps the sets of one test apart. A second call with the
    // same name would fail at mkdir, because the folder is already there.
    std::vector<TSpecialFile> SpecialFiles(const QString& name)
    {
        const QString pipePath = Path(QStringLiteral("pipe.") + name);
        const QString socketPath = Path(QStringLiteral("socket.") + name);
        const QString folderPath = Path(QStringLiteral("folder.") + name);
        auto pipe = std::make_unique<test::TNamedPipe>(pipePath.toStdString());
        auto socket = std::make_unique<test::TBoundSocket>(socketPath.toStdString());
        EXPECT_TRUE(pipe->Made());
        EXPECT_TRUE(socket->Bound());
        EXPECT_TRUE(QDir(folder.path()).mkdir(QFileInfo(folderPath).fileName()));
        // The entries are moved in one by one: a unique_ptr cannot be copied, which an initializer
        // list would require.
        std::vector<TSpecialFile> files;
        files.push_back({QStringLiteral("pipe"), pipePath, std::move(pipe)});
        files.push_back({QStringLiteral("socket"), socketPath, std::move(socket)});
        files.push_back({QStringLiteral("folder"), folderPath, {}});
        // The two devices fail in opposite ways when read: /dev/null ends at once and would pass
        // for an empty file, while /dev/zero has no end.
        files.push_back({QStringLiteral("device"), QStringLiteral("/dev/null"), {}});
        files.push_back({QStringLiteral("endless device"), QStringLiteral("/dev/zero"), {}});
        return files;
    }
};

TEST_F(RegularFiles, LoadingRefusesWhatIsNoRegularFile)
{
    // The loop keeps the returned list until it ends, and with it the pipe and the socket.
    for (const TSpecialFile& file : SpecialFiles(QStringLiteral("MVB"))) {
        SCOPED_TRACE(file.Kind.toStdString());
        const TLoadedFile loaded = LoadFileStart(file.Path, 1 << 20);
        EXPECT_FALSE(loaded.Result.IsDone());
        EXPECT_EQ(loaded.Result.Reason(),
                  QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(file.Path));
        EXPECT_TRUE(loaded.Bytes.isEmpty());
        EXPECT_EQ(loaded.Size, 0);
        EXPECT_FALSE(file.PipeWaitedOn());
    }
}

// The binary reader says it could not load the file (-1, no bytes); the text
// export reader and the converter report why.
TEST_F(RegularFiles, EveryReaderGivesItsReadError)
{
    const QString notRegular = QStringLiteral("It is not a regular file.");
    // Read is handed the context because the lambdas capture nothing. NamesFile tells whether the
    // message starts with the path: the binary reader gives just its code and byte count.
    const struct {
        const char* Reader;
        const char* Extension;
        std::function<void(TProgramContext&, const QString&)> Read;
        QString Message;
        bool NamesFile;
    } readers[] = {
        {"binary", "MVB",
         [](TProgramContext& context, const QString& path) {
             // A local window takes the results; what counts is the code -1, the same as for a
             // missing file.
             TSpectrumWindowData window;
             uint16_t address = 0;
             context.System.CurrentFileName = path;
             EXPECT_EQ(ReadBinarySpectrumFile(context, window.SpectrumRecord, window.DeviceDescription,
                                              window.DeviceState, address, window.Comment, window.CalibrationRecord),
                       -1);
         },
         QStringLiteral("No data access.\r\nErrorcode: -1\r\nRead bytes: 0"), false},
        {"text export", "ASC",
         [](TProgramContext& context, const QString& path) {
             TSpectrumRecord spectrum;
             context.System.CurrentFileName = path;
             EXPECT_EQ(ReadTextSpectrumFile(context, spectrum), TextExportNotRead);
             // A refused file must leave the spectrum with no channels.
             EXPECT_EQ(spectrum.ChannelCount, 0);
         },
         notRegular, true},
        {"converter", "DAT",
         [](TProgramContext& context, const QString& path) { ConvertOldSpectrumFile(context, path); }, notRegular,
         true},
    };
    for (const auto& reader : readers) {
        // Each reader gets its own set, named by its extension, so the second and third set do not
        // collide with the first.
        for (const TSpecialFile& file : SpecialFiles(QString::fromLatin1(reader.Extension))) {
            SCOPED_TRACE(std::string(reader.Reader) + " " + file.Kind.toStdString());
            // Cleared for each file, so that the count below belongs to this one call.
            dialogs.Shown.clear();
            reader.Read(context, file.Path);
            // Exactly one dialog, the error. For the converter this also means that the source is
            // refused before the user is asked whether to convert.
            ASSERT_EQ(dialogs.Shown.size(), 1U);
            const QString& shown = dialogs.Shown[0].Text;
            EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Error);
            const QString named = QStringLiteral("Cannot open file \"%1\". ").arg(file.Path);
            EXPECT_EQ(shown, reader.NamesFile ? named + reader.Message : reader.Message);
            // A reader that opens the pipe before looking at its kind would show here, even if it
            // reported the right error afterwards.
            EXPECT_FALSE(file.PipeWaitedOn());
        }
        // No refused source may leave a converted file behind, not even an empty one made from
        // /dev/null.
        EXPECT_TRUE(QDir(Path("new")).isEmpty());
    }
}

} // namespace
} // namespace morvane
