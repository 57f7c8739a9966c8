// Window captions that show their text as it is. Qt takes "[*]" in a window
// title for the place of its modified mark and shows nothing there; the
// captions of the device, file and text windows hold names and file names
// that the operator chose, so they are set and read through here.
#pragma once

#include <QString>

class QWidget;

namespace morvane {

void SetCaption(QWidget& window, const QString& caption);

// The caption as it was given to SetCaption.
QString Caption(const QWidget& window);

} // namespace morvane
