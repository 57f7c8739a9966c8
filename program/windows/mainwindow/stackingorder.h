// The order in which the MDI children lie one above the other. The frame
// raises a window when it stops being the active one, as if the active
// window always lay on top. After Tile the active window lies lowest, so
// that every caption shows, and a click on another window would then raise
// two windows. This keeps the order the windows lay in when one last became
// active or they were arranged, and puts a window that stops being active
// back where it lay.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

namespace morvane {

class TStackingOrder : public QObject {
public:
    explicit TStackingOrder(QMdiArea& area);

    // A window just added to the area, after the area has connected to it.
    void Watch(QMdiSubWindow& child);
    // The windows lie as they should: after they have been arranged.
    void Remember();

private:
    void StateChanged(QMdiSubWindow& child, Qt::WindowStates before, Qt::WindowStates now);
    // Directly under the first window that lay above it and still lies in
    // the area; a window that lay on top stays on top.
    void PutBack(QMdiSubWindow& child) const;

    QMdiArea& area;
    // From the lowest to the one on top.
    QList<QPointer<QMdiSubWindow>> order;
};

} // namespace morvane
