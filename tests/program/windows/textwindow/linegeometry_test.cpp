// The places of a long line's columns, found from its characters' advances
// without laying the line out.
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

// A line separator takes the room of the mark shown in its place.
TEST_F(LineGeometry, ALineSeparatorTakesTheRoomOfItsMark)
{
    const QString line = QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b");
    const TLineGeometry geometry(line, advances);
    const qreal mark = Advance(QString(QChar(0x21B5)));
    ASSERT_GT(mark, 0);
    EXPECT_EQ(geometry.XOf(2) - geometry.XOf(1), mark);
}

} // namespace
} // namespace morvane
