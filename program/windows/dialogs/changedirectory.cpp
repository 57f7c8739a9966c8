/*
 * Lets the user walk through the folders of the mounted drives and writes the chosen one to the
 * program context. The list, the drive box and the start-up code all go through ShowDirectory,
 * which keeps currentDirectory, list, path label and drive box in step. Whether the folder is
 * taken is held in directoryAccepted, which a double click sets and Cancel clears; FormClose acts
 * on this flag and not on the dialog result.
 */
#include "dialogs/changedirectory.h"

#include "widgets/boxlayouts.h"
#include "widgets/dialogbutton.h"
#include "widgets/elidedlabel.h"
#include "widgets/languagechoice.h"
#include "widgets/namedwidget.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvane {

namespace {

const QString RootFolder = QStringLiteral("/");

// A relative path is refused. On a folder the execute right means permission to enter it, so being
// readable is not enough.
bool CanShow(const QFileInfo& folder)
{
    return folder.isAbsolute() && folder.isDir() && folder.isReadable() && folder.isExecutable();
}

bool IsEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // The cast is valid only for key events, hence the type check first. Return is the main key,
    // Enter the one on the keypad.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TChangeDirectory::TChangeDirectory(TProgramContext& context, QWidget* parent)
    : TClosingDialog(parent), context(context), drives(MountedDrives())
{
    setObjectName(QStringLiteral("ChangeDirectory"));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(BuildDirectoryColumn());
    layout->addLayout(BuildButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate();
}

QLayout* TChangeDirectory::BuildDirectoryColumn()
{
    model = new QFileSystemModel(this);
    DirectoryListBox1 = NewNamed<QListView>("DirectoryListBox1");
    DirectoryListBox1->setModel(model);
    DirectoryListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DirectoryListBox1->installEventFilter(this);
    connect(DirectoryListBox1, &QListView::doubleClicked, this, &TChangeDirectory::DirectoryListBox1DblClick);
    Panel1 = NewNamed<QFrame>("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label2 = NewNamed<TElidedLabel>("Label2");
    (new QVBoxLayout(Panel1))->addWidget(Label2);
    DriveComboBox1 = NewNamed<QComboBox>("DriveComboBox1");
    // The box gets one row per drive in the order of drives, so a row number is also an index into
    // that list.
    for (const TDrive& drive : drives) {
        DriveComboBox1->addItem(DriveText(drive));
    }
    // The activated signal comes only from the user's choice, so SelectDriveOf can set the row
    // without calling back into DriveComboBox1Change.
    connect(DriveComboBox1, &QComboBox::activated, this, &TChangeDirectory::DriveComboBox1Change);
    return Column({DirectoryListBox1, Panel1, DriveComboBox1});
}

QLayout* TChangeDirectory::BuildButtons()
{
    BitBtnClose = NewDialogButton("BitBtnClose");
    BitBtnBreak = NewDialogButton("BitBtnBreak");
    BitBtnHelp = NewDialogButton("BitBtnHelp");
    BitBtnHelp->hide();
    connect(BitBtnClose, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(BitBtnBreak, &QPushButton::clicked, this, &TChangeDirectory::BitBtnBreakClick);
    return ButtonColumn({BitBtnClose, BitBtnBreak, BitBtnHelp});
}

void TChangeDirectory::ApplyCaptions(const TChangeDirectoryTexts& texts)
{
    setWindowTitle(texts.Caption);
    BitBtnClose->setText(texts.Close);
    BitBtnBreak->setText(texts.Cancel);
    BitBtnHelp->setText(texts.Help);
}

void TChangeDirectory::FormCreate()
{
    ApplyCaptions(
        ByLanguage(context.Settings.Language, ChangeDirectoryGerman, ChangeDirectoryEnglish, ChangeDirectoryFrench));
    ShowStartDirectory();
    // Cleared at the end of the set-up, so closing the dialog untouched leaves the stored folder
    // alone.
    directoryAccepted = false;
}

void TChangeDirectory::ShowStartDirectory()
{
    // Being a reference, this writes a fallback straight into the context, even if the user
    // cancels later. The order tried is the stored folder, the root and, after the loop, the home
    // folder.
    QString& start = context.System.CurrentFileName;
    for (const QString& fallback : {RootFolder, QDir::homePath()}) {
        if (ShowDirectory(start)) {
            return;
        }
        start = fallback;
    }
    ShowDirectory(start);
}

// False, showing what it showed before, when the folder cannot be shown.
bool TChangeDirectory::ShowDirectory(const QString& path)
{
    const QFileInfo folder(path);
    // Checked before anything changes, so a refusal leaves the former folder fully in place.
    if (!CanShow(folder)) {
        return false;
    }
    // Cleaning resolves the parent entry: opening ".." in /home/user gives /home/user/.., which
    // becomes /home.
    currentDirectory = QDir::cleanPath(folder.absoluteFilePath());
    const bool top = QDir(currentDirectory).isRoot();
    // Below the root the ".." entry stays as the way up; at the root both dot entries are hidden.
    model->setFilter(QDir::AllDirs | (top ? QDir::NoDotAndDotDot : QDir::NoDot));
    DirectoryListBox1->setRootIndex(model->setRootPath(currentDirectory));
    Label2->SetFullText(currentDirectory);
    SelectDriveOf(currentDirectory);
    return true;
}

void TChangeDirectory::SelectDriveOf(const QString& path)
{
    DriveComboBox1->setCurrentIndex(static_cast<int>(DriveIndexOf(drives, path)));
}

void TChangeDirectory::OpenEntry(const QModelIndex& index)
{
    if (index.isValid()) {
        ShowDirectory(model->filePath(index));
    }
}

void TChangeDirectory::DirectoryListBox1DblClick(const QModelIndex& index)
{
    directoryAccepted = true;
    OpenEntry(index);
}

void TChangeDirectory::DriveComboBox1Change(int index)
{
    if (!ShowDirectory(drives.at(index).RootPath)) {
        // The box has already moved to the new drive, so it is set back to the one still shown.
        SelectDriveOf(currentDirectory);
    }
}

bool TChangeDirectory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DirectoryListBox1 && IsEnterKey(event)) {
        OpenEntry(DirectoryListBox1->currentIndex());
        // Consumes the key, so Enter opens the folder and does not reach the dialog, where it
        // could press a button.
        return true;
    }
    return TClosingDialog::eventFilter(watched, event);
}

void TChangeDirectory::BitBtnBreakClick()
{
    // An earlier double click may have set the flag, so it is cleared before the dialog closes.
    directoryAccepted = false;
    done(QDialog::Rejected);
}

bool TChangeDirectory::FormClose()
{
    if (directoryAccepted) {
        context.System.CurrentFileName = currentDirectory;
        context.System.DirectoryChosen = true;
    }
    return true;
}

} // namespace morvane
