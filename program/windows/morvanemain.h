// The program's main window: the MDI frame with its menus, tool bar, device
// box and status bar, in which the device, spectrum-file and text windows live.
#pragma once

#include "programcontext.h"
#include "programservices.h"

#include <QMainWindow>
#include <QString>

#include <memory>

namespace morvane {

inline const QString ApplicationTitle = QStringLiteral("VARNOK MORVANE CONTROL Series 73xx");
inline const QString ProgramVersion = QStringLiteral("2.0.1.004");

class TMorvaneMain : public QMainWindow {
    Q_OBJECT

public:
    // programPath: the program's executable file, which names the settings file.
    explicit TMorvaneMain(const QString& programPath, const TProgramServices& services = {});

    TProgramContext& Context() { return context; }

private:
    std::unique_ptr<TMessageDialogService> ownMessages;
    TProgramContext context;
};

} // namespace morvane
