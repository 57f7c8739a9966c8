// A panel of a window's status bar: a label with its minimum width, sunken,
// or raised as a separator between panels.
#pragma once

#include <QString>

class QLabel;
class QStatusBar;

namespace morvane {

struct TStatusPanelSpec {
    int Width;
    bool Centred;
    bool Separator;
};

// The panel is named name and takes stretch of the bar's spare room.
QLabel* AddStatusPanel(QStatusBar& bar, const QString& name, const TStatusPanelSpec& spec, int stretch);

} // namespace morvane
