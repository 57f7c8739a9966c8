#include "textwindow/textmemo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace morvane {

namespace {

// As a plain text editor shows text: a margin of 4 pixels around it.
constexpr int TextMargin = 4;
constexpr int HorizontalStep = 20;
// The horizontal scroll bar's largest value: a line wider than this many
// pixels is scrolled in steps of more than one pixel.
constexpr qint64 MaxScrollValue = qint64{1} << 30;

} // namespace

TTextMemo::TTextMemo(QWidget* parent) : QAbstractScrollArea(parent), advances(font())
{
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
}

void TTextMemo::SetLines(TTextLines text)
{
    shown.clear(); // before the text they show goes
    lines = std::move(text);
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

    QScrollBar& bar = *horizontalScrollBar();
    const double offset = HorizontalOffset();
    const qint64 beyond =
        std::max<qint64>(0, static_cast<qint64>(std::ceil(widest)) + 2 * TextMargin - viewport()->width());
    unit = 1 + beyond / MaxScrollValue;
    bar.setRange(0, static_cast<int>((beyond + unit - 1) / unit));
    bar.setPageStep(static_cast<int>(std::max<qint64>(1, viewport()->width() / unit)));
    bar.setSingleStep(static_cast<int>(std::max<qint64>(1, HorizontalStep / unit)));
    bar.setValue(static_cast<int>(std::min<double>(offset / unit, bar.maximum())));
}

// The lines are laid out and measured again, as after a change of font.
void TTextMemo::Forget()
{
    shown.clear();
    advances = TCharAdvances(font());
    widest = 0;
    UpdateScrollBars();
}

double TTextMemo::HorizontalOffset() const
{
    return static_cast<double>(horizontalScrollBar()->value()) * static_cast<double>(unit);
}

TShownLine& TTextMemo::Shown(qsizetype line)
{
    TShownLine& laidOut = shown.try_emplace(line, lines.Line(line), font(), advances).first->second;
    const double from = HorizontalOffset() - TextMargin;
    laidOut.Cover(from, from + viewport()->width());
    return laidOut;
}

void TTextMemo::KeepOnly(qsizetype first, qsizetype last)
{
    std::erase_if(shown, [first, last](const auto& entry) { return entry.first < first || entry.first >= last; });
}

std::pair<qsizetype, qsizetype> TTextMemo::SelectedColumns(qsizetype line) const
{
    const auto [from, to] = std::minmax(anchor, cursor);
    return {line == from.Line ? from.Column : 0, line == to.Line ? to.Column : lines.Line(line).size()};
}

std::pair<qsizetype, qsizetype> TTextMemo::SelectionIn(qsizetype line) const
{
    const auto [from, to] = std::minmax(anchor, cursor);
    if (from == to || line < from.Line || line > to.Line) {
        return {0, 0};
    }
    return SelectedColumns(line);
}

QTextCharFormat TTextMemo::SelectedFormat() const
{
    QTextCharFormat format;
    format.setBackground(palette().highlight());
    format.setForeground(palette().highlightedText());
    return format;
}

TTextMemo::TPosition TTextMemo::PositionAt(QPoint point)
{
    if (lines.Count() == 0) {
        return {};
    }
    const auto row = static_cast<qsizetype>(std::floor((point.y() - TextMargin) / double(LineHeight())));
    const qsizetype line = std::clamp<qsizetype>(verticalScrollBar()->value() + row, 0, lines.Count() - 1);
    const double x = point.x() - TextMargin + HorizontalOffset();
    return {line, std::clamp<qsizetype>(Shown(line).ColumnAt(x), 0, lines.Line(line).size())};
}

// Lines are measured as they come into sight, so that the horizontal scroll
// bar reaches the widest line seen. A line that ends left of the viewport is
// not drawn: its glyphs would lie further out than a painter can place them.
void TTextMemo::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int height = LineHeight();
    const qsizetype first = verticalScrollBar()->value();
    const qsizetype last = std::min(lines.Count(), first + viewport()->height() / height + 1);
    const double offset = HorizontalOffset();
    const QTextCharFormat selected = SelectedFormat();
    KeepOnly(first, last);
    double seen = widest;
    for (qsizetype i = first; i < last; ++i) {
        const TShownLine& line = Shown(i);
        seen = std::max(seen, line.Width());
        if (line.Width() >= offset - TextMargin) {
            const auto [from, to] = SelectionIn(i);
            line.Draw(painter, QPointF(TextMargin - offset, TextMargin + (i - first) * height), from, to, selected);
        }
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
