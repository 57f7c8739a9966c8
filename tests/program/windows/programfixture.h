// The program as an operator starts it, on the real library and the simulated
// instruments (node 1 a 7331-1, node 2 a 7321-0, node 5 a 7311-1), with its
// settings file in a temporary folder of its own and the message, file and
// print dialogs scripted. Every case runs in a process of its own, so the
// library and its bus are fresh; the bus runs on its virtual clock.
#pragma once

#include "MorvaneAPI32.h"
#include "devicewindow/candvcchild.h"
#include "mainwindow/morvanemain.h"
#include "pcanbasic/simaccess.h"
#include "program/support/programfolderfixture.h"
#include "program/support/qtprinters.h"
#include "program/support/simulatednodes.h"
#include "program/windows/scripteddialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace morvane::test {

class ProgramFixture : public ProgramFolderFixture {
protected:
    static constexpr int32_t ShortWaitMs = 15;

    void SetUp() override
    {
        bus = PcanSimulatedBus();
        if (bus != nullptr) {
            bus->setRealTime(false);
        }
    }

    // Starts the program as a new run does: start-up, main window shown.
    TMorvaneMain& Start()
    {
        TProgramServices services;
        services.Messages = &dialogs;
        services.FileDialogs = &fileDialogs;
        services.PrintDialogs = &printDialogs;
        services.Printer = printer;
        mainWindow = std::make_unique<TMorvaneMain>(programPath, services);
        MorvaneSetCanBusReadTO(ShortWaitMs); // a node that is not there costs little time
        mainWindow->show();
        return *mainWindow;
    }

    template <typename T = QWidget>
    T* Find(const char* name) const
    {
        return mainWindow->findChild<T*>(QString::fromLatin1(name));
    }

    // A mistyped name ends the test at once instead of testing nothing.
    QAction* Item(const char* name) const
    {
        QAction* item = Find<QAction>(name);
        if (item == nullptr) {
            qFatal("The main window has no item %s", name);
        }
        return item;
    }
    QComboBox* DeviceBox() const { return Find<QComboBox>("ComboBoxCanDVC"); }
    QString StatusPanel(int panel) const
    {
        return Find<QLabel>(QStringLiteral("StatusPanel%1").arg(panel).toLatin1().constData())->text();
    }

    // A status panel wide enough for all of its text, which an empty one
    // has not.
    static bool ShowsItsTextWhole(const QLabel& panel)
    {
        return panel.text().isEmpty() || panel.width() >= panel.QLabel::sizeHint().width();
    }

    QMdiArea* Frame() const { return mainWindow->findChild<QMdiArea*>(); }

    // The operator picks entry index of the device box.
    void Choose(int index)
    {
        DeviceBox()->setCurrentIndex(index);
        emit DeviceBox()->activated(index);
    }

    // The device window of node, open (its first paint done) or nullptr.
    TCanDvcChild* WindowOf(int32_t node) const
    {
        for (QMdiSubWindow* child : Frame()->subWindowList()) {
            auto* window = qobject_cast<TCanDvcChild*>(child->widget());
            if (window != nullptr && window->Tag() == node && !child->isHidden()) {
                return window;
            }
        }
        return nullptr;
    }

    // Chooses the instrument in box entry index and waits until its window
    // has talked to the instrument after its first paint.
    TCanDvcChild& OpenWindow(int index, int32_t node)
    {
        Choose(index);
        TCanDvcChild* window = WindowOf(node);
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->windowTitle().startsWith(QLatin1Char('[')); }));
        return *window;
    }

    template <typename T = QWidget>
    static T* Part(const QWidget& window, const char* name)
    {
        return window.findChild<T*>(QString::fromLatin1(name));
    }

    void AdvanceSeconds(int seconds) { bus->advance(std::chrono::seconds(seconds)); }

    sim::VirtualBus* bus = nullptr;
    TScriptedFileDialogs fileDialogs;
    TScriptedPrintDialogs printDialogs;
    QPrinter* printer = nullptr; // the program's own unless a test gives one
    std::unique_ptr<TMorvaneMain> mainWindow;
};

} // namespace morvane::test
