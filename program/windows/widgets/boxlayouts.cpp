/*
 * Row, Column and ButtonColumn share one template that appends the widgets in list order.
 */
#include "widgets/boxlayouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace morvane {

namespace {

template <typename TLayout>
TLayout* Filled(std::initializer_list<QWidget*> widgets)
{
    // The layout starts without a parent, so the caller has to set it on a widget or nest it in
    // another layout.
    auto* layout = new TLayout;
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    return layout;
}

} // namespace

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets)
{
    return Filled<QHBoxLayout>(widgets);
}

QVBoxLayout* Column(std::initializer_list<QWidget*> widgets)
{
    return Filled<QVBoxLayout>(widgets);
}

QVBoxLayout* ButtonColumn(std::initializer_list<QWidget*> buttons)
{
    QVBoxLayout* column = Column(buttons);
    column->addStretch();
    return column;
}

} // namespace morvane
