// Renders the program as an operator sees it after a few minutes of work, for
// the README: the main window on the simulated instruments, connected and
// scanned, with a window per instrument showing its spectrum.
//
//   screenshot <output.png> [de|en|fr]
//
// Runs headless (QT_QPA_PLATFORM=offscreen) with MORVANE_CAN=sim, on the
// simulated bus's virtual clock, so the picture is the same every time.
#include "MorvaneAPI32.h"
#include "candvcchild.h"
#include "morvanemain.h"
#include "simaccess.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolButton>

#include <chrono>
#include <cstdio>

namespace {

constexpr int MeasureSeconds = 300;
constexpr int ChildWidth = 635;
constexpr int ChildHeight = 585;
constexpr int ChildGap = 4;

QByteArray Settings(const QString& language)
{
    const int byte = language == QLatin1String("de") ? 0 : language == QLatin1String("fr") ? 2 : 1;
    return QStringLiteral("[System]\r\nLanguage=%1\r\n"
                          "[CANDevices]\r\nCAN01=Cs-137 Lab A\r\nCAN02=Co-60 Shield\r\nCAN05=Am-241 Probe\r\n")
        .arg(byte)
        .toUtf8();
}

// Smaller pictures until the tallest bar fits, as an operator would click.
void FitScale(const morvane::TCanDvcChild& window)
{
    const int peak = window.findChild<QLineEdit*>(QStringLiteral("ValEd"))->text().toInt();
    auto* smaller = window.findChild<QToolButton*>(QStringLiteral("ToolBScaleDown"));
    for (int step = 0; step < 20 && peak * window.DisplayParams.YFactor > 400; ++step) {
        smaller->click();
    }
}

void Settle()
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot <output.png> [de|en|fr]\n");
        return 2;
    }
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en");
    QTemporaryDir folder;
    const QString programPath = folder.filePath(QStringLiteral("morvane73"));
    QFile ini(programPath + QStringLiteral(".INI"));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(Settings(language)) < 0) {
        return 1;
    }
    ini.close();
    morvane::sim::VirtualBus* bus = PcanSimulatedBus();
    if (bus == nullptr) {
        std::fprintf(stderr, "screenshot: run it with MORVANE_CAN=sim\n");
        return 1;
    }
    bus->setRealTime(false);

    morvane::TMorvaneMain mainWindow(programPath);
    mainWindow.show();
    mainWindow.ScanNet();
    auto* devices = mainWindow.findChild<QComboBox*>(QStringLiteral("ComboBoxCanDVC"));
    for (const int node : {1, 2, 5}) {
        MorvaneDeviceStart(node);
    }
    bus->advance(std::chrono::seconds(MeasureSeconds));
    for (int i = 1; i < devices->count(); ++i) {
        emit devices->activated(i);
        Settle();
    }
    for (auto* window : mainWindow.findChildren<morvane::TCanDvcChild*>()) {
        window->findChild<QToolButton*>(QStringLiteral("ToolBRecall"))->click();
        FitScale(*window);
    }
    mainWindow.resize(3 * (ChildWidth + ChildGap) + 20, ChildHeight + 140);
    int left = 0;
    for (QMdiSubWindow* child : mainWindow.findChild<QMdiArea*>()->subWindowList()) {
        child->move(left, 0);
        left += ChildWidth + ChildGap;
    }
    Settle();
    return mainWindow.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
