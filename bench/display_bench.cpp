// One refresh of a device window's picture at the extra large sheet, as the
// window does it each time its spectrum comes in: clear the image, draw the
// axes, bin 4096 channels into 4096 display points and draw their bars.
#include "diagram/binning.h"
#include "diagram/diagram.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int ExtraLargeZoom = 8;
constexpr int BoxHeight = 460;

// A photopeak on a falling background, counts in the thousands.
std::unique_ptr<morvane::TSpectrumRecord> GammaSpectrum()
{
    auto spectrum = std::make_unique<morvane::TSpectrumRecord>();
    spectrum->ChannelCount = MaxChannels;
    for (int c = 0; c < MaxChannels; ++c) {
        const double peak = 3000 * std::exp(-0.5 * std::pow((c - 1900) / 60.0, 2));
        spectrum->Counts[c] = static_cast<int32_t>(peak + 800 * std::exp(-c / 900.0) + 20);
    }
    return spectrum;
}

void RedrawExtraLargeSheet(benchmark::State& state)
{
    morvane::TDisplayParams params;
    params.Zoom = ExtraLargeZoom;
    params.Points = 512 * ExtraLargeZoom;
    params.Width = 520 * ExtraLargeZoom;
    params.FullScale = 4000;
    params.YFactor = 400.0f / params.FullScale;
    const auto spectrum = GammaSpectrum();
    auto points = std::make_unique<morvane::TDisplayPoints>();
    QImage bitmap(params.Width + 65, BoxHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        bitmap.fill(Qt::white);
        QPainter canvas(&bitmap);
        morvane::DrawDiagramAxes(params, canvas, 1, 0, 0, false);
        morvane::BinSpectrum(*spectrum, morvane::ChannelsPerPoint(12, 4, 1), *points);
        canvas.setPen(QPen(QColor(0, 128, 0), 2));
        morvane::DrawSpectrumCurve(params, *points, canvas, 1, 0, 0);
        canvas.end();
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
BENCHMARK(RedrawExtraLargeSheet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv); // the axes' labels need the application's fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
