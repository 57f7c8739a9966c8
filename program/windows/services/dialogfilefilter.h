// Which files the open dialog lists: the folders, and the files whose names
// match the selected filter's patterns in any letter case. The dialog's own
// model lists every file, so that a name of another kind can still be typed
// and opened: the filter decides how a file is read, not its extension.
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QString>

namespace morvane {

class TDialogFileFilter : public QSortFilterProxyModel {
public:
    explicit TDialogFileFilter(QObject* parent = nullptr);

    // Lists the files of a filter entry ("name|pattern|").
    void Select(const QString& entry);

    // The folder's own order (folders first), whichever column it goes by.
    void sort(int column, Qt::SortOrder order) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QList<QRegularExpression> patterns;
};

} // namespace morvane
