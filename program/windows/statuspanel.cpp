/*
 * Builds a label from its spec and adds it to the bar, which becomes its parent and frees it; the
 * pointer returned serves to set the text later.
 */
#include "statuspanel.h"

#include <QLabel>
#include <QStatusBar>

namespace morvane {

QLabel* AddStatusPanel(QStatusBar& bar, const QString& name, const TStatusPanelSpec& spec, int stretch)
{
    auto* panel = new QLabel;
    panel->setObjectName(name);
    panel->setMinimumWidth(spec.Width);
    panel->setFrameStyle(spec.Separator ? QFrame::Panel | QFrame::Raised : QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(spec.Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    bar.addWidget(panel, stretch);
    return panel;
}

} // namespace morvane
