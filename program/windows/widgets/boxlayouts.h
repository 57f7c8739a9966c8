// Box layouts filled with widgets in order, for the dialogs' forms.
#pragma once

#include <initializer_list>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace morvane {

// Left to right.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets);

// Top down.
QVBoxLayout* Column(std::initializer_list<QWidget*> widgets);

// A dialog's buttons top down at its right side, the free space below them.
QVBoxLayout* ButtonColumn(std::initializer_list<QWidget*> buttons);

} // namespace morvane
