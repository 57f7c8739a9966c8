/*
 * Checks a diagram in two stages: the layout as plain data, and the pixels that drawing leaves on
 * an image. LayoutDiagramAxes returns lines and labels in a fixed order, with the two axes first,
 * and the layout tests rely on that order when they index them. BarHeight and DrawnPointCount give
 * the limits of the spectrum's bars, and DrawSpectrumCurve is tested against them pixel by pixel.
 * Y grows downwards on the canvas, so heights are subtracted from the origin.
 */
#include "diagram/diagram.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace morvane {
namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

// Default records are the device window's first ones: origin (25, 430),
// Width 530, MaxHeight 410, FullScale 400, YFactor 1.
TDisplayParams Params()
{
    return TDisplayParams{};
}

// The energy at point n is 2.5 x n + 10, which makes EnergyFirst the energy of point 1: 12.5. Both
// flags are set separately so that a test can switch off one of them.
TDisplayParams Calibrated(bool energyUnit)
{
    TDisplayParams p;
    p.Calibrated = true;
    p.EnergyUnit = energyUnit;
    p.KeVPerPoint = 2.5F;
    p.EnergyOffset = 10;
    p.EnergyFirst = 12.5F;
    return p;
}

bool IsVertical(const TDiagramLine& line)
{
    return line.From.x() == line.To.x() && line.From.y() != line.To.y();
}

// The Y axis is vertical too and is left out by its colour. The closing line of the print layout
// has the grid's colour, so for that layout this would return it as well.
std::vector<TDiagramLine> XGridLines(const TDiagramAxes& axes)
{
    std::vector<TDiagramLine> grid;
    std::copy_if(axes.Lines.begin(), axes.Lines.end(), std::back_inserter(grid),
                 [](const TDiagramLine& l) { return IsVertical(l) && l.Colour == GridColour; });
    return grid;
}

// Takes everything that is neither vertical nor an axis, so major and minor lines come back
// together in drawing order.
std::vector<TDiagramLine> YGridLines(const TDiagramAxes& axes)
{
    std::vector<TDiagramLine> grid;
    std::copy_if(axes.Lines.begin(), axes.Lines.end(), std::back_inserter(grid),
                 [](const TDiagramLine& l) { return !IsVertical(l) && l.Colour != AxisColour; });
    return grid;
}

QStringList LabelTexts(const TDiagramAxes& axes)
{
    QStringList texts;
    for (const TDiagramLabel& label : axes.Labels) {
        texts << label.Text;
    }
    return texts;
}

// The pointer leads into the labels of axes, so axes has to outlive it and must not be a
// temporary. The first match is returned, or nullptr if no label has the text.
const TDiagramLabel* FindLabel(const TDiagramAxes& axes, const QString& text)
{
    const auto it =
        std::find_if(axes.Labels.begin(), axes.Labels.end(), [&](const TDiagramLabel& l) { return l.Text == text; });
    return it == axes.Labels.end() ? nullptr : &*it;
}

TEST(DiagramAxes, FirstAxesOfTheDeviceWindowHaveTenGridLinesLabelledInPoints)
{
    const TDiagramAxes axes = LayoutDiagramAxes(Params(), 1, 0, 0, false, English);

    ASSERT_GE(axes.Lines.size(), 2U);
    EXPECT_EQ(axes.Lines[0].From, QPoint(25, 430));
    // The X axis is one longer than Width, 530 + 1, and the Y axis one shorter than MaxHeight, 410
    // - 1.
    EXPECT_EQ(axes.Lines[0].To, QPoint(25 + 531, 430));
    EXPECT_EQ(axes.Lines[1].To, QPoint(25, 430 - 409));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(axes.Lines[i].Colour, AxisColour);
        EXPECT_EQ(axes.Lines[i].Width, 2);
    }

    const std::vector<TDiagramLine> grid = XGridLines(axes);
    ASSERT_EQ(grid.size(), 10U);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // A grid line stands every 50 points, starts 4 below the X axis and is 406 long, so it
        // runs from y 434 up to y 28.
        EXPECT_EQ(grid[i].From, QPoint(25 + 50 * (i + 1), 434));
        EXPECT_EQ(grid[i].To, QPoint(25 + 50 * (i + 1), 434 - 406));
        EXPECT_EQ(grid[i].Width, 1);
    }
    // The order is the label at the origin, the ten X grid labels from left to right and then the
    // four Y labels from the bottom up. Other tests use these positions: index 10 is the last X
    // label and index 11 the first Y label.
    const QStringList expected{"1",   "50",  "100", "150", "200", "250", "300", "350",
                               "400", "450", "500", "100", "200", "300", "400"};
    EXPECT_EQ(LabelTexts(axes), expected);
    EXPECT_EQ(axes.Labels[0].At, QPoint(21, 439));
    EXPECT_EQ(axes.Labels[10].At, QPoint(25 + 500 - 4, 439));
}

