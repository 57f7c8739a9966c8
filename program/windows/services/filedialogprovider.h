// The open and save dialogs of the File menu, behind an interface that tests
// replace. Filters are the main window's entries "name|pattern|", indexed
// from 1 as the commands count them.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace morvane {

struct TFileDialogRequest {
    QString Title;
    QString Folder; // where the dialog starts
    QStringList Filters;
    int32_t FilterIndex = 1;  // the filter selected at the start
    QString FileName;         // the proposed name; empty for none
    QString DefaultExtension; // without its dot, added to a name typed without one
    bool ConfirmOverwrite = false;
};

struct TFileDialogChoice {
    QString FileName;        // the chosen file's full path
    int32_t FilterIndex = 1; // the filter the operator left selected
};

class TFileDialogProvider {
public:
    virtual ~TFileDialogProvider() = default;

    // Nothing when the operator cancels.
    virtual std::optional<TFileDialogChoice> Open(const TFileDialogRequest& request) = 0;
    virtual std::optional<TFileDialogChoice> Save(const TFileDialogRequest& request) = 0;
};

} // namespace morvane
