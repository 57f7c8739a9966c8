/*
 * Works out a fixed height: 3 lines of 15 pixels, frame 1 and margin 4 give 45 + 2 + 8 = 55.
 */
#include "widgets/memosize.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace morvane {

void SetVisibleLines(QPlainTextEdit& memo, int lines)
{
    const int frame = 2 * memo.frameWidth() + 2 * qRound(memo.document()->documentMargin());
    memo.setFixedHeight(lines * QFontMetrics(memo.font()).lineSpacing() + frame);
}

} // namespace morvane
