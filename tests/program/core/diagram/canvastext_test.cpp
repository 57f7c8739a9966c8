#include "diagram/canvastext.h"

#include <QFont>
#include <QImage>

#include <gtest/gtest.h>

namespace morvane {
namespace {

QFont Font(const QString& family)
{
    QFont font(family);
    font.setPixelSize(33);
    return font;
}

// Ten characters a piece, each telling where it starts: "000000000 000000010 ...".
QString CountedLine(qsizetype length)
{
    QString line;
    line.reserve(length + 10);
    for (qsizetype at = 0; line.size() < length; at += 10) {
        line += QStringLiteral("%1 ").arg(at, 9, 10, QLatin1Char('0'));
    }
    line.truncate(length);
    return line;
}

// The leftmost column with anything drawn, or the width.
int FirstInk(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                return x;
            }
        }
    }
    return image.width();
}

// The fewest first characters of text that reach width, measured one by one.
qsizetype FewestReaching(const QFontMetricsF& metrics, const QString& text, qreal width)
{
    qsizetype length = 0;
    while (length < text.size() && metrics.horizontalAdvance(text.first(length)) < width) {
        ++length;
    }
    return length;
}

TEST(ReachingLength, TheCharactersUpToTheWidth)
{
    const QString longLine = CountedLine(4 * 1024 * 1024);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // outside the BMP: a surrogate pair
    const QString marked = QString::fromUtf8("e\xCC\x81\xCC\xA3"); // e, acute and dot below
    const struct {
        const char* Label;
        const char* Family;
        QString Text;
        qreal Width;
    } cases[] = {
        {"nothing", "Liberation Mono", QString(), 500},
        {"no width", "Liberation Mono", longLine, 0},
        {"less than none", "Liberation Mono", longLine, -40},
        {"narrower", "Liberation Mono", QStringLiteral("000000000 000000010"), 2000},
        {"millions", "Liberation Mono", longLine, 2330},
        {"narrow letters", "Liberation Sans", QString(5000, QLatin1Char('i')), 2330},
        {"wide letters", "Liberation Sans", QString(5000, QLatin1Char('W')), 2330},
        {"surrogate pairs", "Liberation Mono", emoji.repeated(3000), 2330},
        {"after one letter", "Liberation Mono", QLatin1Char('a') + emoji.repeated(3000), 2330},
        {"marks", "Liberation Mono", marked.repeated(3000), 2330},
        {"after two letters", "Liberation Mono", QStringLiteral("ab") + marked.repeated(3000), 2330},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        const QFontMetricsF metrics(Font(QString::fromUtf8(c.Family)));
        for (const qreal width : {c.Width, c.Width / 7, c.Width + 13}) {
            SCOPED_TRACE(width);
            const qsizetype length = ReachingLength(metrics, c.Text, width);
            if (!(width > 0)) {
                EXPECT_EQ(length, 0);
                continue;
            }
            const qsizetype fewest =
                FewestReaching(metrics, c.Text.first(std::min<qsizetype>(c.Text.size(), 5000)), width);
            EXPECT_GE(length, fewest);
            EXPECT_LE(length, std::min(c.Text.size(), 2 * fewest + 3)); // no more than a pair and two marks more
            if (length == c.Text.size()) {
                continue;
            }
            EXPECT_GE(metrics.horizontalAdvance(c.Text.first(length)), width);
            EXPECT_FALSE(c.Text[length - 1].isHighSurrogate());
            EXPECT_FALSE(c.Text[length].isMark());
        }
    }
}

// A text drawn up to an edge is drawn like the characters that reach the
// edge: a line of millions of characters, or one of tabs, which count as
// one blank each, as DrawTextAt draws them (in a font whose average letter
// is wider than these, so that the tabs' width decides where they reach).
TEST(DrawTextUpTo, AsTheFirstCharactersThatReachTheEdge)
{
    const QString line = CountedLine(4 * 1024 * 1024);
    const QString tabs = QStringLiteral("i\t\ti").repeated(100);
    const struct {
        const char* Label;
        const char* Family;
        QString Text;
        qsizetype Reaching; // first characters that reach past the edge
    } cases[] = {
        {"millions", "Liberation Mono", line, 200},
        {"tabs", "Liberation Sans", tabs, tabs.size()},
        {"short", "Liberation Mono", QStringLiteral("000000000 000000010"), 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        const auto paint = [&c](const QString& text, bool upToEdge) {
            QImage image(2480, 60, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(Font(QString::fromUtf8(c.Family)));
            if (upToEdge) {
                DrawTextUpTo(painter, QPoint(150, 10), text, image.width());
            } else {
                DrawTextAt(painter, QPoint(150, 10), text);
            }
            return image;
        };
        const QImage expected = paint(c.Text.first(c.Reaching), false);
        EXPECT_GE(FirstInk(expected), 150); // the first character at the start
        EXPECT_LT(FirstInk(expected), 160);
        EXPECT_TRUE(paint(c.Text, true) == expected);
    }
}

} // namespace
} // namespace morvane
