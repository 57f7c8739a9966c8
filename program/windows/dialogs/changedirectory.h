// The directory picker of the parameter dialog's browse buttons. It starts in
// the folder that System.CurrentFileName names and, when the operator has
// accepted a folder by a double-click, hands the folder it shows at closing
// back there and sets System.DirectoryChosen. The caller clears that flag
// before exec() and reads both afterwards.
//
// The drives are the mount points. A start folder that cannot be shown gives
// the root folder instead, or the home folder when that cannot be shown
// either; CurrentFileName then names it even if nothing is chosen.
#pragma once

#include "dialogs/changedirectorytexts.h"
#include "dialogs/closingdialog.h"
#include "dialogs/drives.h"
#include "startup/programcontext.h"

#include <QList>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QFrame;
class QLayout;
class QListView;
class QModelIndex;
class QPushButton;

namespace morvane {

class TElidedLabel;

class TChangeDirectory : public TClosingDialog {
    Q_OBJECT

public:
    explicit TChangeDirectory(TProgramContext& context, QWidget* parent = nullptr);

protected:
    // Enter in the directory list opens the selected folder without accepting it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool FormClose() override;
    void BitBtnBreakClick() override;

private:
    QLayout* BuildDirectoryColumn();
    QLayout* BuildButtons();
    void ApplyCaptions(const TChangeDirectoryTexts& texts);
    void FormCreate();
    void ShowStartDirectory();
    bool ShowDirectory(const QString& path);
    void SelectDriveOf(const QString& path);
    void OpenEntry(const QModelIndex& index);
    void DirectoryListBox1DblClick(const QModelIndex& index);
    void DriveComboBox1Change(int index);

    TProgramContext& context;
    QList<TDrive> drives;
    QFileSystemModel* model = nullptr;
    QListView* DirectoryListBox1 = nullptr;
    QFrame* Panel1 = nullptr;
    TElidedLabel* Label2 = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QPushButton* BitBtnClose = nullptr;
    QPushButton* BitBtnBreak = nullptr;
    QPushButton* BitBtnHelp = nullptr;

    QString currentDirectory; // the folder the list shows
    bool directoryAccepted = false;
};

} // namespace morvane
