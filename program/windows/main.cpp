// The program's entry: the application title, the main window, the event loop.
#include "mainwindow/morvanemain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(morvane::ApplicationTitle);
    morvane::TMorvaneMain mainWindow(QApplication::applicationFilePath());
    mainWindow.show();
    return QApplication::exec();
}
