// The places of a long line's columns, found from its characters' advances
// without laying the line out.
#include "spectrumfiles/textlines.h"
#include "textwindow/linegeometry.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QString>

#include <gtest/gtest.h>

namespace morvane {
namespace {

class LineGeometry : public ::testing::Test {
protected:
    qreal Advance(const QString& text) const { return QFontMetricsF(font).horizontalAdvance(text); }

    QFont font = QApplication::font();
    TCharAdvances advances{font};
};

// A tab reaches the next stop, 80 pixels from the line's start.
TEST_F(LineGeometry, ATabReachesTheNextStop)
{
    const QString line = QStringLiteral("ab\tc\t\td");
    const TLineGeometry geometry(line, advances);
    EXPECT_EQ(geometry.XOf(2), Advance(QStringLiteral("ab")));
    EXPECT_EQ(geometry.XOf(3), 80);
    EXPECT_EQ(geometry.XOf(5), 160);
    EXPECT_EQ(geometry.XOf(6), 240);
    EXPECT_EQ(geometry.Width(), 240 + Advance(QStringLiteral("d")));
    EXPECT_EQ(geometry.ColumnAt(79.5), 2);
    EXPECT_EQ(geometry.ColumnAt(80), 3);
    EXPECT_EQ(geometry.ColumnAt(200), 5);
    EXPECT_EQ(geometry.NearestColumn(150), 5);
    EXPECT_EQ(geometry.NearestColumn(230), 6);
}

// Beyond the places kept for every so many columns, a column's place is the
// sum of the advances before it, and back again.
TEST_F(LineGeometry, PlacesAndColumnsMatchAlongALongLine)
{
    const QString line(5000, QLatin1Char('x'));
    const TLineGeometry geometry(line, advances);
    const qreal x = Advance(QStringLiteral("x"));
    ASSERT_GT(x, 0);
    EXPECT_EQ(geometry.Width(), 5000 * x);
    const struct {
        double At;
        qsizetype Column;
        qsizetype Nearest;
    } cases[] = {
        {-5, 0, 0},
        {0, 0, 0},
        {4321 * x + 0.4 * x, 4321, 4321},
        {4321 * x + 0.6 * x, 4321, 4322},
        {1024 * x, 1024, 1024},
        {5000 * x, 5000, 5000},
        {1e12, 5000, 5000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(geometry.ColumnAt(c.At), c.Column) << c.At;
        EXPECT_EQ(geometry.NearestColumn(c.At), c.Nearest) << c.At;
        EXPECT_EQ(geometry.XOf(c.Column), c.Column * x) << c.At;
    }
}

// A character beyond the basic plane takes one advance over both halves of
// its pair, and no column falls between them.
TEST_F(LineGeometry, ASurrogatePairIsOneCharacter)
{
    const QString pair = QString::fromUcs4(U"\U0001D11E"); // the G clef
    const QString line = QStringLiteral("x") + pair + QStringLiteral("y");
    const TLineGeometry geometry(line, advances);
    const qreal x = Advance(QStringLiteral("x"));
    const qreal wide = Advance(pair);
    ASSERT_GT(wide, 0);
    EXPECT_EQ(geometry.XOf(2), x + wide);
    EXPECT_EQ(geometry.XOf(3), x + wide);
    EXPECT_EQ(geometry.ColumnAt(x + wide / 2), 1);
    EXPECT_EQ(geometry.NearestColumn(x + 0.9 * wide), 3);
    EXPECT_EQ(geometry.NearestColumn(x + 0.1 * wide), 1);
}

// A line or paragraph separator or a form feed takes the room of the mark
// shown in its place.
TEST_F(LineGeometry, SeparatorsAndFormFeedsTakeTheRoomOfTheirMarks)
{
    for (const char16_t character : {u'\f', u'\u2028', u'\u2029'}) {
        const QString line = QStringLiteral("a") + QChar(character) + QStringLiteral("b");
        const TLineGeometry geometry(line, advances);
        const qreal mark = Advance(QString(QChar(ShownCharacter(character))));
        ASSERT_GT(mark, 0) << int(character);
        EXPECT_EQ(geometry.XOf(2) - geometry.XOf(1), mark) << int(character);
    }
}

// A letter with two marks, an emoji with a modifier, a flag of two regional
// indicators: a place inside one falls on its nearer edge, never between
// its units.
TEST_F(LineGeometry, APlaceInsideACharacterFallsOnItsNearerEdge)
{
    const QString characters[] = {
        QString::fromUtf8("a\xCC\x88\xCC\x81"),
        QString::fromUtf8("\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD"),
        QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"),
    };
    for (const QString& character : characters) {
        SCOPED_TRACE(character.toStdString());
        const QString line = QStringLiteral("x") + character + QStringLiteral("y");
        const TLineGeometry geometry(line, advances);
        const qsizetype end = 1 + character.size();
        const double left = geometry.XOf(1);
        const double right = geometry.XOf(end);
        ASSERT_GT(right - left, 2);
        for (const double share : {0.1, 0.3, 0.45}) {
            EXPECT_EQ(geometry.NearestColumn(left + share * (right - left)), 1) << share;
            EXPECT_EQ(geometry.NearestColumn(right - share * (right - left)), end) << share;
        }
        const TCharacterSpan span = CharacterAround(line, 2);
        EXPECT_EQ(span.From, 1);
        EXPECT_EQ(span.To, end);
    }
}

} // namespace
} // namespace morvane
