/*
 * Shows read-only text that can be scrolled, selected and copied, laying out just the lines it
 * needs. Painting and mouse or cursor lookups get their lines through Shown, which caches them by
 * line number; each paint drops those out of sight. The selection runs between anchor, where it
 * began, and cursor, where it ends, in either order. Horizontal places are pixels, but the scroll
 * bar counts in units of one or more pixels, so they must pass through HorizontalOffset and unit.
 */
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
// In pixels; UpdateScrollBars turns it into scroll bar units.
constexpr int HorizontalStep = 20;
// How often a drag held past an edge scrolls another step.
constexpr int DragScrollMilliseconds = 50;
// The horizontal scroll bar's largest value: a line wider than this many
// pixels is scrolled in steps of more than one pixel.
constexpr qint64 MaxScrollValue = qint64{1} << 30;

} // namespace

TTextMemo::TTextMemo(QWidget* parent) : QAbstractScrollArea(parent), advances(font()), dragScrolling(new QTimer(this))
{
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
    dragScrolling->setObjectName(QStringLiteral("DragScrollTimer"));
    dragScrolling->setInterval(DragScrollMilliseconds);
    connect(dragScrolling, &QTimer::timeout, this, &TTextMemo::DragScrollStep);
}

void TTextMemo::SetLines(TTextLines text)
{
    shown.clear(); // before the text they show goes
    lines = std::move(text);
    // Positions in the old text could lie past the end of the new one.
    anchor = cursor = {};
    dragScrolling->stop();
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
    // The cursor goes to the end of the text without scrolling there, so the view stays where it
    // was.
    cursor = lines.Count() > 0 ? TPosition{lines.Count() - 1, lines.Line(lines.Count() - 1).size()} : TPosition{};
    viewport()->update();
}

void TTextMemo::Copy() const
{
    // With nothing selected the clipboard keeps what it holds.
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
    // At least one, even in a viewport lower than a line, so that page steps and ShowCursor have a
    // line to work with.
    return std::max(1, (viewport()->height() - TextMargin) / LineHeight());
}

void TTextMemo::UpdateScrollBars()
{
    const int inSight = WholeLinesInSight();
    const auto count = static_cast<int>(std::min<qsizetype>(lines.Count(), std::numeric_limits<int>::max()));
    verticalScrollBar()->setRange(0, std::max(0, count - inSight));
    verticalScrollBar()->setPageStep(inSight);

    QScrollBar& bar = *horizontalScrollBar();
    // Taken before unit changes, since the same bar value then means another place. At 300 pixels,
    // a change of unit from 1 to 3 must move the bar from 300 to 100.
    const double offset = HorizontalOffset();
    const qint64 beyond =
        std::max<qint64>(0, static_cast<qint64>(std::ceil(widest)) + 2 * TextMargin - viewport()->width());
    // With 2^31 pixels beyond the viewport, unit becomes 3 and the range 715827883; the range is
    // rounded up so that the line's last pixels can be reached.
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
    // The horizontal range shrinks to nothing here and grows again as lines are painted.
    widest = 0;
    UpdateScrollBars();
}

double TTextMemo::HorizontalOffset() const
{
    // Multiplied as doubles, because the place in pixels can exceed an int.
    return static_cast<double>(horizontalScrollBar()->value()) * static_cast<double>(unit);
}

TShownLine& TTextMemo::Shown(qsizetype line)
{
    // A new entry is made only if the line has none. The line number must lie within the text.
    TShownLine& laidOut = shown.try_emplace(line, lines.Line(line), font(), advances).first->second;
    const double from = HorizontalOffset() - TextMargin;
    laidOut.Cover(from, from + viewport()->width());
    return laidOut;
}

void TTextMemo::KeepOnly(qsizetype first, qsizetype last)
{
    // Keeps the lines [first, last), so the cache does not grow while the text is scrolled
    // through.
    std::erase_if(shown, [first, last](const auto& entry) { return entry.first < first || entry.first >= last; });
}

std::pair<qsizetype, qsizetype> TTextMemo::SelectedColumns(qsizetype line) const
{
    const auto [from, to] = std::minmax(anchor, cursor);
    // Holds only for a line within the selection; SelectionIn checks that first.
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
    // Rounded down as a double, so that a point above the text gives a negative row. With a line
    // height of 16, y = -10 gives -14 / 16 and row -1, the line above the top one, where integer
    // division would give 0.
    const auto row = static_cast<qsizetype>(std::floor((point.y() - TextMargin) / double(LineHeight())));
    const qsizetype line = std::clamp<qsizetype>(verticalScrollBar()->value() + row, 0, lines.Count() - 1);
    const double x = point.x() - TextMargin + HorizontalOffset();
    return {line, std::clamp<qsizetype>(Shown(line).ColumnAt(x), 0, lines.Line(line).size())};
}

