/*
 * Paints straight from the owner's image through a borrowed pointer and passes mouse events on as
 * signals in the box's own coordinates.
 */
#include "widgets/imagebox.h"

#include <QMouseEvent>
#include <QPainter>

namespace morvane {

TImageBox::TImageBox(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background, so the picture has to cover the whole box.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImageBox::SetPicture(const QImage* newPicture)
{
    picture = newPicture;
    setFixedSize(picture != nullptr ? picture->size() : QSize(0, 0));
    update();
}

void TImageBox::paintEvent(QPaintEvent* event)
{
    if (picture != nullptr) {
        QPainter painter(this);
        // Box and image coordinates match, so one rectangle serves as target and source.
        painter.drawImage(event->rect(), *picture, event->rect());
    }
    // Emitted without a picture too, and after the painter has ended.
    emit Painted();
}

void TImageBox::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(event->position().toPoint(), event->button(), event->modifiers());
}

void TImageBox::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(event->position().toPoint(), event->buttons(), event->modifiers());
}

void TImageBox::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(event->position().toPoint(), event->button(), event->modifiers());
}

} // namespace morvane
