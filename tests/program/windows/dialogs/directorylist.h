// The directory picker's list as an operator uses it. The list fills from the
// file system in the background, so each step waits until the entry is there.
#pragma once

#include <QAbstractItemModel>
#include <QListView>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace morvane::test {

// The entry named name of the folder the list shows; invalid until it is listed.
inline QModelIndex EntryOf(const QListView& list, const QString& name)
{
    const QAbstractItemModel& model = *list.model();
    for (int row = 0; row < model.rowCount(list.rootIndex()); ++row) {
        const QModelIndex entry = model.index(row, 0, list.rootIndex());
        if (entry.data().toString() == name) {
            return entry;
        }
    }
    return {};
}

// The entry once the list shows it on screen.
inline QModelIndex ShownEntry(QListView& list, const QString& name)
{
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QModelIndex entry = EntryOf(list, name);
        return entry.isValid() && list.visualRect(entry).isValid();
    })) << name.toStdString();
    return EntryOf(list, name);
}

inline void DoubleClickEntry(QListView& list, const QString& name)
{
    const QModelIndex entry = ShownEntry(list, name);
    // A double click as the window system delivers it: a click, then the
    // second press as a double click.
    const QPoint at = list.visualRect(entry).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

inline void PressEnterOnEntry(QListView& list, const QString& name)
{
    list.setCurrentIndex(ShownEntry(list, name));
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Return);
}

} // namespace morvane::test
