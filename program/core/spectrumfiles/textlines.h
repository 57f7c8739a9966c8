// A text file's lines as the text window shows and prints them: the text is
// held once, with where each line starts, so that a file of many short lines
// costs four bytes a line beside its characters, not a block of its own for
// every line. Lines end at CR LF, LF or CR; an end after the last line adds
// no empty line.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <limits>
#include <vector>

namespace morvane {

// The character shown and printed for a character of a line. A line or
// paragraph separator or a form feed would end the row or the page there, or
// take no room at all, so that the characters after it would stand apart
// from their columns; a mark of one column stands in its place. Selecting
// and copying keep the line's own characters.
char16_t ShownCharacter(char16_t character);

// A line with those marks in place.
QString ShownText(QStringView line);

class TTextLines {
public:
    // The longest text whose lines are kept; the characters after it are not.
    static constexpr qsizetype MaxLength = std::numeric_limits<uint32_t>::max();

    TTextLines() = default;
    explicit TTextLines(QString text);

    qsizetype Count() const { return static_cast<qsizetype>(starts.size()); }
    // Line index (from 0) without its line end.
    QStringView Line(qsizetype index) const;

private:
    QString text;
    std::vector<uint32_t> starts;
};

} // namespace morvane
