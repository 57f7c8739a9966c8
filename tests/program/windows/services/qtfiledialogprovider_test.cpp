// The program's own file dialogs on Qt's file dialog: what the operator sees
// and what comes back from the filter and name the operator leaves.
#include "mainwindow/texts.h"
#include "program/support/modaldialog.h"
#include "program/support/qtprinters.h"
#include "services/qtfiledialogprovider.h"
#include "settings/language.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace morvane {
namespace {

using test::WhenModal;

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
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        types->setCurrentIndex(index);
        emit types->activated(index);
        emit types->textActivated(types->itemText(index));
    }

    static void Type(QFileDialog& dialog, const QString& name)
    {
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
    }

    static void Accept(QFileDialog& dialog, const QString& name)
    {
        Type(dialog, name);
        QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
    }

    static bool OpenEnabled(const QFileDialog& dialog)
    {
        return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Open)
            ->isEnabled();
    }

    // The names the dialog lists in its folder, sorted.
    static QStringList Listed(const QFileDialog& dialog)
    {
        const auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
        QStringList names;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        }
        names.sort();
        return names;
    }

    // The operator clicks the file of that name in the dialog's list, which
    // takes the focus, as a real click gives it.
    static void ClickFile(QFileDialog& dialog, const QString& name)
    {
        auto* view = dialog.findChild<QAbstractItemView*>(
            dialog.viewMode() == QFileDialog::Detail ? QStringLiteral("treeView") : QStringLiteral("listView"));
        const QModelIndexList found = view->model()->match(view->model()->index(0, 0, view->rootIndex()),
                                                           Qt::DisplayRole, name, 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        view->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(found[0]).center());
    }

    static void ClickOpen(QFileDialog& dialog)
    {
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open)->click();
    }

    // The dialog is up, with the files of its folder listed.
    static void WaitUntilListed(QFileDialog& dialog, int files)
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_TRUE(QTest::qWaitFor([&dialog, files] { return Listed(dialog).size() == files; }));
    }

    static QString NameField(const QFileDialog& dialog)
    {
        return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    }

    void PutFiles(const QStringList& names) const
    {
        for (const QString& name : names) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        }
    }

    // The open filters as the main window passes them: the exports' filters
    // take both kinds of export.
    static QStringList OpenFilters(uint8_t language)
    {
        QStringList filters = MainTexts(language).OpenFilters;
        filters[2].replace(QStringLiteral("|*.MVC|"), QStringLiteral("|*.MVC;*.ASC|"));
        filters[3].replace(QStringLiteral("|*.MVC|"), QStringLiteral("|*.MVC;*.ASC|"));
        return filters;
    }

    QTemporaryDir folder;
    QWidget mainWindow;
    TQtFileDialogProvider dialogs{&mainWindow};
};

TEST_F(QtFileDialogs, OpenShowsTheFiltersAndReturnsTheOneLeftSelected)
{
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
        PickFilter(dialog, 3);
        Accept(dialog, QStringLiteral("run.MVC"));
    });
    const auto choice = dialogs.Open(Request(OpenFilters(LanguageEnglish), 2));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->FileName, folder.filePath(QStringLiteral("run.MVC")));
    EXPECT_EQ(choice->FilterIndex, 4);
    EXPECT_EQ(title, QStringLiteral("MORVANE Data view"));
    EXPECT_EQ(selectedAtStart, 1);
    EXPECT_EQ(shown, QStringList({QStringLiteral("Morvane73 Binary (*.MVB)"), QStringLiteral("Morvane73 ASCII (*.MVA)"),
                                  QStringLiteral("Morvane data as grafic  (*.MVC)"),
                                  QStringLiteral("Morvane data as text  (*.MVC)"), QStringLiteral("All files (*.*)")}));
}

// Each filter lists the folders and the files it reads, in any letter case:
// the exports' filters both kinds of export.
TEST_F(QtFileDialogs, OpenListsTheFilesOfTheFilterSelected)
{
    PutFiles({"a.MVB", "b.mvc", "c.ASC", "d.MVA", "e.txt", "noextension"});
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    std::vector<QStringList> listed;
    WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        // Every file is listed once the folder has been read.
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return Listed(dialog).size() == 7; }))
            << Listed(dialog).join(' ').toStdString();
        for (int filter = 0; filter < 5; ++filter) {
            PickFilter(dialog, filter);
            listed.push_back(Listed(dialog));
        }
        dialog.reject();
    });
    EXPECT_FALSE(dialogs.Open(Request(OpenFilters(LanguageEnglish), 5)));
    const std::vector<QStringList> expected = {
        {"a.MVB", "sub"},
        {"d.MVA", "sub"},
        {"b.mvc", "c.ASC", "sub"},
        {"b.mvc", "c.ASC", "sub"},
        {"a.MVB", "b.mvc", "c.ASC", "d.MVA", "e.txt", "noextension", "sub"},
    };
    EXPECT_EQ(listed, expected);
}

