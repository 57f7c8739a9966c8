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

} // namespace
} // namespace morvane
