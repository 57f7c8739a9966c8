#include "services/qtfiledialogprovider.h"

#include "mainwindow/filedialogfilters.h"
#include "services/dialogfilefilter.h"
#include "services/openfiledialog.h"

#include <QComboBox>
#include <QFileDialog>

#include <functional>

namespace morvane {

namespace {

// The index, from 1, of the filter the operator has selected.
int32_t SelectedFilter(const QFileDialog& dialog, const TFileDialogRequest& request)
{
    return FilterIndexOf(request.Filters, dialog.selectedNameFilter());
}

// Runs whenever the operator selects another filter, and once for the
// filter selected at the start.
void OnFilterSelected(QFileDialog& dialog, const TFileDialogRequest& request,
                      const std::function<void(int32_t)>& selected)
{
    const auto follow = [&dialog, request, selected] { selected(SelectedFilter(dialog, request)); };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    follow();
}

// The suffix follows the filter, as long as the filter names one extension.
void FollowFilterExtension(QFileDialog& dialog, const TFileDialogRequest& request)
{
    OnFilterSelected(dialog, request, [&dialog, request](int32_t index) {
        const QString extension = FilterExtension(request.Filters.value(index - 1));
        dialog.setDefaultSuffix(extension.isEmpty() ? request.DefaultExtension : extension);
    });
}

// The dialog lists every file, and shows those of the selected filter.
void ListByFilter(QFileDialog& dialog, const TFileDialogRequest& request)
{
    auto* shown = new TDialogFileFilter(&dialog);
    dialog.setProxyModel(shown);
    OnFilterSelected(dialog, request,
                     [shown, request](int32_t index) { shown->Select(request.Filters.value(index - 1)); });
}

// Qt shows a filter's name with its blanks simplified; its list of filters,
// where the dialog has one, shows the captions as they are written.
void ShowCaptions(QFileDialog& dialog, const QStringList& entries)
{
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (types == nullptr || types->count() != entries.size()) {
        return;
    }
    for (int i = 0; i < types->count(); ++i) {
        types->setItemText(i, FilterCaption(entries[i]));
    }
}

std::optional<TFileDialogChoice> Run(QFileDialog& dialog, const TFileDialogRequest& request)
{
    const bool opening = dialog.acceptMode() == QFileDialog::AcceptOpen;
    QStringList qtFilters;
    for (const QString& entry : request.Filters) {
        qtFilters.append(opening ? QtNameFilterOfAll(entry) : QtNameFilter(entry));
    }
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(qtFilters);
    dialog.selectNameFilter(qtFilters.value(request.FilterIndex - 1));
    ShowCaptions(dialog, request.Filters);
    if (opening) {
        ListByFilter(dialog, request);
    } else {
        FollowFilterExtension(dialog, request);
    }
    if (!request.FileName.isEmpty()) {
        dialog.selectFile(request.FileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return TFileDialogChoice{dialog.selectedFiles().constFirst(), SelectedFilter(dialog, request)};
}

} // namespace

TQtFileDialogProvider::TQtFileDialogProvider(QWidget* parent) : parent(parent)
{
}

std::optional<TFileDialogChoice> TQtFileDialogProvider::Open(const TFileDialogRequest& request)
{
    TOpenFileDialog dialog(parent, request.Title, request.Folder);
    return Run(dialog, request);
}

std::optional<TFileDialogChoice> TQtFileDialogProvider::Save(const TFileDialogRequest& request)
{
    QFileDialog dialog(parent, request.Title, request.Folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
    return Run(dialog, request);
}

} // namespace morvane
