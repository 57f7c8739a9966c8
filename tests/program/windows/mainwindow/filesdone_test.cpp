// The whole round of files and printing as an operator goes through it: a
// measured spectrum saved in both formats, the binary file opened again as it
// was, an export and a text file opened, the protocol printed.
#include "program/windows/filefixture.h"
#include "program/windows/mainwindow/poppler.h"

#include <QLineEdit>

#include <algorithm>
#include <numeric>

namespace morvane {
namespace {

using test::FileFixture;

// Dark pixels of the image inside rect.
int DarkPixels(const QImage& image, const QRect& rect)
{
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        }
    }
    return dark;
}

class FilesDone : public FileFixture {};

TEST_F(FilesDone, SaveOpenAgainShowTextAndPrintTheProtocol)
{
    StartIn();
    TCanDvcChild& device = MeasuredWindow(test::WideNode, 120);
    StartPicking(device);
    Calibrate(device, 100, 200, 400, 800); // 2 keV per display point from 0 keV
    ASSERT_TRUE(device.DisplayParams.Calibrated);
    ASSERT_FLOAT_EQ(device.DisplayParams.EnergyFirst, 2.0F);
    ASSERT_FLOAT_EQ(device.DisplayParams.EnergyLast, 1024.0F);
    auto* comment = Part<QLineEdit>(device, "EditComment");
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("Cs-137 at 10 cm"));

    fileDialogs.Choose(DataPath(QStringLiteral("run1")), 1);
    Item("FileItemSave")->trigger();
    fileDialogs.Choose(DataPath(QStringLiteral("run1")), 2);
    Item("FileItemSave")->trigger();
    ASSERT_TRUE(QFile::exists(DataPath(QStringLiteral("run1.MVB"))));
    ASSERT_TRUE(QFile::exists(DataPath(QStringLiteral("run1.MVA"))));

    // The binary file again, in a window of its own.
    OpenFile(DataPath(QStringLiteral("run1.MVB")), 1);
    auto* reopened = ActiveWindow<TCanDvcChild>();
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, &device);
    const TSpectrumRecord& before = device.Data.SpectrumRecord;
    const TSpectrumRecord& after = reopened->Data.SpectrumRecord;
    ASSERT_EQ(after.ChannelCount, before.ChannelCount);
    EXPECT_TRUE(std::equal(after.Counts, after.Counts + after.ChannelCount, before.Counts));
    EXPECT_GT(std::accumulate(after.Counts, after.Counts + after.ChannelCount, int64_t{0}), 10000);
    EXPECT_EQ(reopened->Data.Comment, QStringLiteral("Cs-137 at 10 cm"));
    EXPECT_TRUE(reopened->DisplayParams.Calibrated);
    EXPECT_FLOAT_EQ(reopened->DisplayParams.EnergyFirst, device.DisplayParams.EnergyFirst);
    EXPECT_FLOAT_EQ(reopened->DisplayParams.EnergyLast, device.DisplayParams.EnergyLast);
    EXPECT_FLOAT_EQ(reopened->DisplayParams.KeVPerPoint, device.DisplayParams.KeVPerPoint);
    EXPECT_FLOAT_EQ(reopened->DisplayParams.EnergyOffset, device.DisplayParams.EnergyOffset);
    QMdiSubWindow* reopenedChild = Active();

    // An export of a few channels.
    OpenFile(Write(QStringLiteral("export.MVC"), TextExport(5, {11, 12, 13})), 3);
    ASSERT_NE(ActiveWindow<TCanDvcChild>(), nullptr);
    EXPECT_EQ(ActiveWindow<TCanDvcChild>()->Data.SpectrumRecord.StartChannel, 5);
    EXPECT_EQ(ActiveWindow<TCanDvcChild>()->Data.SpectrumRecord.ChannelCount, 3);

    // The tagged text file as text.
    OpenFile(DataPath(QStringLiteral("run1.MVA")), 2);
    auto* text = ActiveWindow<TMorvaneTextChild>();
    ASSERT_NE(text, nullptr);
    const QStringList lines = ShownLines(*text);
    ASSERT_GT(lines.size(), 4096);
    EXPECT_EQ(lines.first(), QStringLiteral("ADR\t1"));
    EXPECT_TRUE(lines.contains(QStringLiteral("SIZE\t4096")));
    EXPECT_EQ(lines.last(), QStringLiteral("INFO\tCs-137 at 10 cm"));

    // The reopened file's protocol.
    Frame()->setActiveSubWindow(reopenedChild);
    const QString pdf = DataPath(QStringLiteral("protocol.pdf"));
    printDialogs.PdfFileName = pdf;
    Item("FileItemPrint")->trigger();
    const QStringList pages = test::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char* label : {"VARNOK MORVANE Protocol", "RUN1.MVB", "Cs-137 at 10 cm", "DEVICEINFORMATIONS",
                              "MEASUREMENT INFORMATIONS", "CALIBRATION", "2.0 keV", "1024.0 keV"}) {
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(label))) << label;
    }
    // Rendered at 75 dots per inch, a quarter of the printer's pixels: the
    // curve fills the diagram above its X axis, the page beside it is white.
    const QImage page = test::RenderFirstPage(pdf, DataPath(QStringLiteral("protocol.png")), 75);
    ASSERT_FALSE(page.isNull());
    const int axisY = (100 + 240 + 430 * 4) / 4;
    const QRect diagram(QPoint((150 + 25 * 4) / 4 + 2, (100 + 240) / 4), QPoint((150 + 555 * 4) / 4, axisY - 3));
    EXPECT_GT(DarkPixels(page, diagram), 1000);
    EXPECT_EQ(DarkPixels(page, QRect(0, axisY + 30, 30, 100)), 0);
    EXPECT_EQ(dialogs.Shown.size(), 2U); // the two saves were told
}

} // namespace
} // namespace morvane
