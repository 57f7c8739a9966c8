// The open dialog: Qt's file dialog, which opens only a file the operator
// chose. The dialog follows its folder while it is open: when the file the
// operator chose is removed, it drops it from its list and selects a
// neighbour in its place, and Open would open that one. Such a move is no
// choice of the operator's: Open then takes the name the operator gave last,
// as if it were typed, and finding that file gone says "File not found", as
// it does for a typed name of a file that is gone.
#pragma once

#include <QFileDialog>

class QLineEdit;

namespace morvane {

class TOpenFileDialog : public QFileDialog {
public:
    // Its list of files is to be narrowed through setProxyModel only after it
    // is made, so that it hears of a removal before its list does.
    TOpenFileDialog(QWidget* parent, const QString& title, const QString& folder);

    void accept() override;

private:
    // The operator's act, unless the dialog acts on its own during a removal.
    void ChoiceChanged();

    QLineEdit* nameField = nullptr;
    QString chosen;        // the name in the name field after the operator's last act
    bool removing = false; // the folder's list is dropping files, and selects on its own
    bool moved = false;    // the dialog moved its choice on its own since the operator's last act
};

} // namespace morvane
