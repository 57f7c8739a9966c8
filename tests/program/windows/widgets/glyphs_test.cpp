// The glyphs travel inside the windows library as resources: a missing,
// misnamed, resized or blank one shows up here, not as an empty tool button.
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace morvane {
namespace {

struct TGlyphCase {
    const char* Name;
    int Size;
};

// By where they are used: the main tool bar, the device window's run
// controls and tool panel, the y-scale buttons, the calibration panel's
// adjust button, the window icon.
const TGlyphCase GlyphCases[] = {
    {"open", 16},     {"save", 16},      {"print", 16},     {"netscan", 16}, {"run", 16},
    {"off", 16},      {"pause", 16},     {"continue", 16},  {"recall", 16},  {"clear", 16},
    {"swapunit", 16}, {"timerauto", 16}, {"info", 16},      {"setup", 16},   {"calibration", 16},
    {"draw", 16},     {"scaleup", 16},   {"scaledown", 16}, {"adjust", 16},  {"morvane73", 32},
};

QString GlyphPath(const TGlyphCase& glyph)
{
    return QStringLiteral(":/glyphs/%1.xpm").arg(QLatin1String(glyph.Name));
}

// A size as a failure shows it: "16x16".
std::string SizeText(const QSize& size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

struct TPixelCounts {
    int SeeThrough = 0;
    int Dark = 0;
    qsizetype OpaqueColours = 0;
};

TPixelCounts CountPixels(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TPixelCounts counts;
    QSet<QRgb> opaque;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                ++counts.SeeThrough;
                continue;
            }
            opaque.insert(pixel);
            counts.Dark += qGray(pixel) < 64 ? 1 : 0;
        }
    }
    counts.OpaqueColours = opaque.size();
    return counts;
}

TEST(Glyphs, EachLoadsFromTheResourceAtItsSize)
{
    for (const TGlyphCase& glyph : GlyphCases) {
        SCOPED_TRACE(glyph.Name);
        const QSize size(glyph.Size, glyph.Size);
        const QPixmap pixmap(GlyphPath(glyph));
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(SizeText(pixmap.size()), SizeText(size));
        const QIcon icon(GlyphPath(glyph));
        EXPECT_EQ(SizeText(icon.actualSize(QSize(64, 64))), SizeText(size));
        EXPECT_EQ(SizeText(icon.pixmap(size).size()), SizeText(size));
    }
}

// Readable on a light grey button: a see-through background, a dark outline
// and at least one colour besides it.
TEST(Glyphs, EachIsDrawnOnASeeThroughBackground)
{
    for (const TGlyphCase& glyph : GlyphCases) {
        SCOPED_TRACE(glyph.Name);
        const QImage image = QIcon(GlyphPath(glyph)).pixmap(glyph.Size, glyph.Size).toImage();
        const TPixelCounts counts = CountPixels(image);
        EXPECT_GT(counts.SeeThrough, 0);
        EXPECT_LT(counts.SeeThrough, glyph.Size * glyph.Size);
        EXPECT_GT(counts.Dark, 0);
        EXPECT_GE(counts.OpaqueColours, 2);
    }
}

TEST(Glyphs, TheResourceHoldsExactlyTheListedGlyphs)
{
    QStringList listed;
    for (const TGlyphCase& glyph : GlyphCases) {
        listed << QStringLiteral("%1.xpm").arg(QLatin1String(glyph.Name));
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(QDir(QStringLiteral(":/glyphs")).entryList(QDir::Files, QDir::Name), listed);
}

} // namespace
} // namespace morvane
