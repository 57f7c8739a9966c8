#include "spectrumfiles/textlines.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace morvane {
namespace {

QStringList AllLines(const TTextLines& lines)
{
    QStringList all;
    for (qsizetype i = 0; i < lines.Count(); ++i) {
        all << lines.Line(i).toString();
    }
    return all;
}

// CR LF, LF and CR each end one line, also mixed in one text; an end after
// the last line adds no empty line, an empty line between two ends counts.
TEST(TextLines, LinesEndAtCrLfLfOrCr)
{
    const struct {
        const char* Text;
        QStringList Lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\n", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\rtwo\r", {"one", "two"}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"one\n\ntwo", {"one", "", "two"}},
        {"one\n\rtwo", {"one", "", "two"}},   // LF then CR: two ends
        {"one\r\r\ntwo", {"one", "", "two"}}, // a CR alone, then CR LF
        {"a\tb \r\n c", {"a\tb ", " c"}},     // blanks and TABs stay
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AllLines(TTextLines(QString::fromLatin1(c.Text))), c.Lines) << c.Text;
    }
}

// A form feed and the line and paragraph separators are shown and printed
// as marks, one each; every other character as it is.
TEST(ShownText, MarksInPlaceOfSeparatorsAndFormFeeds)
{
    const struct {
        const char16_t* Line;
        const char16_t* Shown;
    } cases[] = {
        {u"left\u2028right", u"left\u2193right"},
        {u"left\u2029right", u"left\u00B6right"},
        {u"\fpage 2", u"\u25ACpage 2"},
        {u"\f\u2028\u2029", u"\u25AC\u2193\u00B6"},
        {u"a\tb\u00B6\u2193\u25AC\u21B5 \u00A0\u000B", u"a\tb\u00B6\u2193\u25AC\u21B5 \u00A0\u000B"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.Line);
        EXPECT_EQ(ShownText(line), QString::fromUtf16(c.Shown)) << line.toStdString();
    }
}

} // namespace
} // namespace morvane
