// A memo that shows a few lines of text in any desktop font.
#pragma once

class QPlainTextEdit;

namespace morvane {

// Fixes the memo's height to lines lines of its font, with its frame.
void SetVisibleLines(QPlainTextEdit& memo, int lines);

} // namespace morvane
