/*
 * Filters the text in place rather than rejecting it, so the result is always Acceptable.
 */
#include "widgets/singlelinevalidator.h"

namespace morvane {

namespace {

bool BreaksTheLine(QChar c)
{
    // Tab, CR and LF are Other_Control; U+2028 and U+2029 are the two separators.
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

// The cursor keeps its place among the characters that stay.
QValidator::State TSingleLineValidator::validate(QString& input, int& pos) const
{
    QString kept;
    kept.reserve(input.size());
    int keptPos = pos;
    for (int i = 0; i < input.size(); ++i) {
        if (!BreaksTheLine(input.at(i))) {
            kept.append(input.at(i));
        } else if (i < pos) {
            // With the cursor at 4 in "ab\ncd", the break at 2 goes and the cursor moves to 3.
            --keptPos;
        }
    }
    input = kept;
    pos = keptPos;
    return Acceptable;
}

} // namespace morvane
