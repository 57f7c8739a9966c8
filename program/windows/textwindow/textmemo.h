// The text window's Memo1: a text file's lines, read-only, scrollable both
// ways, without word wrap. Only the lines in sight are laid out and painted,
// from the text held once, so that a file of millions of short lines opens
// at once and takes little more memory than its characters; of a line of
// millions of characters only the part in sight is laid out. Text is
// selected with the mouse or Ctrl+A and copied with Ctrl+C; Home and End
// (with Ctrl: of the text) move the cursor and Shift+click extends to the
// place clicked, as in a read-only text box; a drag past the edge scrolls.
#pragma once

#include "spectrumfiles/textlines.h"
#include "textwindow/charadvances.h"
#include "textwindow/shownline.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QPoint>
#include <QString>
#include <QTextCharFormat>
#include <QTimer>

#include <compare>
#include <map>
#include <optional>
#include <utility>

namespace morvane {

class TTextMemo : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TTextMemo(QWidget* parent = nullptr);

    void SetLines(TTextLines shown);
    const TTextLines& Lines() const { return lines; }

    // The selected characters, the lines joined by LF; empty for none.
    QString SelectedText() const;
    void SelectAll();
    // The selection onto the clipboard; nothing selected leaves it as it was.
    void Copy() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TPosition {
        qsizetype Line = 0;
        qsizetype Column = 0;
        auto operator<=>(const TPosition&) const = default;
    };

    int LineHeight() const;
    int WholeLinesInSight() const;
    void UpdateScrollBars();
    // The horizontal scroll bar reaches a line of width pixels as well.
    void WidenTo(double width);
    void Forget();
    // Where the viewport's left edge is, in pixels from the lines' start.
    double HorizontalOffset() const;
    // Line laid out where it is in sight, once while it stays in sight: it is
    // painted again at every scroll.
    TShownLine& Shown(qsizetype line);
    void KeepOnly(qsizetype first, qsizetype last);
    // The selected columns [first, end) of a line within the selection.
    std::pair<qsizetype, qsizetype> SelectedColumns(qsizetype line) const;
    // The same for any line; none for a line outside the selection.
    std::pair<qsizetype, qsizetype> SelectionIn(qsizetype line) const;
    QTextCharFormat SelectedFormat() const;
    TPosition PositionAt(QPoint point);
    // Where Home or End, with or without Ctrl and Shift, moves the cursor to;
    // none for any other key.
    std::optional<TPosition> KeyTarget(const QKeyEvent& event) const;
    // The cursor to position, the anchor with it unless the selection is extended.
    void MoveCursor(TPosition position, bool extend);
    // The view scrolled to show the cursor: as little as it takes, but back
    // to the lines' start where the cursor is in sight from there.
    void ShowCursor();
    // While the mouse is dragged past an edge of the viewport: the view scrolled a
    // step towards it, the selection up to the place under the mouse.
    void DragScrollStep();

    TTextLines lines;
    TPosition anchor;
    TPosition cursor;  // the selection runs between anchor and cursor
    double widest = 0; // of the lines laid out so far, in pixels
    qint64 unit = 1;   // pixels to a step of the horizontal scroll bar
    TCharAdvances advances;
    std::map<qsizetype, TShownLine> shown;
    QPoint dragged;        // where the mouse is while the button is held
    QTimer* dragScrolling; // runs while the mouse is held past an edge
};

} // namespace morvane
