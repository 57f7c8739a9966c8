#include "widgets/caption.h"

#include <QWidget>

namespace morvane {

namespace {

// Qt shows a doubled mark as one mark and leaves it in the title; the
// frame's maximised caption, built from the sub-window's title, does the same.
const QString ModifiedMark = QStringLiteral("[*]");
const QString ShownMark = QStringLiteral("[*][*]");

} // namespace

void SetCaption(QWidget& window, const QString& caption)
{
    window.setWindowTitle(QString(caption).replace(ModifiedMark, ShownMark));
}

QString Caption(const QWidget& window)
{
    QString title = window.windowTitle();
    return title.replace(ShownMark, ModifiedMark);
}

} // namespace morvane
