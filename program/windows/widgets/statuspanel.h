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

// A panel named name, for a status bar or a row of panels.
QLabel* NewStatusPanel(const QString& name, const TStatusPanelSpec& spec);

// The same panel added to bar, taking stretch of the bar's spare room.
QLabel* AddStatusPanel(QStatusBar& bar, const QString& name, const TStatusPanelSpec& spec, int stretch);

} // namespace morvane
