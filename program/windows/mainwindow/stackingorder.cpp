/*
 * Each watched window's state change leads to one of two steps: activation takes a new snapshot of
 * the area's order, deactivation moves the window back by the latest snapshot.
 */
#include "mainwindow/stackingorder.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace morvane {

TStackingOrder::TStackingOrder(QMdiArea& area) : QObject(&area), area(area)
{
}

// The connection ends with either object, so the captured references stay valid while it can fire.
void TStackingOrder::Watch(QMdiSubWindow& child)
{
    connect(&child, &QMdiSubWindow::windowStateChanged, this,
            [this, &child](Qt::WindowStates before, Qt::WindowStates now) { StateChanged(child, before, now); });
}

void TStackingOrder::Remember()
{
    order.clear();
    for (QMdiSubWindow* child : area.subWindowList(QMdiArea::StackingOrder)) {
        order.append(child);
    }
}

// The frame has handled the change already: a window that became active lies
// on top, one that stopped being active has been raised.
void TStackingOrder::StateChanged(QMdiSubWindow& child, Qt::WindowStates before, Qt::WindowStates now)
{
    if (!before.testFlag(Qt::WindowActive) && now.testFlag(Qt::WindowActive)) {
        Remember();
    } else if (before.testFlag(Qt::WindowActive) && !now.testFlag(Qt::WindowActive) &&
               !(now & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        // Not reached for a minimized or maximized window, which stays where the frame put it.
        PutBack(child);
    }
}

void TStackingOrder::PutBack(QMdiSubWindow& child) const
{
    const QList<QMdiSubWindow*> inArea = area.subWindowList();
    // A window missing from the snapshot gives index -1, so above starts at 0 and the loop ends at
    // once. With A, B, C from the bottom and A as child, B is tried first, then C.
    for (qsizetype above = order.indexOf(&child) + 1; above > 0 && above < order.size(); ++above) {
        QMdiSubWindow* window = order[above];
        if (window != nullptr && !window->isHidden() && inArea.contains(window)) {
            child.stackUnder(window);
            return;
        }
    }
}

} // namespace morvane
