/*
 * Checks the spectrum report in three stages. The layout functions are compared as numbers first:
 * scale, places, labels and values of the text rows, with nothing painted. ReportPage then paints
 * the page into an image and looks at pixels of the head, the axis and the curve. ReportPrint last
 * sends whole jobs to a PDF printer and checks the result, the page count and the document name.
 * DeviceReport supplies the data of a device window, and FileReport changes it into that of a file
 * window.
 */
#include "printing/printprotocol.h"

#include "program/core/printing/pdfprinter.h"
#include "settings/language.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace morvane {
namespace {

// Fixed locales, so that the expected decimal separators do not depend on the settings of the
// machine running the tests.
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);
const TDeviceNames Names{QStringLiteral("GROUP"), QStringLiteral("TYPE")};

// A device window's protocol of node 3: a 7331-1 with serial 42, started on
// 5 March 2015 at 09:07:45, 512 display points, calibrated 1.5 to 1460 keV.
std::unique_ptr<TSpectrumReport> DeviceReport()
{
    auto report = std::make_unique<TSpectrumReport>();
    report->Points.PointCount = 512;
    report->EnergyFirst = 1.5F;
    report->EnergyLast = 1460.0F;
    report->Comment = QStringLiteral("Cs-137, 10 cm");
    report->Description = {16, 5, 42};
    report->State.StartYear = 2015;
    report->State.StartMonth = 3;
    report->State.StartDay = 5;
    report->State.StartHour = 9;
    report->State.StartMinute = 7;
    report->State.StartSecond = 45;
    report->State.RecordingTime = 3600;
    // Of these six values the report prints the second, third and fourth: delay 2, width 16 Bit
    // and offset 100.
    report->Setup = {12, 2, 16, 100, 1, 600};
    report->Node = 3;
    report->Caption = QStringLiteral("Detector 3");
    return report;
}

// Takes the device report and clears its node and setup. The tests expect such a report to print
// no setup rows, but to carry a title above the head.
std::unique_ptr<TSpectrumReport> FileReport()
{
    auto report = DeviceReport();
    report->Node = 0;
    report->Setup = {};
    report->Caption = QStringLiteral("/data/spectra/run1.mvb");
    return report;
}

TPageLayout Portrait()
{
    return ComputePageLayout(true, QSize(4760, 6814), 600);
}

// Compares the whole text, so "2" does not match "512", and returns the first match. The pointer
// leads into texts and is valid only as long as that vector is alive and unchanged.
const TPrintText* Find(const std::vector<TPrintText>& texts, const QString& text)
{
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const TPrintText& t) { return t.Text == text; });
    return it == texts.end() ? nullptr : &*it;
}

// Where text stands, or (-1, -1) when it is not printed.
QPoint PlaceOf(const std::vector<TPrintText>& texts, const QString& text)
{
    const TPrintText* found = Find(texts, text);
    return found == nullptr ? QPoint(-1, -1) : found->At;
}

TEST(ReportLayout, ZoomChoosesTheDiagramScale)
{
    struct TCase {
        int32_t Zoom;
        int32_t Scale;
    };
    // Each doubling of the zoom from 1 to 8 takes one off the scale, from 4 down to 1. Any other
    // value, such as 3, 16 or -8, falls back to scale 4.
    for (const TCase c :
         {TCase{1, 4}, TCase{2, 3}, TCase{4, 2}, TCase{8, 1}, TCase{3, 4}, TCase{16, 4}, TCase{0, 4}, TCase{-8, 4}}) {
        EXPECT_EQ(ReportDiagramScale(c.Zoom), c.Scale) << c.Zoom;
    }
}

