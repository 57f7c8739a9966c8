/*
 * Shows Qt's own file dialog for opening or saving, set up from a request. Open and Save each make
 * a dialog with its mode, then hand it to Run, which adds the filters and proposed name, waits for
 * the operator and returns the file and filter chosen. Filter indexes count from 1 in requests and
 * choices, but from 0 in the lists.
 */
#include "qtfiledialogprovider.h"

#include "filedialogfilters.h"

#include <QFileDialog>

namespace morvane {

namespace {

// The suffix follows the filter, as long as the filter names one extension.
void FollowFilterExtension(QFileDialog& dialog, const TFileDialogRequest& request)
{
    // The request is copied into the handler, which the connection keeps for as long as the dialog
    // lives. Where the filter gives no single extension, the request's default one is used.
    const auto follow = [&dialog, request](const QString& filter) {
        const QString extension = FilterExtension(request.Filters.value(FilterIndexOf(request.Filters, filter) - 1));
        dialog.setDefaultSuffix(extension.isEmpty() ? request.DefaultExtension : extension);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    // The starting filter was selected before the connection was made, so its suffix is set here.
    follow(dialog.selectedNameFilter());
}

std::optional<TFileDialogChoice> Run(QFileDialog& dialog, const TFileDialogRequest& request)
{
    QStringList filters;
    for (const QString& entry : request.Filters) {
        filters.append(QtNameFilter(entry));
    }
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    // Index 1 selects filters[0]; an index outside the list yields an empty name rather than a
    // failed access.
    dialog.selectNameFilter(filters.value(request.FilterIndex - 1));
    if (!request.FileName.isEmpty()) {
        dialog.selectFile(request.FileName);
    }
    if (dialog.acceptMode() == QFileDialog::AcceptSave) {
        FollowFilterExtension(dialog, request);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return TFileDialogChoice{dialog.selectedFiles().constFirst(),
                             FilterIndexOf(request.Filters, dialog.selectedNameFilter())};
}

} // namespace

TQtFileDialogProvider::TQtFileDialogProvider(QWidget* parent) : parent(parent) {}

std::optional<TFileDialogChoice> TQtFileDialogProvider::Open(const TFileDialogRequest& request)
{
    QFileDialog dialog(parent, request.Title, request.Folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog, request);
}

std::optional<TFileDialogChoice> TQtFileDialogProvider::Save(const TFileDialogRequest& request)
{
    QFileDialog dialog(parent, request.Title, request.Folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's option is the negative one: with ConfirmOverwrite false, an existing file is accepted
    // without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
    return Run(dialog, request);
}

} // namespace morvane
