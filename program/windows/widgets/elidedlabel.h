// A label that shows a path shortened in the middle to fit its width, and
// takes no width of its own from the text.
#pragma once

#include <QLabel>
#include <QString>

namespace morvane {

class TElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit TElidedLabel(QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    const QString& FullText() const { return fullText; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();

    QString fullText;
};

} // namespace morvane