TEST(ReportLayout, CommentAndDataFollowTheDiagramsHeight)
{
    TDisplayParams params;
    const TReportLayout zoom1 = LayoutReport(Portrait(), params);
    EXPECT_EQ(zoom1.Scale, 4);
    // The 240 is a distance in dots and does not follow the line height: ReportPage expects the
    // same 240 at 300 dots per inch, where a line is 39 high instead of 80.
    EXPECT_EQ(zoom1.DiagramOffset, QPoint(150, 100 + 240));
    // The diagram is 430 units high, here 1720 at scale 4, so the comment starts at 340 + 1720 +
    // 80 = 2140 and the data 100 below it, at 2240. At scale 1 the comment moves up to 850.
    EXPECT_EQ(zoom1.CommentTop, 340 + 430 * 4 + 80);
    EXPECT_EQ(zoom1.InfoTop, 340 + 430 * 4 + 80 + 100);

    params.Zoom = 8;
    const TReportLayout zoom8 = LayoutReport(Portrait(), params);
    EXPECT_EQ(zoom8.Scale, 1);
    EXPECT_EQ(zoom8.CommentTop, 340 + 430 + 80);
}

TEST(ReportEnergy, OneDecimalWithTheLocalesSeparatorAndNoGrouping)
{
    struct TCase {
        float Energy;
        const QLocale* Locale;
        const char* Expected;
    };
    // 0.25 and -2.25 are exact in binary, so these rows show that halves round away from zero.
    // -0.04 rounds to zero and must lose its minus sign, and 1234.6 has no thousands separator.
    const TCase cases[] = {
        {0, &English, "0.0 keV"},          {0, &German, "0,0 keV"},        {1234.56F, &English, "1234.6 keV"},
        {1234.56F, &German, "1234,6 keV"}, {0.25F, &English, "0.3 keV"},   {-2.25F, &English, "-2.3 keV"},
        {-0.04F, &English, "0.0 keV"},     {1460, &English, "1460.0 keV"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(FormatReportEnergy(c.Energy, *c.Locale), QString::fromUtf8(c.Expected));
    }
}

TEST(ReportTexts, DeviceWindowRowsAndPlaces)
{
    const TPageLayout layout = Portrait();
    const auto report = DeviceReport();
    const std::vector<TPrintText> texts =
        LayoutReportTexts(layout, ProtocolLabels(LanguageEnglish), *report, Names, English);
    const int lh = 80;
    // Gives 2240, so the headings stand at 2320 and row k at 2420 + 80 * k, with 20 extra below
    // the heading.
    const int infoTop = 340 + 1720 + 80 + 100;
    const int heading = infoTop + lh;
    const auto row = [&](int k) { return heading + lh + 20 + k * lh; };
    const int mx = 150 + 1000;

    EXPECT_EQ(PlaceOf(texts, "Cs-137, 10 cm"), QPoint(160, infoTop - 100 + lh));

    // Values stand 380 right of their labels. In the measurement block the start time takes row 1
    // without a label, and row 4 stays empty before the setup rows. PlaceOf finds the first match
    // only, which is enough because no text occurs twice here.
    const std::vector<std::pair<QString, QPoint>> expected{
        {"DEVICEINFORMATIONS", {150, heading}},
        {"Devicegroup:", {150, row(0)}},
        {"GROUP", {530, row(0)}},
        {"Devicetype:", {150, row(1)}},
        {"TYPE", {530, row(1)}},
        {"Serialnumber:", {150, row(2)}},
        {"00042", {530, row(2)}},
        {"MEASUREMENT INFORMATIONS", {mx, heading}},
        {"Starting time:", {mx, row(0)}},
        {"05.03.2015", {mx + 380, row(0)}},
        {"09:07:45", {mx + 380, row(1)}},
        {"Recording time:", {mx, row(2)}},
        {"3600 sec", {mx + 380, row(2)}},
        {"Channels:", {mx, row(3)}},
        {"512", {mx + 380, row(3)}},
        {"Delay:", {mx, row(5)}},
        {"2", {mx + 380, row(5)}},
        {"Channelwidth:", {mx, row(6)}},
        {"16 Bit", {mx + 380, row(6)}},
        {"Offset:", {mx, row(7)}},
        {"100", {mx + 380, row(7)}},
        {"CALIBRATION", {150, infoTop + 6 * lh + 30}},
        {"E_min:", {150, infoTop + 7 * lh + 50}},
        {"1.5 keV", {530, infoTop + 7 * lh + 50}},
        {"E_max:", {150, infoTop + 8 * lh + 50}},
        {"1460.0 keV", {530, infoTop + 8 * lh + 50}},
    };
    for (const auto& [text, place] : expected) {
        EXPECT_EQ(PlaceOf(texts, text), place) << text.toStdString();
    }
    for (const TPrintText& t : texts) {
        const bool heading =
            t.Text == "DEVICEINFORMATIONS" || t.Text == "MEASUREMENT INFORMATIONS" || t.Text == "CALIBRATION";
        EXPECT_EQ(t.Underlined, heading) << t.Text.toStdString();
    }
    EXPECT_EQ(texts.size(), expected.size() + 1); // and the comment: nothing else, the time row has no label
}

TEST(ReportTexts, FileWindowHasNoSetupRows)
{
    const auto report = FileReport();
    const std::vector<TPrintText> texts =
        LayoutReportTexts(Portrait(), ProtocolLabels(LanguageEnglish), *report, Names, English);
    for (const char* label : {"Delay:", "Channelwidth:", "Offset:"}) {
        EXPECT_EQ(Find(texts, label), nullptr) << label;
    }
    // The channel count comes from the display points and not from the setup, so it stays when the
    // setup rows go.
    EXPECT_NE(Find(texts, "Channels:"), nullptr);
}

TEST(ReportTexts, LandscapePutsTheCalibrationBesideTheOtherBlocks)
{
    const TPageLayout layout = ComputePageLayout(false, QSize(6814, 4760), 600);
    const auto report = DeviceReport();
    const std::vector<TPrintText> texts =
        LayoutReportTexts(layout, ProtocolLabels(LanguageEnglish), *report, Names, English);
    // In portrait the calibration stands below the device block; here all three headings share the
    // line at 2370, in columns 1000 apart starting at the origin's x of 20.
    const int heading = 150 + 240 + 1720 + 80 + 100 + 80;
    EXPECT_EQ(PlaceOf(texts, "DEVICEINFORMATIONS"), QPoint(20, heading));
    EXPECT_EQ(PlaceOf(texts, "MEASUREMENT INFORMATIONS"), QPoint(1020, heading));
    EXPECT_EQ(PlaceOf(texts, "CALIBRATION"), QPoint(2020, heading));
    EXPECT_EQ(PlaceOf(texts, "E_min:"), QPoint(2020, heading + 100));
}

TEST(ReportTexts, GermanLabelsAndLocale)
{
    const auto report = DeviceReport();
    const std::vector<TPrintText> texts =
        LayoutReportTexts(Portrait(), ProtocolLabels(LanguageGerman), *report, Names, German);
    for (const char* text : {"GERÄTEINFORMATIONEN", "Gerätegruppe:", "MESSINFORMATIONEN", "Startzeit:", "Verzögerung",
                             "Kanalweite:", "KALIBRIERUNG", "1,5 keV", "1460,0 keV"}) {
        EXPECT_NE(Find(texts, QString::fromUtf8(text)), nullptr) << text;
    }
}

TEST(ReportTexts, SerialNumbersHaveFiveDigits)
{
    auto report = DeviceReport();
    // Covers the whole range of the 16-bit field: short numbers are filled up with zeros, and
    // 65535 takes all five digits.
    for (const auto& [serial, text] : {std::pair{0, "00000"}, std::pair{42, "00042"}, std::pair{65535, "65535"}}) {
        report->Description.SerialNumber = static_cast<uint16_t>(serial);
        const std::vector<TPrintText> texts =
            LayoutReportTexts(Portrait(), ProtocolLabels(LanguageEnglish), *report, Names, English);
        EXPECT_NE(Find(texts, text), nullptr) << text;
    }
}

TEST(ReportTexts, ChannelsAreTheDiagramsDisplayPoints)
{
    auto report = DeviceReport();
    report->Points.PointCount = 1024;
    const std::vector<TPrintText> texts =
        LayoutReportTexts(Portrait(), ProtocolLabels(LanguageEnglish), *report, Names, English);
    // Only the column is compared, 1530: the value has to stand beside its label in the
    // measurement block.
    EXPECT_EQ(PlaceOf(texts, "1024").x(), 1150 + 380);
}

// The page painted into an image of an A4 page at 300 dots per inch.
class ReportPage : public ::testing::Test {
protected:
    ReportPage() : image(2480, 3508, QImage::Format_RGB32)
    {
        // 300 dots per inch are 300 / 0.0254 = 11811 dots per metre, the unit QImage takes.
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        image.fill(Qt::white);
    }

    // Whether the page was drawn smaller to fit on the paper.
    bool Paint(const TSpectrumReport& report)
    {
        // Lives only for this call, so painting has ended before a test reads the image.
        QPainter painter(&image);
        TProtocolCanvas page(painter, layout, ProtocolLabels(LanguageEnglish), {});
        PaintSpectrumReport(page, report);
        // Drawing the page smaller leaves a scale in the painter's transform; at full size it
        // remains the identity.
        return !painter.transform().isIdentity();
    }

    // Counts pure black only, so the grey closing line of the diagram does not pass for ink.
    // QRect's right and bottom are the last pixels inside the area, hence the <= in both loops.
    bool AnyBlack(const QRect& area) const
    {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.pixelColor(x, y) == QColor(Qt::black)) {
                    return true;
                }
            }
        }
        return false;
    }

    QImage image;
    const TPageLayout layout = ComputePageLayout(true, QSize(2480, 3508), 300);
    // Comes to (175, 2060); point j of the curve is drawn at x = 175 + 4 * j.
    const QPoint origin{150 + 25, 100 + 240 + 430 * 4}; // the diagram's origin at scale 4
};

