/*
 * Makes a named push button without the auto-default that buttons in a QDialog start with.
 */
#include "widgets/dialogbutton.h"

#include "widgets/namedwidget.h"

#include <QPushButton>

namespace morvane {

QPushButton* NewDialogButton(const char* name)
{
    auto* button = NewNamed<QPushButton>(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace morvane