TEST(DiagramAxes, GridLinesFollowTheAxisLength)
{
    struct TCase {
        int32_t Width;
        size_t GridLines;
    };
    // A grid line needs its full 50 points: 4160 / 50 gives 83 and 49 gives none. A width of zero
    // or less leaves the grid empty, but the axis line and the label at the origin are still
    // there.
    for (const TCase c : {TCase{4160, 83}, TCase{50, 1}, TCase{49, 0}, TCase{0, 0}, TCase{-100, 0}}) {
        SCOPED_TRACE(c.Width);
        TDisplayParams p = Params();
        p.Width = c.Width;
        const TDiagramAxes axes = LayoutDiagramAxes(p, 1, 0, 0, false, English);
        EXPECT_EQ(XGridLines(axes).size(), c.GridLines);
        EXPECT_EQ(axes.Lines[0].To.x() - axes.Lines[0].From.x(), c.Width + 1);
        EXPECT_EQ(LabelTexts(axes).first(), QStringLiteral("1"));
    }
}

TEST(DiagramAxes, EnergyLabelsOnlyWhenCalibratedAndShownInKeV)
{
    struct TCase {
        TDisplayParams Params;
        QString Origin;
        QString Tenth;
        bool UnitText;
    };
    // The energy unit stays chosen here, which shows that the choice has no effect without a
    // calibration.
    TDisplayParams notCalibrated = Calibrated(true);
    notCalibrated.Calibrated = false;
    const TCase cases[] = {
        {Calibrated(true), "13", "1,260", true}, // 12.5 rounds up; 10 x 125 + 10
        {Calibrated(false), "1", "500", false},
        {notCalibrated, "1", "500", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Origin.toStdString() + " " + c.Tenth.toStdString());
        const TDiagramAxes axes = LayoutDiagramAxes(c.Params, 1, 0, 0, false, English);
        const QStringList texts = LabelTexts(axes);
        EXPECT_EQ(texts[0], c.Origin);
        EXPECT_EQ(texts[10], c.Tenth);
        EXPECT_EQ(texts.contains(QStringLiteral("[keV]")), c.UnitText);
    }
}

TEST(DiagramAxes, EnergyLabelsUseTheLocalesThousandsSeparator)
{
    const TDiagramAxes axes = LayoutDiagramAxes(Calibrated(true), 1, 0, 0, false, German);
    EXPECT_EQ(LabelTexts(axes)[10], QStringLiteral("1.260"));
}