TEST_F(ReportPage, HeadDiagramAndBlackCurve)
{
    auto report = DeviceReport();
    report->Points.Values[110] = 50; // 200 pixels at scale 4
    Paint(*report);
    EXPECT_EQ(image.pixelColor(150, 100), QColor(Qt::black)); // head frame
    // The head is 195 high at this resolution, so the frame's last row is 194 below its first.
    EXPECT_EQ(image.pixelColor(150 + layout.FrameWidth - 1, 100 + 194), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(160, 110), QColor(Qt::white));                     // inside the head
    EXPECT_EQ(image.pixelColor(origin.x() + 300, origin.y()), QColor(Qt::black)); // X axis
    // Point 110 lies 110 * 4 = 440 right of the origin. The bar's top pixel is exactly 200 above
    // the axis, so the pixel at 201 must still be white.
    EXPECT_EQ(image.pixelColor(origin.x() + 440, origin.y() - 200), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(origin.x() + 440, origin.y() - 201), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(origin.x() + 530 * 4, origin.y() - 300), QColor(128, 128, 128)); // closing line
}

// A spectrum of more points than the Standard sheet's 512 (a file of 768
// channels) runs on right of the X axis: the page is drawn smaller, as
// one too small for the protocol is, so that its last point is still on the
// paper. The Standard protocol is drawn as it is laid out, at full size.
TEST_F(ReportPage, TheWholeCurveIsOnThePaper)
{
    for (const int32_t points : {512, 768}) {
        SCOPED_TRACE(points);
        // The image belongs to the fixture and would otherwise keep the previous curve.
        image.fill(Qt::white);
        auto report = FileReport();
        report->Points.PointCount = points;
        report->Points.Values[points] = 100; // only the last point has a bar, 400 pixels high at scale 4
        const int lastBar = origin.x() + points * 4;
        // For 512 points the last bar is at 175 + 2048 = 2223, and with 10 to spare it fits into
        // 2480: factor 1. For 768 it is at 3247, so the factor is 2480 / 3257, about 0.761, and
        // the bar lands at 2472.
        const double factor = std::min(1.0, 2480.0 / (lastBar + 10)); // the paper over the width needed
        EXPECT_EQ(Paint(*report), factor < 1);
        const int x = qRound(lastBar * factor);
        // The band ends 10 short of the bar's top and 10 above the axis, so neither the axis nor
        // rounding at the top can decide the result.
        const int top = qRound((origin.y() - 390) * factor);
        const int bottom = qRound((origin.y() - 10) * factor);
        EXPECT_LT(x, image.width());
        // Two pixels to either side allow for a scaled bar falling between pixel columns; right of
        // them nothing black may follow.
        EXPECT_TRUE(AnyBlack(QRect(QPoint(x - 2, top), QPoint(x + 1, bottom))));
        EXPECT_FALSE(AnyBlack(QRect(QPoint(x + 2, top), QPoint(image.width() - 1, bottom))));
    }
}

