// Renders the program as an operator sees it after a few minutes of work, for
// the README: the main window on the simulated instruments, connected and
// scanned, with a window per instrument showing its spectrum
// (<folder>/morvane73-<language>.png); and the Cs-137 instrument's window with
// its photopeak marked as the region of interest and its axis calibrated in
// keV (<folder>/devicewindow-<language>.png).
//
//   screenshot <folder> [de|en|fr]
//
// Runs headless (QT_QPA_PLATFORM=offscreen) with MORVANE_CAN=sim, on the
// simulated bus's virtual clock, so the picture is the same every time.
#include "MorvaneAPI32.h"
#include "devicewindow/candvcchild.h"
#include "devicewindow/devicecalibration.h"
#include "mainwindow/morvanemain.h"
#include "pcanbasic/simaccess.h"
#include "widgets/imagebox.h"

#include <QAction>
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
constexpr int32_t CalibratedNode = 1; // Cs-137
constexpr int WideChildWidth = 820;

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

// A left click on display point with the modifier keys, as the mouse gives it.
void ClickPoint(morvane::TCanDvcChild& window, int point, Qt::KeyboardModifiers modifiers)
{
    auto* box = window.findChild<morvane::TImageBox*>(QStringLiteral("MorvaneBox"));
    const QPoint at(window.DisplayParams.OriginX + point, 200);
    emit box->MouseDown(at, Qt::LeftButton, modifiers);
    emit box->MouseUp(at, Qt::LeftButton, modifiers);
}

template <typename T>
T* Part(const QObject& parent, const char* name)
{
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// Two points of the spectrum paired with their energies: the Cs-137 line at
// 662 keV and a tenth of it, where the axis runs through zero.
void Calibrate(morvane::TMorvaneMain& mainWindow, morvane::TCanDvcChild& window, int peakPoint)
{
    Part<QToolButton>(window, "ToolBCal")->click();
    Part<QToolButton>(window, "ToolBDraw")->click();
    ClickPoint(window, peakPoint / 10, Qt::ControlModifier);
    ClickPoint(window, peakPoint, Qt::AltModifier);
    auto* panel = mainWindow.findChild<morvane::TDeviceCalibration*>();
    Part<QLineEdit>(*panel, "Engy1Ed")->setText(QStringLiteral("66"));
    Part<QLineEdit>(*panel, "Engy2Ed")->setText(QStringLiteral("662"));
    Part<QToolButton>(*panel, "SpdBtnAdjust")->click();
}

bool SaveCalibratedWindow(morvane::TMorvaneMain& mainWindow, const QString& fileName)
{
    morvane::TCanDvcChild* window = nullptr;
    for (auto* candidate : mainWindow.findChildren<morvane::TCanDvcChild*>()) {
        if (candidate->Tag() == CalibratedNode) {
            window = candidate;
        }
    }
    auto* child = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    mainWindow.findChild<QMdiArea*>()->setActiveSubWindow(child);
    child->resize(WideChildWidth, ChildHeight); // wide enough for the region's fields
    const int peakPoint = Part<QLineEdit>(*window, "ChanEd")->text().toInt();
    Calibrate(mainWindow, *window, peakPoint);
    Part<QAction>(*window, "MenuRoiDisplay")->trigger();
    ClickPoint(*window, peakPoint - 20, Qt::ControlModifier);
    ClickPoint(*window, peakPoint + 20, Qt::AltModifier);
    ClickPoint(*window, peakPoint, Qt::NoModifier);
    Settle();
    return child->grab().save(fileName);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot <folder> [de|en|fr]\n");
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
    const QString pictures = QString::fromLocal8Bit(argv[1]);
    const bool saved = mainWindow.grab().save(QStringLiteral("%1/morvane73-%2.png").arg(pictures, language));
    return saved && SaveCalibratedWindow(mainWindow, QStringLiteral("%1/devicewindow-%2.png").arg(pictures, language))
               ? 0
               : 1;
}
