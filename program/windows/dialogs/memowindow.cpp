/*
 * Sets up a dialog filled by one read-only memo and sizes it to its text. A derived class fills
 * Memo1 first and calls FitText afterwards, since the size is taken from the text present at that
 * moment.
 */
#include "dialogs/memowindow.h"

#include "widgets/namedwidget.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace morvane {

namespace {

// An empty text still opens a window of a usable size.
constexpr int MinimumColumns = 40;
constexpr int MinimumLines = 4;
// Room for the cursor and the viewport's own margin beside the widest line.
constexpr int SpareColumns = 2;

} // namespace

TMemoWindow::TMemoWindow(QWidget* parent, const QString& formName)
    : QDialog(parent, Qt::Tool), Memo1(NewNamed<QPlainTextEdit>("Memo1", this))
{
    setObjectName(formName);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

void TMemoWindow::FitText(int maxLines)
{
    const QFontMetrics metrics(Memo1->font());
    // Tabs are expanded at the memo's own stop distance, so the measured width matches the drawn
    // one.
    const QSize text = metrics.size(Qt::TextExpandTabs, Memo1->toPlainText(), qRound(Memo1->tabStopDistance()));
    const int frame = 2 * Memo1->frameWidth() + 2 * qRound(Memo1->document()->documentMargin());
    const int column = metrics.horizontalAdvance(QLatin1Char('x'));
    const int width = std::max(text.width() + SpareColumns * column, MinimumColumns * column);
    // Without word wrap a block is one line. With maxLines 30, 2 blocks give 4 lines and 50 give
    // 30. maxLines must not be below MinimumLines, as std::clamp requires ordered bounds.
    const int lines = std::clamp(Memo1->blockCount(), MinimumLines, maxLines);
    const QSize wanted(width + frame + Memo1->verticalScrollBar()->sizeHint().width(),
                       lines * metrics.lineSpacing() + frame + Memo1->horizontalScrollBar()->sizeHint().height());
    // At most nine tenths of the free screen area in each direction; the scroll bars reach the
    // rest.
    resize(wanted.boundedTo(screen()->availableSize() * 9 / 10));
}

} // namespace morvane
