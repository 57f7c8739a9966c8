#include "widgets/statuspanel.h"

#include "widgets/elidedlabel.h"

#include <QHBoxLayout>
#include <QSizeGrip>
#include <QStatusBar>

#include <algorithm>

namespace morvane {

namespace {

// Lays the panels out at least as wide as they need, past the right edge of
// the row when it is too narrow for them, where the row cuts them off.
class TStatusPanelLayout : public QHBoxLayout {
public:
    using QHBoxLayout::QHBoxLayout;

    void setGeometry(const QRect& rect) override
    {
        QRect wide = rect;
        wide.setWidth(std::max(rect.width(), minimumSize().width()));
        QHBoxLayout::setGeometry(wide);
    }
};

QLabel* NewPanelLabel(const TStatusPanelSpec& spec)
{
    if (spec.Cut == Qt::ElideNone) {
        return new TStatusPanel(spec.Width);
    }
    auto* label = new TElidedLabel(spec.Cut);
    label->setMinimumWidth(spec.Width);
    return label;
}

QLabel* NewStatusPanel(const QString& name, const TStatusPanelSpec& spec)
{
    QLabel* panel = NewPanelLabel(spec);
    panel->setObjectName(name);
    panel->setFrameStyle(spec.Separator ? QFrame::Panel | QFrame::Raised : QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(spec.Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return panel;
}

void MoveSizeGrip(QStatusBar& bar, QLabel& panel)
{
    if (!bar.isSizeGripEnabled()) {
        return;
    }
    bar.setSizeGripEnabled(false);
    auto* corner = new QHBoxLayout(&panel);
    corner->setContentsMargins(0, 0, 0, 0);
    corner->addWidget(new QSizeGrip(&panel), 0, Qt::AlignRight | Qt::AlignBottom);
}

} // namespace

TStatusPanel::TStatusPanel(int width) : width(width)
{
}

QSize TStatusPanel::sizeHint() const
{
    return Fitted(QLabel::sizeHint());
}

QSize TStatusPanel::minimumSizeHint() const
{
    return Fitted(QLabel::minimumSizeHint());
}

// A text is never cut for want of room; a panel without one keeps its width.
QSize TStatusPanel::Fitted(QSize textSize) const
{
    return {text().isEmpty() ? width : std::max(width, textSize.width()), textSize.height()};
}

void AddStatusPanelRow(QStatusBar& bar, const QString& prefix, std::span<const TStatusPanelSpec> specs, size_t stretch,
                       std::span<QLabel*> panels)
{
    auto* row = new QWidget;
    auto* layout = new TStatusPanelLayout(row);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    int keptWidth = 0;
    for (size_t i = 0; i < specs.size(); ++i) {
        panels[i] = NewStatusPanel(prefix + QString::number(i), specs[i]);
        layout->addWidget(panels[i], i == stretch ? 1 : 0);
        keptWidth += i == stretch ? 0 : specs[i].Width;
    }
    // The window keeps room for the panels at their widths, all but the one
    // that takes the spare room.
    row->setMinimumWidth(keptWidth);
    MoveSizeGrip(bar, *panels.back());
    bar.addWidget(row, 1);
}

} // namespace morvane