std::optional<TTextMemo::TPosition> TTextMemo::KeyTarget(const QKeyEvent& event) const
{
    // An empty text has no line to go to, and the lookups below need one.
    if (lines.Count() == 0) {
        return std::nullopt;
    }
    // Both forms of a key lead to the same target; keyPressEvent tells from Shift whether to
    // extend the selection.
    const auto either = [&event](QKeySequence::StandardKey move, QKeySequence::StandardKey select) {
        return event.matches(move) || event.matches(select);
    };
    const qsizetype last = lines.Count() - 1;
    if (either(QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine)) {
        return TPosition{cursor.Line, 0};
    }
    if (either(QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine)) {
        return TPosition{cursor.Line, lines.Line(cursor.Line).size()};
    }
    if (either(QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument)) {
        return TPosition{};
    }
    if (either(QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument)) {
        return TPosition{last, lines.Line(last).size()};
    }
    return std::nullopt;
}

void TTextMemo::MoveCursor(TPosition position, bool extend)
{
    cursor = position;
    // Leaving the anchor in place makes the selection reach to the new cursor.
    if (!extend) {
        anchor = position;
    }
    ShowCursor();
    viewport()->update();
}

void TTextMemo::ShowCursor()
{
    QScrollBar& vertical = *verticalScrollBar();
    const qsizetype top = vertical.value();
    const int inSight = WholeLinesInSight();
    if (cursor.Line < top) {
        vertical.setValue(static_cast<int>(cursor.Line));
    } else if (cursor.Line >= top + inSight) {
        vertical.setValue(static_cast<int>(cursor.Line - inSight + 1));
    }

    TShownLine& line = Shown(cursor.Line);
    // Comes before the offset and unit are read, as it can change the unit; without it the bar's
    // old range could stop short of the cursor.
    WidenTo(line.Width());
    const double x = line.XOf(cursor.Column);
    const double offset = HorizontalOffset();
    const double room = viewport()->width() - 2 * TextMargin;
    const auto step = static_cast<double>(unit);
    if (x < offset) {
        // A place that fits in the first viewport's width brings the line's start back into sight
        // as well.
        const double left = x <= room ? 0 : x;
        // Rounded down here and up on the right side, so that a unit of several pixels does not
        // leave the cursor just outside.
        horizontalScrollBar()->setValue(static_cast<int>(std::floor(left / step)));
    } else if (x > offset + room) {
        horizontalScrollBar()->setValue(static_cast<int>(std::ceil((x - room) / step)));
    }
}

void TTextMemo::DragScrollStep()
{
    const auto towards = [](QScrollBar& bar, int at, int size) {
        if (at < 0) {
            bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
        } else if (at >= size) {
            bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        }
    };
    towards(*verticalScrollBar(), dragged.y(), viewport()->height());
    towards(*horizontalScrollBar(), dragged.x(), viewport()->width());
    // Looked up after scrolling, so that the selection grows with the text that came into sight.
    cursor = PositionAt(dragged);
    viewport()->update();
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
    // One line more than fits whole, for the one cut off at the bottom.
    const qsizetype last = std::min(lines.Count(), first + viewport()->height() / height + 1);
    const double offset = HorizontalOffset();
    const QTextCharFormat selected = SelectedFormat();
    KeepOnly(first, last);
    // Collected here and applied after the loop, because WidenTo can change the scroll bar's unit
    // while lines are still being placed by the offset read above.
    double seen = widest;
    for (qsizetype i = first; i < last; ++i) {
        const TShownLine& line = Shown(i);
        seen = std::max(seen, line.Width());
        if (line.Width() >= offset - TextMargin) {
            const auto [from, to] = SelectionIn(i);
            line.Draw(painter, QPointF(TextMargin - offset, TextMargin + (i - first) * height), from, to, selected);
        }
    }
    WidenTo(seen);
}

void TTextMemo::WidenTo(double width)
{
    // The width only grows until Forget resets it, so the bar's range does not shrink when a wide
    // line leaves sight.
    if (width > widest) {
        widest = width;
        UpdateScrollBars();
    }
}

void TTextMemo::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Both ranges and page steps depend on the viewport's size.
    UpdateScrollBars();
}

void TTextMemo::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Widths and layouts made with the old font no longer fit.
        Forget();
    }
}

void TTextMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (const std::optional<TPosition> target = KeyTarget(*event)) {
        MoveCursor(*target, event->modifiers().testFlag(Qt::ShiftModifier));
    } else {
        // Keys not handled here, such as the arrows and page keys, are left to the scroll area.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TTextMemo::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    dragged = event->position().toPoint();
    cursor = PositionAt(dragged);
    // With Shift held the anchor stays, so the click extends the selection.
    if (!event->modifiers().testFlag(Qt::ShiftModifier)) {
        anchor = cursor;
    }
    viewport()->update();
}

// Past an edge, each move scrolls a step (a line, or a few characters), and
// so does the timer while the mouse is held still there.
void TTextMemo::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    dragged = event->position().toPoint();
    if (viewport()->rect().contains(dragged)) {
        dragScrolling->stop();
        cursor = PositionAt(dragged);
        viewport()->update();
    } else {
        DragScrollStep();
        // Starting a running timer begins its interval anew, so it fires only once the mouse has
        // rested.
        dragScrolling->start();
    }
}

// Where the desktop keeps a selection of its own (X11), the selected text
// goes there, to be pasted with the middle button.
void TTextMemo::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Otherwise the text would go on scrolling after the button is released.
        dragScrolling->stop();
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::LeftButton && anchor != cursor && clipboard->supportsSelection()) {
        clipboard->setText(SelectedText(), QClipboard::Selection);
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

} // namespace morvane
