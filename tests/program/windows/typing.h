// An operator at the keyboard: the window active, the focus in a field, the
// field's text typed anew, then the focus taken elsewhere.
#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace morvane::test {

// True once the window is shown and active, so that the focus moves within
// it as it does for an operator.
inline bool ShowActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Replaces the field's whole text by typed, key by key; the focus stays.
inline void TypeInto(QAbstractSpinBox& field, const QString& typed)
{
    field.setFocus();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, typed);
}

// Types after what the field shows, as after a click at its end.
inline void TypeAfter(QAbstractSpinBox& field, const QString& typed)
{
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_End);
    QTest::keyClicks(&field, typed);
}

} // namespace morvane::test
