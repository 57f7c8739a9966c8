// A picture on screen: shows an image that its owner draws, at its own size,
// and reports the mouse with its buttons and modifier keys. Nothing else.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace morvane {

class TImageBox : public QWidget {
    Q_OBJECT

public:
    explicit TImageBox(QWidget* parent = nullptr);

    // The image to show; the owner keeps it alive and calls update() after
    // drawing on it. The box takes the image's size.
    void SetPicture(const QImage* picture);

signals:
    void MouseDown(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void MouseMove(QPoint position, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void MouseUp(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // After every paint, so that the owner can do what waits for its first one.
    void Painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage* picture = nullptr;
};

} // namespace morvane
