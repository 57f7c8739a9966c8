/*
 * Narrows a file system model to its folders and the files matching the selected entry. Select
 * turns the entry's patterns into expressions and has the rows tested again; until it is first
 * called, no file passes, only folders.
 */
#include "services/dialogfilefilter.h"

#include "mainwindow/filedialogfilters.h"

#include <QFileSystemModel>

#include <algorithm>

namespace morvane {

TDialogFileFilter::TDialogFileFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
}

void TDialogFileFilter::Select(const QString& entry)
{
    patterns.clear();
    for (const QString& pattern : FilterPatterns(entry)) {
        // The expression is anchored to the whole name: "*.txt" takes "A.TXT" but not "a.txt.bak".
        patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                           QRegularExpression::CaseInsensitiveOption));
    }
    invalidateFilter();
}

void TDialogFileFilter::sort(int column, Qt::SortOrder order)
{
    // The source model sorts itself and this proxy keeps its row order.
    if (sourceModel() != nullptr) {
        sourceModel()->sort(column, order);
    }
}

bool TDialogFileFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Over another kind of model nothing is filtered out.
    if (files == nullptr) {
        return true;
    }
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    if (files->isDir(index)) {
        return true;
    }
    const QString name = files->fileName(index);
    return std::any_of(patterns.begin(), patterns.end(),
                       [&name](const QRegularExpression& pattern) { return pattern.match(name).hasMatch(); });
}

} // namespace morvane
