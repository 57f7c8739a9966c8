#include "services/openfiledialog.h"

#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace morvane {

namespace {

// The parts of Qt's dialog, by the names it gives them.
const QString NameFieldName = QStringLiteral("fileNameEdit");
const QString ListViewName = QStringLiteral("listView");
const QString TreeViewName = QStringLiteral("treeView");

} // namespace

// The folder's model is heard before the list narrowed over it, which is set
// afterwards: when the model drops a file, the list drops it as well and
// selects a neighbour on its own, all before the model is done.
TOpenFileDialog::TOpenFileDialog(QWidget* parent, const QString& title, const QString& folder)
    : QFileDialog(parent, title, folder)
{
    setOption(DontUseNativeDialog);
    setAcceptMode(AcceptOpen);
    setFileMode(ExistingFile);
    nameField = findChild<QLineEdit*>(NameFieldName);
    if (nameField == nullptr) {
        return;
    }
    if (auto* files = findChild<QFileSystemModel*>()) {
        connect(files, &QFileSystemModel::rowsAboutToBeRemoved, this, [this] { removing = true; });
        connect(files, &QFileSystemModel::rowsRemoved, this, [this] { removing = false; });
    }
    connect(nameField, &QLineEdit::textChanged, this, &TOpenFileDialog::ChoiceChanged);
    connect(this, &QFileDialog::currentChanged, this, &TOpenFileDialog::ChoiceChanged);
    for (const QString& name : {ListViewName, TreeViewName}) {
        if (auto* view = findChild<QAbstractItemView*>(name)) {
            connect(view, &QAbstractItemView::pressed, this, &TOpenFileDialog::ChoiceChanged);
        }
    }
}

// Nothing the dialog selected on its own counts: the name the operator gave
// last is taken as if typed.
void TOpenFileDialog::accept()
{
    if (moved) {
        if (auto* view = findChild<QAbstractItemView*>(ListViewName)) {
            view->selectionModel()->clearSelection();
        }
        nameField->setText(chosen);
        moved = false;
    }
    QFileDialog::accept();
}

void TOpenFileDialog::ChoiceChanged()
{
    if (removing) {
        moved = true;
        return;
    }
    chosen = nameField->text();
    moved = false;
}

} // namespace morvane
