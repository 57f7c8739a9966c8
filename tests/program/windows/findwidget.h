// A window's widget by its component name. A widget that is missing fails
// the test (gtest reports the exception) instead of crashing it.
#pragma once

#include <QLatin1StringView>
#include <QObject>

#include <stdexcept>
#include <string>

namespace morvane::test {

template <typename T>
T& Find(const QObject& window, const char* name)
{
    T* widget = window.findChild<T*>(QLatin1StringView(name));
    if (widget == nullptr) {
        throw std::runtime_error(std::string("no widget ") + name);
    }
    return *widget;
}

} // namespace morvane::test
