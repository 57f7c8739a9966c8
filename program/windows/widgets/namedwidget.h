// Every widget of a window carries its component name as its object name,
// by which the tests find it.
#pragma once

#include <QAction>
#include <QLatin1StringView>
#include <QMenu>

#include <utility>

namespace morvane {

template <typename T, typename... TArgs>
T* NewNamed(const char* name, TArgs&&... args)
{
    auto* widget = new T(std::forward<TArgs>(args)...);
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

// A menu item, captioned later by the language routines.
inline QAction* AddNamedItem(QMenu& menu, const char* name)
{
    QAction* item = menu.addAction(QString());
    item->setObjectName(QLatin1StringView(name));
    return item;
}

} // namespace morvane
