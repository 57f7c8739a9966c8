// Every widget of a window carries its component name as its object name,
// by which the tests find it.
#pragma once

#include <QLatin1StringView>

#include <utility>

namespace morvane {

template <typename T, typename... TArgs>
T* NewNamed(const char* name, TArgs&&... args)
{
    auto* widget = new T(std::forward<TArgs>(args)...);
    widget->setObjectName(QLatin1StringView(name));
    return widget;
}

} // namespace morvane