TEST_F(ReportPage, OnlyAFileWindowHasATitleAboveTheHead)
{
    // Ends at row 99, just above the head frame's first row at 100, so the frame itself does not
    // count as a title.
    const QRect aboveHead(0, 0, image.width(), 100);
    Paint(*DeviceReport());
    EXPECT_FALSE(AnyBlack(aboveHead));

    image.fill(Qt::white);
    Paint(*FileReport());
    EXPECT_TRUE(AnyBlack(aboveHead));
}

class ReportPrint : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration: folder has to stay ahead of
    // fileName, which is built from its path.
    ReportPrint() : printer(QPrinter::HighResolution), fileName(folder.filePath(QStringLiteral("report.pdf"))) {}

    QTemporaryDir folder;
    QPrinter printer;
    QString fileName;
    TSettings settings;
    TSystemState system;
};

TEST_F(ReportPrint, OnePageInEitherOrientation)
{
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        test::SetUpPdfPrinter(printer, fileName, orientation);
        auto report = DeviceReport();
        for (int j = 1; j <= 512; ++j) {
            // A sawtooth that climbs to 399 and starts again, so that the whole width carries
            // bars: 399 * 4 = 1596 stays below the diagram's height of 1720.
            report->Points.Values[j] = j % 400;
        }
        ASSERT_TRUE(PrintSpectrumReport(printer, settings, system, *report));
        // Read only after PrintSpectrumReport has returned, when the job has ended and the file is
        // complete.
        const QByteArray pdf = test::ReadPdf(fileName);
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(test::PdfPageCount(pdf), 1);
        // The settings are left as constructed, which gives the German title.
        EXPECT_EQ(printer.docName(), QStringLiteral("VARNOK MORVANE Protokoll"));
    }
}

TEST_F(ReportPrint, FrenchPrintsTheEnglishTitle)
{
    test::SetUpPdfPrinter(printer, fileName);
    settings.Language = LanguageFrench;
    ASSERT_TRUE(PrintSpectrumReport(printer, settings, system, *FileReport()));
    EXPECT_EQ(printer.docName(), QStringLiteral("VARNOK MORVANE Protocol"));
}

TEST_F(ReportPrint, APrinterThatRefusesTheJobIsReported)
{
    // Nothing creates the folder named missing, so the output file cannot be opened and the call
    // has to return false.
    test::SetUpPdfPrinter(printer, folder.filePath(QStringLiteral("missing/report.pdf")));
    EXPECT_FALSE(PrintSpectrumReport(printer, settings, system, *DeviceReport()));
}

} // namespace
} // namespace morvane
