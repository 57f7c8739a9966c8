// The program's open and save dialogs: Qt's own file dialog over the main
// window (the same on every desktop, and matching names in any letter case,
// as the files come from Windows too), its filters captioned as the texts
// write them. The open dialog lists the files of the filter selected and
// takes a typed name of any other file as well, since the filter decides how
// a file is read; it opens only a file the operator chose (openfiledialog.h).
// A name typed into the save dialog without an extension gets the one of the
// filter left selected, or the default extension.
#pragma once

#include "services/filedialogprovider.h"

class QWidget;

namespace morvane {

class TQtFileDialogProvider : public TFileDialogProvider {
public:
    explicit TQtFileDialogProvider(QWidget* parent);

    std::optional<TFileDialogChoice> Open(const TFileDialogRequest& request) override;
    std::optional<TFileDialogChoice> Save(const TFileDialogRequest& request) override;

private:
    QWidget* parent;
};

} // namespace morvane
