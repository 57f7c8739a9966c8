// The push buttons of the dialogs. None of them is pressed by Enter: Enter in
// a field or list does that field's or list's work and never closes a dialog.
#pragma once

class QPushButton;

namespace morvane {

QPushButton* NewDialogButton(const char* name);

} // namespace morvane
