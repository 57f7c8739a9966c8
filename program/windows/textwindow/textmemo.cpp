#include "textwindow/textmemo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace morvane {

namespace {

// As a plain text editor shows text: a margin of 4 pixels around it, a tab
// stop every 80 pixels.
constexpr int TextMargin = 4;
constexpr qreal TabStopDistance = 80;
constexpr int HorizontalStep = 20;

} // namespace

TTextMemo::TTextMemo(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(HorizontalStep);
}

void TTextMemo::SetLines(TTextLines shown)
{
    lines = std::move(shown);
    anchor = cursor = {};
    Forget();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

QString TTextMemo::SelectedText() const
{
    const auto [from, to] = std::minmax(anchor, cursor);
    QString text;
    for (qsizetype i = from.Line; i <= to.Line && i < lines.Count(); ++i) {
        const auto [start, end] = SelectedColumns(i);
        text += lines.Line(i).sliced(start, end - start);
        if (i < to.Line) {
            text += QLatin1Char('\n');
        }
    }
    return text;
}

void TTextMemo::SelectAll()
{
    anchor = {};
    cursor = lines.Count() > 0 ? TPosition{lines.Count() - 1, lines.Line(lines.Count() - 1).size()} : TPosition{};
    viewport()->update();
}

void TTextMemo::Copy() const
{
    if (anchor != cursor) {
        QGuiApplication::clipboard()->setText(SelectedText());
    }
}

int TTextMemo::LineHeight() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

int TTextMemo::WholeLinesInSight() const
{
    return std::max(1, (viewport()->height() - TextMargin) / LineHeight());
}

void TTextMemo::UpdateScrollBars()
{
    const int inSight = WholeLinesInSight();
    const auto count = static_cast<int>(std::min<qsizetype>(lines.Count(), std::numeric_limits<int>::max()));
    verticalScrollBar()->setRange(0, std::max(0, count - inSight));
    verticalScrollBar()->setPageStep(inSight);
    horizontalScrollBar()->setRange(0, std::max(0, widest + 2 * TextMargin - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

// The lines are laid out and measured again, as after a change of font.
void TTextMemo::Forget()
{
    laidOut.clear();
    widest = 0;
    UpdateScrollBars();
}

const QTextLayout& TTextMemo::LaidOut(qsizetype line)
{
    std::unique_ptr<QTextLayout>& layout = laidOut[line];
    if (!layout) {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabStopDistance(TabStopDistance);
        layout = std::make_unique<QTextLayout>(lines.Line(line).toString(), font());
        layout->setTextOption(option);
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
    }
    return *layout;
}

void TTextMemo::KeepOnly(qsizetype first, qsizetype last)
{
    std::erase_if(laidOut, [first, last](const auto& entry) { return entry.first < first || entry.first >= last; });
}

std::pair<qsizetype, qsizetype> TTextMemo::SelectedColumns(qsizetype line) const
{
    const auto [from, to] = std::minmax(anchor, cursor);
    return {line == from.Line ? from.Column : 0, line == to.Line ? to.Column : lines.Line(line).size()};
}

QList<QTextLayout::FormatRange> TTextMemo::SelectionIn(qsizetype line) const
{
    const auto [from, to] = std::minmax(anchor, cursor);
    if (from == to || line < from.Line || line > to.Line) {
        return {};
    }
    const auto [start, end] = SelectedColumns(line);
    QTextLayout::FormatRange range;
    range.start = static_cast<int>(start);
    range.length = static_cast<int>(end - start);
    range.format.setBackground(palette().highlight());
    range.format.setForeground(palette().highlightedText());
    return {range};
}

TTextMemo::TPosition TTextMemo::PositionAt(QPoint point)
{
    if (lines.Count() == 0) {
        return {};
    }
    const auto row = static_cast<qsizetype>(std::floor((point.y() - TextMargin) / double(LineHeight())));
    const qsizetype line = std::clamp<qsizetype>(verticalScrollBar()->value() + row, 0, lines.Count() - 1);
    const int x = point.x() - TextMargin + horizontalScrollBar()->value();
    return {line, std::clamp<qsizetype>(LaidOut(line).lineAt(0).xToCursor(x), 0, lines.Line(line).size())};
}

// Lines are measured as they come into sight, so that the horizontal scroll
// bar reaches the widest line seen.
void TTextMemo::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int height = LineHeight();
    const qsizetype first = verticalScrollBar()->value();
    const qsizetype last = std::min(lines.Count(), first + viewport()->height() / height + 1);
    const int left = TextMargin - horizontalScrollBar()->value();
    KeepOnly(first, last);
    int seen = widest;
    for (qsizetype i = first; i < last; ++i) {
        const QTextLayout& layout = LaidOut(i);
        seen = std::max(seen, static_cast<int>(std::ceil(layout.lineAt(0).naturalTextWidth())));
        layout.draw(&painter, QPointF(left, TextMargin + (i - first) * height), SelectionIn(i));
    }
    if (seen > widest) {
        widest = seen;
        UpdateScrollBars();
    }
}

void TTextMemo::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TTextMemo::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Forget();
    }
}

void TTextMemo::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::SelectAll) {
        SelectAll();
    } else if (event == QKeySequence::Copy) {
        Copy();
    } else if (event == QKeySequence::MoveToStartOfDocument) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event == QKeySequence::MoveToEndOfDocument) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TTextMemo::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    anchor = cursor = PositionAt(event->position().toPoint());
    viewport()->update();
}

// Dragging past the top or bottom scrolls a line at a time.
void TTextMemo::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    if (at.y() < 0) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else if (at.y() >= viewport()->height()) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    cursor = PositionAt(at);
    viewport()->update();
}

// Where the desktop keeps a selection of its own (X11), the selected text
// goes there, to be pasted with the middle button.
void TTextMemo::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::LeftButton && anchor != cursor && clipboard->supportsSelection()) {
        clipboard->setText(SelectedText(), QClipboard::Selection);
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

} // namespace morvane
