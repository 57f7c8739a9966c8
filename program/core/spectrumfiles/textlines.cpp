#include "spectrumfiles/textlines.h"

#include <algorithm>

namespace morvane {

namespace {

// Marks that the window's font and the printer's both draw, one column wide.
constexpr char16_t FormFeed = 0x000C;
constexpr char16_t FormFeedMark = 0x25AC; // the black rectangle
constexpr char16_t LineSeparator = 0x2028;
constexpr char16_t LineSeparatorMark = 0x2193; // the downwards arrow
constexpr char16_t ParagraphSeparator = 0x2029;
constexpr char16_t ParagraphSeparatorMark = 0x00B6; // the pilcrow

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Where the line after the one that starts at i starts; the text's size
// after the last line.
qsizetype NextLineStart(QStringView text, qsizetype i)
{
    const qsizetype end = std::find_if(text.begin() + i, text.end(), IsLineEnd) - text.begin();
    if (end == text.size()) {
        return end;
    }
    return text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? end + 2 : end + 1;
}

qsizetype CountLines(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i = NextLineStart(text, i)) {
        ++count;
    }
    return count;
}

} // namespace

char16_t ShownCharacter(char16_t character)
{
    switch (character) {
    case FormFeed:
        return FormFeedMark;
    case LineSeparator:
        return LineSeparatorMark;
    case ParagraphSeparator:
        return ParagraphSeparatorMark;
    default:
        return character;
    }
}

QString ShownText(QStringView line)
{
    QString shown = line.toString();
    for (QChar& character : shown) {
        character = QChar(ShownCharacter(character.unicode()));
    }
    return shown;
}

// Counted first, so that the starts take no more room than they need.
TTextLines::TTextLines(QString text) : text(std::move(text))
{
    this->text.truncate(MaxLength);
    const QStringView all(this->text);
    starts.reserve(static_cast<size_t>(CountLines(all)));
    for (qsizetype i = 0; i < all.size(); i = NextLineStart(all, i)) {
        starts.push_back(static_cast<uint32_t>(i));
    }
}

QStringView TTextLines::Line(qsizetype index) const
{
    const auto at = static_cast<size_t>(index);
    const qsizetype start = starts[at];
    const qsizetype next = at + 1 < starts.size() ? starts[at + 1] : text.size();
    QStringView line = QStringView(text).sliced(start, next - start);
    while (!line.isEmpty() && IsLineEnd(line.back())) {
        line.chop(1); // a line holds no line end of its own, so these are its end
    }
    return line;
}

} // namespace morvane
