#include "widgets/elidedlabel.h"

#include <QFontMetrics>

#include <algorithm>

namespace morvane {

TElidedLabel::TElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode(mode)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetFullText(const QString& text)
{
    fullText = text;
    Elide();
}

void TElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Elide();
}

void TElidedLabel::Elide()
{
    setText(fontMetrics().elidedText(fullText, mode, TextRoom()));
}

// A label keeps its margin on every side; a framed one without an indent of
// its own keeps half an x from the edge its text is aligned to.
int TElidedLabel::TextRoom() const
{
    int indent = this->indent();
    if (indent < 0 && frameWidth() > 0) {
        indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    }
    const int sides = (alignment() & Qt::AlignLeft ? 1 : 0) + (alignment() & Qt::AlignRight ? 1 : 0);
    return contentsRect().width() - 2 * margin() - sides * std::max(indent, 0);
}

} // namespace morvane
