// Code under test shows its dialogs with exec() and waits for the operator;
// a test says beforehand what the operator does once the dialog is up.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace morvane::test {

// Runs act on the next modal widget of type T as soon as it is the active
// modal widget, once. The watch ends with its first match.
template <typename T>
void WhenModal(std::function<void(T&)> act)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal == nullptr) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        act(*modal);
    });
    poll->start(0);
}

} // namespace morvane::test
