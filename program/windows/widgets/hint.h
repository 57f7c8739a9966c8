// Hints in the "tooltip|status" form of the window texts: the part before the
// bar is the tooltip, the part after it goes to the main window's hint line.
// A hint without a bar (the menu hints) goes to the hint line whole.
#pragma once

#include <QString>

class QAction;
class QWidget;

namespace morvane {

struct THintParts {
    QString ToolTip;
    QString StatusTip;
};

THintParts SplitHint(const QString& hint);

void SetHint(QWidget& widget, const QString& hint);
void SetHint(QAction& action, const QString& hint);

} // namespace morvane
