/*
 * Splits a hint once and sets both parts on a widget or an action, replacing the tips it had.
 */
#include "widgets/hint.h"

#include <QAction>
#include <QWidget>

namespace morvane {

THintParts SplitHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        return {QString(), hint};
    }
    // Only the first bar divides: "Open|Read a|b" gives "Open" and "Read a|b".
    return {hint.left(bar), hint.mid(bar + 1)};
}

void SetHint(QWidget& widget, const QString& hint)
{
    const THintParts parts = SplitHint(hint);
    widget.setToolTip(parts.ToolTip);
    widget.setStatusTip(parts.StatusTip);
}

void SetHint(QAction& action, const QString& hint)
{
    const THintParts parts = SplitHint(hint);
    action.setToolTip(parts.ToolTip);
    action.setStatusTip(parts.StatusTip);
}

} // namespace morvane