TEST(DiagramAxes, YLabelsAreFractionsOfFullScaleWrittenInFull)
{
    struct TCase {
        int32_t FullScale;
        QStringList Labels;
    };
    // The labels are k x FullScale / 4 with the fraction cut off: 1001 gives 250.25, 500.5, 750.75
    // and 1001, written as 250, 500, 750 and 1001. For the largest value the product 3 x
    // 2147483647 no longer fits 32 bits, so this case fails if it is computed in them.
    const TCase cases[] = {
        {400, {"100", "200", "300", "400"}},
        {2000000, {"500000", "1000000", "1500000", "2000000"}},
        {1001, {"250", "500", "750", "1001"}},
        {std::numeric_limits<int32_t>::max(), {"536870911", "1073741823", "1610612735", "2147483647"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FullScale);
        TDisplayParams p = Params();
        p.FullScale = c.FullScale;
        const TDiagramAxes axes = LayoutDiagramAxes(p, 1, 0, 0, false, English);
        EXPECT_EQ(LabelTexts(axes).mid(11), c.Labels);
        for (int k = 0; k < 4; ++k) {
            const int line = 5 * (k + 1);
            EXPECT_EQ(axes.Labels[11 + k].At, QPoint(25 + 4, 430 - 1 - line * 20 - 9));
        }
    }
}

TEST(DiagramAxes, YGridHasTwentyLinesEveryFifthMajor)
{
    const int32_t scale = 3;
    const TDiagramAxes axes = LayoutDiagramAxes(Params(), scale, 7, 11, false, English);
    const QPoint origin = DiagramOrigin(Params(), scale, 7, 11);
    // The scale multiplies the origin's Y but not its X: 430 x 3 + 11 = 1301, while X is 25 + 7 =
    // 32.
    EXPECT_EQ(origin, QPoint(25 + 7, 430 * 3 + 11));
    const std::vector<TDiagramLine> grid = YGridLines(axes);
    ASSERT_EQ(grid.size(), 20U);
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        const TDiagramLine& line = grid[i - 1];
        // Lines are 20 units apart and counted from one unit above the axis, so at scale 3 the
        // first is at 1301 - 3 - 60 = 1238.
        const int y = origin.y() - scale - i * 20 * scale;
        EXPECT_EQ(line.From, QPoint(origin.x() - 4 * scale, y));
        EXPECT_EQ(line.To, QPoint(origin.x() + 530 * scale, y));
        const bool major = i % 5 == 0;
        EXPECT_EQ(line.Colour, major ? GridColour : MinorGridColour);
        EXPECT_EQ(line.Width, major ? 2 : 1);
    }
    // The last line laid out is a major one. DrawDiagramAxes leaves its pen on the canvas, which
    // the first pixel test checks.
    EXPECT_EQ(axes.Lines.back().Colour, GridColour);
    EXPECT_EQ(axes.Lines.back().Width, 2);
}

TEST(DiagramAxes, ScaleEnlargesLengthsButNotTheOriginX)
{
    const TDiagramAxes axes = LayoutDiagramAxes(Params(), 4, 150, 340, false, English);
    const QPoint origin(25 + 150, 430 * 4 + 340);
    EXPECT_EQ(axes.Lines[0].From, origin);
    EXPECT_EQ(axes.Lines[0].To, origin + QPoint(531 * 4, 0));
    EXPECT_EQ(axes.Lines[1].To, origin - QPoint(0, 409 * 4));
    const std::vector<TDiagramLine> grid = XGridLines(axes);
    ASSERT_EQ(grid.size(), 10U);
    EXPECT_EQ(grid[0].From, origin + QPoint(200, 16));
    EXPECT_EQ(grid[0].To, origin + QPoint(200, 16 - 406 * 4));
    // The grid line's place grows with the scale, 50 x 4 = 200 and 4 x 4 = 16, but the gap between
    // line and text stays 4 and 5 pixels.
    EXPECT_EQ(axes.Labels[1].At, origin + QPoint(200 - 4, 16 + 5));
}

