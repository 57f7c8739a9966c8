// The program's own file dialogs on Qt's file dialog: what the operator sees
// and what comes back from the filter and name the operator leaves.
#include "maintexts.h"
#include "language.h"
#include "modaldialog.h"
#include "qtfiledialogprovider.h"
#include "qtprinters.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace morvane {
namespace {

using test::WhenModal;

// The tests run the real Qt dialog against a temporary folder and compare what it shows with what
// the provider returns. Request builds the input, a WhenModal callback registered before Open or
// Save plays the operator, and PickFilter and Accept act on the dialog's inner widgets, found by
// their object names. Filter positions count from 0 in the dialog's list but from 1 in requests
// and choices, so position 3 comes back as index 4.
class QtFileDialogs : public ::testing::Test {
protected:
    TFileDialogRequest Request(const QStringList& filters, int32_t index) const
    {
        TFileDialogRequest request;
        request.Title = QStringLiteral("MORVANE Data view");
        request.Folder = folder.path();
        request.Filters = filters;
        request.FilterIndex = index;
        return request;
    }

    // The operator picks the filter at index (from 0) in the list, as a click does.
    static void PickFilter(QFileDialog& dialog, int index)
    {
        // Setting the index from code does not emit the activated signals, which Qt keeps for a
        // user's choice. They are emitted by hand so that the dialog reacts to the new filter.
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        types->setCurrentIndex(index);
        emit types->activated(index);
        emit types->textActivated(types->itemText(index));
    }

    // The accept call is queued, so it runs from the event loop after the callback has returned
    // and not in the middle of it. Calling it by name also gets round its being protected in
    // QFileDialog.
    static void Accept(QFileDialog& dialog, const QString& name)
    {
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
    }

    QTemporaryDir folder;
    QWidget mainWindow;
    // Declared after mainWindow, whose address it takes, and so destroyed before it.
    TQtFileDialogProvider dialogs{&mainWindow};
};

TEST_F(QtFileDialogs, OpenShowsTheFiltersAndReturnsTheOneLeftSelected)
{
    // The file has to exist for the dialog to open it by name. The temporary QFile closes it again
    // at the end of the statement.
    QFile(folder.filePath(QStringLiteral("run.MVC"))).open(QIODevice::WriteOnly);
    QStringList shown;
    QString title;
    int selectedAtStart = -1;
    WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (int i = 0; i < types->count(); ++i) {
            shown.append(types->itemText(i));
        }
        selectedAtStart = types->currentIndex();
        // The request starts on index 2, seen as position 1, so the returned 4 can only come from
        // this pick.
        PickFilter(dialog, 3);
        Accept(dialog, QStringLiteral("run.MVC"));
    });
    const auto choice = dialogs.Open(Request(MainTexts(LanguageEnglish).OpenFilters, 2));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->FileName, folder.filePath(QStringLiteral("run.MVC")));
    EXPECT_EQ(choice->FilterIndex, 4);
    EXPECT_EQ(title, QStringLiteral("MORVANE Data view"));
    EXPECT_EQ(selectedAtStart, 1);
    EXPECT_EQ(shown, QStringList({QStringLiteral("Morvane73 Binary (*.MVB)"), QStringLiteral("Morvane73 ASCII (*.MVA)"),
                                  QStringLiteral("Morvane data as grafic (*.MVC)"),
                                  QStringLiteral("Morvane data as text (*.MVC)"), QStringLiteral("All files (*.*)")}));
}

// A name typed without an extension gets the selected filter's.
TEST_F(QtFileDialogs, SaveAddsTheExtensionOfTheFilterLeftSelected)
{
    // In the second case the request's default extension is MVB, yet "run" must become "run.MVA"
    // because the pick moved to index 2. The third keeps its own extension under that same filter.
    const struct {
        int32_t Pick; // from 0; -1 leaves the filter
        const char* Name;
        const char* Saved;
        int32_t Index;
    } cases[] = {
        {-1, "run", "run.MVB", 1},
        {1, "run", "run.MVA", 2},
        {1, "run.txt", "run.txt", 2},
    };
    for (const auto& c : cases) {
        bool confirms = false;
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            // The option is a negative one: the dialog asks before overwriting when it is not set.
            confirms = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            if (c.Pick >= 0) {
                PickFilter(dialog, c.Pick);
            }
            Accept(dialog, QString::fromLatin1(c.Name));
        });
        TFileDialogRequest request = Request(MainTexts(LanguageEnglish).SaveFilters, 1);
        request.DefaultExtension = QStringLiteral("MVB");
        request.ConfirmOverwrite = true;
        const auto choice = dialogs.Save(request);
        // Stops the test on an empty choice, since the lines below dereference it.
        ASSERT_TRUE(choice) << c.Name;
        EXPECT_EQ(choice->FileName, folder.filePath(QString::fromLatin1(c.Saved))) << c.Name;
        EXPECT_EQ(choice->FilterIndex, c.Index) << c.Name;
        EXPECT_TRUE(confirms);
    }
}

TEST_F(QtFileDialogs, SaveProposesTheNameAndCancelReturnsNothing)
{
    QString proposed;
    QString directory;
    WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        proposed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        directory = dialog.directory().path();
        dialog.reject();
    });
    TFileDialogRequest request = Request(MainTexts(LanguageGerman).SaveFilters, 2);
    // The proposal goes in as a full path, and the dialog must split it: "run1" in the name field
    // and the folder as its directory.
    request.FileName = folder.filePath(QStringLiteral("run1"));
    EXPECT_FALSE(dialogs.Save(request));
    EXPECT_EQ(proposed, QStringLiteral("run1"));
    EXPECT_EQ(directory, folder.path());
}

} // namespace
} // namespace morvane