// The filter decides how a file is read, not its extension: a typed name of
// any file that exists enables Open and is taken with the filter selected.
TEST_F(QtFileDialogs, OpenTakesATypedNameOfAnyFile)
{
    PutFiles({"a.MVB", "c.ASC", "d.MVA"});
    const struct {
        int32_t Filter;
        const char* Name;
        bool Enabled;
    } cases[] = {
        {3, "c.ASC", true},
        {1, "d.MVA", true},
        {3, "a.MVB", true},
        {1, "missing.MVB", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        bool enabled = false;
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            Type(dialog, QString::fromLatin1(c.Name));
            enabled = OpenEnabled(dialog);
            if (enabled) {
                QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
            } else {
                dialog.reject();
            }
        });
        const auto choice = dialogs.Open(Request(OpenFilters(LanguageEnglish), c.Filter));
        EXPECT_EQ(enabled, c.Enabled);
        ASSERT_EQ(choice.has_value(), c.Enabled);
        if (choice) {
            EXPECT_EQ(choice->FileName, folder.filePath(QString::fromLatin1(c.Name)));
            EXPECT_EQ(choice->FilterIndex, c.Filter);
        }
    }
}

// A file removed between the operator's choice and Open. A file clicked in
// the list: the dialog drops it and selects its neighbour in its place. Open
// says that the file the operator chose is not found, as it does for a typed
// name of a file that is gone, and opens no other file.
TEST_F(QtFileDialogs, OpenOfAChosenFileThatIsGoneSaysFileNotFoundAndOpensNoOtherFile)
{
    const struct {
        const char* Name;
        void (*Choose)(QFileDialog&);
        const char* ShownAfterRemoval;
    } cases[] = {
        {"clicked", [](QFileDialog& d) { ClickFile(d, QStringLiteral("b.MVB")); }, "c.MVB"},
        {"typed", [](QFileDialog& d) { Type(d, QStringLiteral("b.MVB")); }, "b.MVB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        PutFiles({"a.MVB", "b.MVB", "c.MVB"});
        QString shownAfterRemoval;
        QString told;
        bool stayedOpen = false;
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            WaitUntilListed(dialog, 3);
            c.Choose(dialog);
            EXPECT_EQ(NameField(dialog), QStringLiteral("b.MVB"));
            EXPECT_TRUE(QFile::remove(folder.filePath(QStringLiteral("b.MVB"))));
            EXPECT_TRUE(QTest::qWaitFor([&dialog] { return Listed(dialog).size() == 2; }));
            shownAfterRemoval = NameField(dialog);
            WhenModal<QMessageBox>([&told](QMessageBox& box) {
                told = box.text();
                box.accept();
            });
            ClickOpen(dialog);
            stayedOpen = dialog.isVisible();
            if (stayedOpen) {
                dialog.reject();
            }
        });
        const auto choice = dialogs.Open(Request(OpenFilters(LanguageEnglish), 1));
        EXPECT_FALSE(choice) << choice->FileName.toStdString();
        EXPECT_EQ(shownAfterRemoval, QString::fromLatin1(c.ShownAfterRemoval));
        EXPECT_TRUE(told.startsWith(QStringLiteral("b.MVB\nFile not found."))) << told.toStdString();
        EXPECT_TRUE(stayedOpen);
    }
}

// Once the dialog has moved away from a file that is gone, a file the
// operator clicks opens, also the one the dialog moved to.
TEST_F(QtFileDialogs, AfterAFileIsGoneTheFileTheOperatorClicksOpens)
{
    for (const char* clicked : {"a.MVB", "c.MVB"}) {
        SCOPED_TRACE(clicked);
        PutFiles({"a.MVB", "b.MVB", "c.MVB"});
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            WaitUntilListed(dialog, 3);
            ClickFile(dialog, QStringLiteral("b.MVB"));
            EXPECT_TRUE(QFile::remove(folder.filePath(QStringLiteral("b.MVB"))));
            EXPECT_TRUE(QTest::qWaitFor([&dialog] { return Listed(dialog).size() == 2; }));
            ClickFile(dialog, QString::fromLatin1(clicked));
            ClickOpen(dialog);
            if (dialog.isVisible()) {
                dialog.reject();
            }
        });
        const auto choice = dialogs.Open(Request(OpenFilters(LanguageEnglish), 1));
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->FileName, folder.filePath(QString::fromLatin1(clicked)));
    }
}

// The captions keep their two blanks before the bracket in every language.
TEST_F(QtFileDialogs, TheFiltersAreCaptionedAsTheTextsWriteThem)
{
    for (const uint8_t language : {LanguageGerman, LanguageEnglish, LanguageFrench}) {
        QStringList shown;
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; i < types->count(); ++i) {
                shown.append(types->itemText(i));
            }
            dialog.reject();
        });
        const QStringList filters = OpenFilters(language);
        EXPECT_FALSE(dialogs.Open(Request(filters, 1)));
        QStringList captions;
        for (const QString& entry : filters) {
            captions << entry.section(QLatin1Char('|'), 0, 0);
        }
        EXPECT_EQ(shown, captions) << int(language);
    }
}

// A name typed without an extension gets the selected filter's.
TEST_F(QtFileDialogs, SaveAddsTheExtensionOfTheFilterLeftSelected)
{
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
    request.FileName = folder.filePath(QStringLiteral("run1"));
    EXPECT_FALSE(dialogs.Save(request));
    EXPECT_EQ(proposed, QStringLiteral("run1"));
    EXPECT_EQ(directory, folder.path());
}

} // namespace
} // namespace morvane
