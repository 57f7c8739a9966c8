#include "widgets/statuspanel.h"

#include <QLabel>
#include <QStatusBar>

namespace morvane {

QLabel* NewStatusPanel(const QString& name, const TStatusPanelSpec& spec)
{
    auto* panel = new QLabel;
    panel->setObjectName(name);
    panel->setMinimumWidth(spec.Width);
    panel->setFrameStyle(spec.Separator ? QFrame::Panel | QFrame::Raised : QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(spec.Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return panel;
}

QLabel* AddStatusPanel(QStatusBar& bar, const QString& name, const TStatusPanelSpec& spec, int stretch)
{
    QLabel* panel = NewStatusPanel(name, spec);
    bar.addWidget(panel, stretch);
    return panel;
}

} // namespace morvane