// The print layout differs only in the unit text's place and a closing line.
TEST(DiagramAxes, PrintLayoutMovesTheUnitTextAndClosesTheDiagram)
{
    const int32_t scale = 2;
    const TDisplayParams p = Calibrated(true);
    const TDiagramAxes screen = LayoutDiagramAxes(p, scale, 5, 9, false, English);
    const TDiagramAxes paper = LayoutDiagramAxes(p, scale, 5, 9, true, English);
    const QPoint origin = DiagramOrigin(p, scale, 5, 9);
    const int yt = origin.y() + 4 * scale;
    const int lastGridX = origin.x() + 500 * scale;

    ASSERT_EQ(paper.Lines.size(), screen.Lines.size() + 1);
    // Found by its start, at the right end of the X axis. The Y grid lines reach the same x but
    // start on the left, so they do not match.
    const auto closing = std::find_if(paper.Lines.begin(), paper.Lines.end(), [&](const TDiagramLine& l) {
        return l.From == QPoint(origin.x() + 530 * scale, origin.y());
    });
    ASSERT_NE(closing, paper.Lines.end());
    EXPECT_EQ(closing->To, QPoint(origin.x() + 530 * scale, origin.y() - 406 * scale));
    EXPECT_EQ(closing->Colour, GridColour);
    EXPECT_EQ(closing->Width, 1);
    std::vector<TDiagramLine> rest(paper.Lines.begin(), paper.Lines.end());
    // The iterator belongs to paper.Lines and not to the copy, so it is turned into an index
    // first. After the closing line is taken out, the remaining lines must match the screen's in
    // order.
    rest.erase(rest.begin() + (closing - paper.Lines.begin()));
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(rest[i].From, screen.Lines[i].From);
        EXPECT_EQ(rest[i].To, screen.Lines[i].To);
    }

    ASSERT_EQ(paper.Labels.size(), screen.Labels.size());
    const TDiagramLabel* screenUnit = FindLabel(screen, QStringLiteral("[keV]"));
    const TDiagramLabel* paperUnit = FindLabel(paper, QStringLiteral("[keV]"));
    ASSERT_NE(screenUnit, nullptr);
    ASSERT_NE(paperUnit, nullptr);
    // Both places are measured from the lower end of the grid lines, which is y 877 here: 430 x 2
    // + 9 + 8. The screen has the text 30 above it at 847, the paper 20 below it at 897.
    EXPECT_EQ(screenUnit->At, QPoint(lastGridX + 10, yt - 15 * scale));
    EXPECT_EQ(paperUnit->At, QPoint(lastGridX + 10, yt + 10 * scale));
    for (size_t i = 0; i < screen.Labels.size(); ++i) {
        // Compares addresses to leave out the unit text, the one label that may differ in place.
        // This works because both layouts list their labels in the same order.
        if (&screen.Labels[i] != screenUnit) {
            EXPECT_EQ(paper.Labels[i].At, screen.Labels[i].At);
            EXPECT_EQ(paper.Labels[i].Text, screen.Labels[i].Text);
        }
    }
}

