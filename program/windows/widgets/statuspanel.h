// The panels of a window's status bar: labels at least their given widths,
// wider when their texts need it, sunken, or raised as separators between
// panels. A panel that cuts its text keeps its width and shows a text too
// wide for it cut at one end.
#pragma once

#include <QLabel>
#include <QString>

#include <cstddef>
#include <span>

class QStatusBar;

namespace morvane {

struct TStatusPanelSpec {
    int Width;
    bool Centred;
    bool Separator;
    // Where a text too wide for the panel is cut; Qt::ElideNone: nowhere,
    // the panel grows instead.
    Qt::TextElideMode Cut = Qt::ElideNone;
};

class TStatusPanel : public QLabel {
public:
    explicit TStatusPanel(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize Fitted(QSize textSize) const;

    int width;
};

// One panel for each spec, named prefix and its index, side by side across
// bar without gaps; the panel at stretch takes the room the others leave.
// The panels keep their widths: a window too narrow for them all cuts the
// last ones off at its edge instead of squeezing every text. A size grip of
// the bar moves into the last panel's bottom right corner, where a desktop
// status bar draws it, so that it takes no room from the panels.
void AddStatusPanelRow(QStatusBar& bar, const QString& prefix, std::span<const TStatusPanelSpec> specs, size_t stretch,
                       std::span<QLabel*> panels);

} // namespace morvane
