// A label that shows its text cut to fit its width, "…" where the text is
// cut: in the middle for a path, at the end for a line of words. It takes no
// width of its own from the text.
#pragma once

#include <QLabel>
#include <QString>

namespace morvane {

class TElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit TElidedLabel(Qt::TextElideMode mode = Qt::ElideMiddle, QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    const QString& FullText() const { return fullText; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();
    // The width the label draws its text in.
    int TextRoom() const;

    Qt::TextElideMode mode;
    QString fullText;
};

} // namespace morvane