TEST(DiagramAxes, RecordsThatDoNotFitThirtyTwoBitsClampInsteadOfWrapping)
{
    TDisplayParams p = Params();
    // Four times this origin is far beyond 32 bits. The negative height also moves the end of the
    // Y axis downwards, since heights are subtracted, so both coordinates clamp to the same upper
    // limit.
    p.OriginY = std::numeric_limits<int32_t>::max();
    p.MaxHeight = std::numeric_limits<int32_t>::min();
    const TDiagramAxes axes = LayoutDiagramAxes(p, 4, 0, 0, true, English);
    EXPECT_EQ(axes.Lines[0].From.y(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(axes.Lines[1].To.y(), std::numeric_limits<int32_t>::max());
}

TEST(DiagramAxes, NonFiniteEnergiesGiveLabelsWithoutFailing)
{
    TDisplayParams p = Calibrated(true);
    p.KeVPerPoint = std::numeric_limits<float>::infinity();
    p.EnergyOffset = -std::numeric_limits<float>::infinity();
    const TDiagramAxes axes = LayoutDiagramAxes(p, 1, 0, 0, false, English);
    // At the first grid line the energy is infinity x 50 - infinity, which is not a number.
    EXPECT_EQ(axes.Labels[1].Text, QStringLiteral("nan"));
}

TEST(EnergyLabel, RoundsToFiveSignificantDigitsThenToAWholeNumber)
{
    struct TCase {
        double Energy;
        const QLocale* Locale;
        const char* Expected;
    };
    const QLocale c = QLocale::c();
    // Rounding twice can differ from rounding once: 1234.45 becomes 1234.5 and then 1235, while a
    // single step would give 1234. Halves go away from zero, as 12.5 and -1234.5 show, and -0.4
    // gives 0 without a sign. The C locale is expected to group thousands too, although QLocale
    // leaves the separators out there by default.
    const TCase cases[] = {
        {1234.56, &English, "1,235"},
        {1234.56, &German, "1.235"},
        {123456.7, &English, "123,460"},
        {1234567, &c, "1,234,600"},
        {99999.5, &English, "100,000"},
        {1234.45, &English, "1,235"}, // 1234.5 after the first step
        {12.5, &English, "13"},
        {0.4, &English, "0"},
        {-0.4, &English, "0"},
        {-1234.5, &English, "-1,235"},
        {0, &English, "0"},
        {1e-310, &English, "0"},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Energy);
        EXPECT_EQ(FormatEnergyLabel(t.Energy, *t.Locale), QString::fromUtf8(t.Expected));
    }
}

TEST(SpectrumCurve, BarHeightRoundsHalvesToEvenScalesAndClamps)
{
    struct TCase {
        int32_t Value;
        float YFactor;
        int32_t Scale;
        int64_t Height;
    };
    constexpr int32_t maxValue = std::numeric_limits<int32_t>::max();
    // The product of value and factor is rounded before it is scaled: 10 x 0.25 = 2.5 becomes 2
    // and then 2 x 3 = 6, where scaling first would give 7.5 and so 8. The limit grows with the
    // scale, 410 x 4 = 1640. A value of 0 times infinity is not a number and counts as no bar.
    const TCase cases[] = {
        {0, 1, 1, 0},
        {-5, 1, 1, 0},
        {100, 1, 1, 100},
        {100, 1, 4, 400},
        {1000, 1, 1, 410},
        {1000, 1, 4, 1640},
        {410, 1, 1, 410},
        {10, 0.25F, 1, 2}, // 2.5
        {14, 0.25F, 1, 4}, // 3.5
        {6, 0.25F, 1, 2},  // 1.5
        {2, 0.25F, 1, 0},  // 0.5
        {10, 0.25F, 3, 6},
        {2000000, 0.0002F, 1, 400},
        {maxValue, 1e30F, 4, 1640},
        {1, std::numeric_limits<float>::infinity(), 1, 410},
        {0, std::numeric_limits<float>::infinity(), 1, 0},
        {1, std::numeric_limits<float>::quiet_NaN(), 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Value << " x " << c.YFactor << " scale " << c.Scale);
        EXPECT_EQ(BarHeight(c.Value, c.YFactor, 410, c.Scale), c.Height);
    }
}

TEST(SpectrumCurve, NeverDrawsMorePointsThanTheRecordHolds)
{
    TDisplayPoints points;
    // The count is limited at both ends: 5000 gives the record's 4096 points and -3 gives none.
    for (const auto& [count, drawn] :
         {std::pair{512, 512}, std::pair{4096, 4096}, std::pair{5000, 4096}, std::pair{0, 0}, std::pair{-3, 0}}) {
        points.PointCount = count;
        EXPECT_EQ(DrawnPointCount(points), drawn) << count;
    }
}

// Pixels of the device window's picture: 640 x 460, white, scale 1.
class DiagramPixels : public ::testing::Test {
protected:
    DiagramPixels() : image(640, 460, QImage::Format_RGB32) { image.fill(Qt::white); }

    QColor At(int x, int y) const { return image.pixelColor(x, y); }

    QImage image;
    TDisplayParams params;
    // Tests set the few values they need and count on the others being zero, so that no further
    // bars appear.
    std::unique_ptr<TDisplayPoints> points = std::make_unique<TDisplayPoints>();
};

const QColor White(255, 255, 255);
const QColor Green(0, 128, 0);

TEST_F(DiagramPixels, AxesInBlackGridInGreyAndSilver)
{
    QPainter canvas(&image);
    DrawDiagramAxes(params, canvas, 1, 0, 0, false);
    // Read before end(), because the painter gives up its state there.
    EXPECT_EQ(canvas.pen().color(), GridColour);
    EXPECT_EQ(canvas.pen().width(), 2);
    canvas.end();

    // The places are chosen between crossing lines. X grid lines stand at +100, +150, +200 and
    // +250, so +110 and +210 touch none of them, and y 215 lies between the Y grid lines at 229
    // and 209.
    EXPECT_EQ(At(25 + 110, 430), AxisColour);      // X axis
    EXPECT_EQ(At(25, 430 - 215), AxisColour);      // Y axis
    EXPECT_EQ(At(25 + 50, 430 - 215), GridColour); // first X grid line
    EXPECT_EQ(At(25 + 51, 430 - 215), White);
    EXPECT_EQ(At(25 + 210, 430 - 1 - 20), MinorGridColour);
    EXPECT_EQ(At(25 + 210, 430 - 1 - 21), White);
    EXPECT_EQ(At(25 + 210, 430 - 1 - 100), GridColour);
    // A pen 2 wide covers the line's own row and the one above it: the major line at y 329 fills
    // 329 and 328 and leaves 327 white.
    EXPECT_EQ(At(25 + 210, 430 - 1 - 101), GridColour); // major lines are 2 pixels wide
    EXPECT_EQ(At(25 + 210, 430 - 1 - 102), White);
}

TEST_F(DiagramPixels, LabelsAreWrittenInBlackBelowTheAxis)
{
    QPainter canvas(&image);
    DrawDiagramAxes(params, canvas, 1, 0, 0, false);
    canvas.end();
    // "50" below the first grid line: some of its pixels are black.
    bool black = false;
    // The search starts at the top of the label, y 439, which is below the axis, and is narrow
    // enough to miss the labels at the origin and at 100. Black found here can come from this text
    // alone.
    for (int y = 430 + 9; y < 460; ++y) {
        for (int x = 25 + 50 - 4; x < 25 + 50 + 12; ++x) {
            black = black || At(x, y) == QColor(Qt::black);
        }
    }
    EXPECT_TRUE(black);
}

TEST_F(DiagramPixels, BarTopsAndEmptyPoints)
{
    points->PointCount = 40;
    points->Values[10] = 100;
    points->Values[20] = 0;
    points->Values[30] = -7;
    points->Values[40] = 1000;
    QPainter canvas(&image);
    canvas.setPen(QPen(Green, 2));
    DrawSpectrumCurve(params, *points, canvas, 1, 0, 0);
    canvas.end();

    // A bar of height 100 fills the rows from 330 to 329 + 100 = 429. It ends just above row 430,
    // where the axis lies, so drawing a curve leaves the axis row untouched.
    EXPECT_EQ(At(25 + 10, 430 - 100), Green);
    EXPECT_EQ(At(25 + 10, 430 - 101), White);
    EXPECT_EQ(At(25 + 10, 430 - 1), Green);
    EXPECT_EQ(At(25 + 10, 430), White);
    EXPECT_EQ(At(25 + 40, 430 - 410), Green); // clamped to MaxHeight
    EXPECT_EQ(At(25 + 40, 430 - 411), White);
    // The whole column is searched, because a bar drawn for a negative value would run downwards
    // from the axis.
    for (int y = 0; y < 460; ++y) {
        EXPECT_EQ(At(25 + 20, y), White) << y;
        EXPECT_EQ(At(25 + 30, y), White) << y;
    }
}

// Index 0 of the values is not a display point: nothing stands at the origin.
TEST_F(DiagramPixels, ValueZeroIsNeverDrawn)
{
    points->PointCount = 2;
    points->Values[0] = 300;
    points->Values[2] = 40;
    QPainter canvas(&image);
    // One pixel wide, so that the bar of point 2 does not reach into the column of point 1, which
    // has to stay white.
    canvas.setPen(QPen(Green, 1));
    DrawSpectrumCurve(params, *points, canvas, 1, 0, 0);
    canvas.end();
    for (int y = 0; y < 460; ++y) {
        EXPECT_EQ(At(25, y), White) << y;
        EXPECT_EQ(At(25 + 1, y), White) << y;
    }
    EXPECT_EQ(At(25 + 2, 430 - 40), Green);
}

TEST_F(DiagramPixels, CurveDrawsInCopyModeWhateverModeTheCanvasHad)
{
    points->PointCount = 10;
    points->Values[10] = 50;
    QPainter canvas(&image);
    canvas.setPen(QPen(Green, 2));
    // With this mode left on, green over white would give 255, 127, 255. The curve has to set its
    // own mode before it draws.
    canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    DrawSpectrumCurve(params, *points, canvas, 1, 0, 0);
    canvas.end();
    EXPECT_EQ(At(25 + 10, 430 - 25), Green);
}

TEST_F(DiagramPixels, ScaleAndOffsetPlaceTheBars)
{
    points->PointCount = 3;
    points->Values[3] = 20;
    QPainter canvas(&image);
    canvas.setPen(QPen(Green, 2));
    // At scale 2 the usual origin of 430 would lie at y 860, below the image. With 100 it lies at
    // 100 x 2 + 40 = 240.
    params.OriginY = 100;
    DrawSpectrumCurve(params, *points, canvas, 2, 30, 40);
    canvas.end();
    const QPoint origin(25 + 30, 100 * 2 + 40);
    EXPECT_EQ(At(origin.x() + 6, origin.y() - 40), Green);
    EXPECT_EQ(At(origin.x() + 6, origin.y() - 41), White);
}

// A canvas drawn smaller (a printed page fitted to its paper) shows bars that
// lie beyond its width in its own pixels: the last bar, at x 25 + 2000 and
// 20 high, stands at a quarter of that on the image.
TEST_F(DiagramPixels, ACanvasDrawnSmallerShowsTheBarsBeyondItsWidth)
{
    points->PointCount = 2000;
    points->Values[2000] = 20;
    QPainter canvas(&image);
    canvas.scale(0.25, 0.25);
    // Eight units wide, which leaves 2 pixels after the reduction to a quarter.
    canvas.setPen(QPen(Green, 8));
    DrawSpectrumCurve(params, *points, canvas, 1, 0, 0);
    canvas.end();
    // The bar stands at x 2025 / 4 = 506.25 and runs from y 107.5 up to 102.5, so row 105 is
    // inside it and row 101 above it. Leaving out bars by comparing x 2025 with the image's width
    // of 640 would lose it.
    EXPECT_EQ(At(506, 105), Green);
    EXPECT_EQ(At(506, 101), White);
}

TEST_F(DiagramPixels, PointCountBeyondTheRecordStopsAtItsLastValue)
{
    points->PointCount = std::numeric_limits<int32_t>::max();
    points->Values[MaxChannels] = 30;
    // Wider than the record's last point by 100 columns, so that bars drawn past the end would be
    // seen and not clipped away.
    QImage wide(MaxChannels + 100, 460, QImage::Format_RGB32);
    wide.fill(Qt::white);
    QPainter canvas(&wide);
    canvas.setPen(QPen(Green, 1));
    DrawSpectrumCurve(params, *points, canvas, 1, 0, 0);
    canvas.end();
    EXPECT_EQ(wide.pixelColor(25 + MaxChannels, 430 - 30), Green);
    for (int x = 25 + MaxChannels + 1; x < wide.width(); ++x) {
        // The row just above the axis is part of any bar that is at least 1 high, so one row is
        // enough to find a bar.
        EXPECT_EQ(wide.pixelColor(x, 430 - 1), White) << x;
    }
}

// The bars are the very pixels of vertical lines drawn with the canvas's pen,
// whatever its width, the scale and the offset.
TEST_F(DiagramPixels, BarsAreThePixelsOfTheirStrokedLines)
{
    points->PointCount = 60;
    for (int j = 1; j <= 60; ++j) {
        // Spreads the values over the range where heights change: point 12 gives 444 - 20 = 424,
        // which is cut to 410, and point 37 gives 19 - 20 = -1, which draws nothing.
        points->Values[j] = (j * 37) % 450 - 20;
    }
    for (const int penWidth : {1, 2, 3, 4}) {
        // At scale 2 the origin is at y 865, below the image, so the bars are also compared where
        // the image's lower edge cuts them. Pens wider than the scale make neighbouring bars
        // overlap.
        for (const int scale : {1, 2}) {
            image.fill(Qt::white);
            // QImage shares its data until one side is painted on, so both pictures start white
            // and then part.
            QImage reference = image;
            QPainter canvas(&image);
            canvas.setPen(QPen(Green, penWidth));
            DrawSpectrumCurve(params, *points, canvas, scale, 3, 5);
            canvas.end();
            QPainter lines(&reference);
            // The flat cap ends the line at its end points. The default square cap would lengthen
            // it by half the pen's width, and the bars must not have that extra length.
            lines.setPen(QPen(Green, penWidth, Qt::SolidLine, Qt::FlatCap));
            const int y0 = params.OriginY * scale + 5;
            for (int j = 1; j <= 60; ++j) {
                const int64_t h = BarHeight(points->Values[j], params.YFactor, params.MaxHeight, scale);
                const int x = params.OriginX + 3 + j * scale;
                if (h > 0) {
                    // The cast loses nothing: a height is at most 410 x 2 = 820 here.
                    lines.drawLine(x, y0, x, y0 - static_cast<int>(h));
                }
            }
            lines.end();
            EXPECT_EQ(image, reference) << "pen " << penWidth << ", scale " << scale;
        }
    }
}

} // namespace
} // namespace morvane
