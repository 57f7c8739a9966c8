// A text window opened on a large file, as File, Open with a text filter
// does it: the window is made (which loads the file), shown and painted once.
// Each case reports the time that takes and the process's peak resident
// memory meanwhile (peak_MB), with the file's size and lines.
//
// The files: 50 MB of line breaks (LF, and CR LF), 2 million short lines of
// 16 bytes (32 MB), a 4096-channel export for comparison, a single line of
// 8 MiB, and files of the largest size shown (64 MiB) in German words, in
// UTF-8 and in Windows-1252, which the window tells apart by reading them,
// the latter also with its one letter beyond ASCII at the very end.
//
// The 64 MiB files are also decoded alone, from their bytes in memory, to
// show what reading their characters takes of opening them, and checked
// alone for UTF-8, as the decoding does first.
//
// On the single line, also what the operator does next, each with the
// repaint it brings: a scroll step with the arrow key, a jump to another
// place of the line (the scroll bar dragged), and a click at the right end of
// the window scrolled to the line's end.
#include "spectrumfiles/ansitext.h"
#include "startup/programcontext.h"
#include "textwindow/morvanetextchild.h"
#include "textwindow/textmemo.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

class TSilentDialogs : public morvane::TMessageDialogService {
public:
    morvane::TModalResult Show(morvane::TDialogType, morvane::TDialogButtons, const QString&) override
    {
        ++Shown;
        return morvane::TModalResult::Ok;
    }
    void Beep() override {}

    int Shown = 0;
};

// A file made of Pieces times what Piece gives (about a megabyte each), so
// that making it takes no memory of its size.
struct TTextFile {
    const char* Name;
    int Pieces;
    std::function<QByteArray(int)> Piece;
};

// The largest resident size of this process since the last reset, in bytes.
double PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        double kilobytes = 0;
        if (key == "VmHWM:" && status >> kilobytes) {
            return kilobytes * 1024;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// The peak starts again from the present size.
void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

QString MakeFile(const QTemporaryDir& folder, const TTextFile& kind)
{
    const QString path = folder.filePath(QString::fromLatin1(kind.Name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    for (int i = 0; i < kind.Pieces; ++i) {
        file.write(kind.Piece(i));
    }
    return path;
}

void OpenTextWindow(benchmark::State& state, const TTextFile& kind)
{
    const QTemporaryDir folder;
    const QString path = MakeFile(folder, kind);
    TSilentDialogs dialogs;
    morvane::TProgramContext context(dialogs);
    context.System.CurrentFileName = path;
    double peak = 0;
    qsizetype lines = 0;
    for (auto _ : state) {
        ResetPeakResident();
        auto window = std::make_unique<morvane::TMorvaneTextChild>(context);
        window->resize(435, 300);
        window->show();
        benchmark::DoNotOptimize(window->grab());
        lines = window->Lines().Count();
        peak = std::max(peak, PeakResidentBytes());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    if (dialogs.Shown > 0) {
        state.SkipWithError("the window did not show the file");
    }
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
    state.counters["lines"] = static_cast<double>(lines);
}

constexpr int Megabyte = 1000 * 1000;
constexpr int ShortLineBytes = 16;
constexpr int ShortLinesPerPiece = Megabyte / ShortLineBytes;

const TTextFile LineFeeds{"linefeeds.mva", 50, [](int) { return QByteArray(Megabyte, '\n'); }};
const TTextFile CrLfs{"crlfs.mva", 50, [](int) { return QByteArray("\r\n").repeated(Megabyte / 2); }};

// 2 million lines of channel, TAB, count: "      1\t    10\r\n".
const TTextFile ShortLines{"short.mvc", 2 * 1000 * 1000 / ShortLinesPerPiece, [](int piece) {
                               QByteArray bytes;
                               bytes.reserve(Megabyte);
                               for (int i = 0; i < ShortLinesPerPiece; ++i) {
                                   const int line = piece * ShortLinesPerPiece + i + 1;
                                   bytes += QByteArray::number(line).rightJustified(7) + '\t' +
                                            QByteArray::number(line % 100000).rightJustified(6) + "\r\n";
                               }
                               return bytes;
                           }};

const TTextFile Export{"export.mvc", 1, [](int) {
                           QByteArray bytes = "Morvane export\r\nCHANNEL\tCOUNTS\r\n";
                           for (int channel = 1; channel <= 4096; ++channel) {
                               bytes += QByteArray::number(channel) + '\t' + QByteArray::number(channel % 977) + "\r\n";
                           }
                           return bytes;
                       }};

constexpr int Mebibyte = 1024 * 1024;

// Words and blanks, without a line break.
const TTextFile LongLine{"longline.mva", 8, [](int) {
                             return QByteArray("Morvane 73xx spectrum 4096 channels, 662 keV photopeak; ")
                                 .repeated(Mebibyte / 56 + 1)
                                 .left(Mebibyte);
                         }};

// Pieces of whole lines, filled up with blanks to a mebibyte, so that no
// character is cut at the end of a piece.
QByteArray WholeLines(const QByteArray& line)
{
    return line.repeated(Mebibyte / line.size()).leftJustified(Mebibyte, ' ');
}

constexpr int LargestPieces = 64;

const TTextFile Utf8Words{"utf8.mva", LargestPieces, [](int) {
                              return WholeLines("Gr\xC3\xBC\xC3\x9F"
                                                "e aus Z\xC3\xBCrich: 662 keV\r\n");
                          }};
const TTextFile AnsiWords{"ansi.mva", LargestPieces, [](int) {
                              return WholeLines("Gr\xFC\xDF"
                                                "e aus Z\xFCrich: 662 keV\r\n");
                          }};
const TTextFile AnsiAtTheEnd{"ansilast.mva", LargestPieces, [](int piece) {
                                 QByteArray bytes = WholeLines("Gruesse aus Zuerich: 662 keV\r\n");
                                 if (piece == LargestPieces - 1) {
                                     bytes.back() = '\xB5';
                                 }
                                 return bytes;
                             }};

QByteArray WholeFile(const TTextFile& kind)
{
    QByteArray bytes;
    for (int i = 0; i < kind.Pieces; ++i) {
        bytes += kind.Piece(i);
    }
    return bytes;
}

void DecodeText(benchmark::State& state, const TTextFile& kind)
{
    const QByteArray bytes = WholeFile(kind);
    qsizetype characters = 0;
    for (auto _ : state) {
        characters = morvane::DecodeTextFile(bytes).size();
    }
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["characters"] = static_cast<double>(characters);
}

void CheckUtf8(benchmark::State& state, const TTextFile& kind)
{
    const QByteArray bytes = WholeFile(kind);
    bool utf8 = false;
    for (auto _ : state) {
        utf8 = QByteArrayView(bytes).isValidUtf8();
        benchmark::DoNotOptimize(utf8);
    }
    state.counters["utf8"] = utf8 ? 1 : 0;
}

// The window on the long line, shown and painted, for the cases that act on it.
class TLongLineWindow {
public:
    TLongLineWindow() : dialogs(), context(dialogs), path(MakeFile(folder, LongLine))
    {
        context.System.CurrentFileName = path;
        window = std::make_unique<morvane::TMorvaneTextChild>(context);
        window->resize(435, 300);
        window->show();
        window->grab();
        memo = window->findChild<morvane::TTextMemo*>(QStringLiteral("Memo1"));
    }

    bool Shown() const { return dialogs.Shown == 0 && memo != nullptr && Bar().maximum() > 0; }
    QScrollBar& Bar() const { return *memo->horizontalScrollBar(); }
    void Paint() const { benchmark::DoNotOptimize(memo->viewport()->grab()); }

    // A left click at point of the memo's viewport.
    void Click(QPointF point) const
    {
        QWidget* viewport = memo->viewport();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, viewport->mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &event);
        }
    }

private:
    QTemporaryDir folder;
    TSilentDialogs dialogs;
    morvane::TProgramContext context;
    QString path;
    std::unique_ptr<morvane::TMorvaneTextChild> window;
    morvane::TTextMemo* memo = nullptr;
};

void ScrollStepAlongLongLine(benchmark::State& state)
{
    const TLongLineWindow shown;
    for (auto _ : state) {
        shown.Bar().triggerAction(QAbstractSlider::SliderSingleStepAdd);
        shown.Paint();
    }
    if (!shown.Shown()) {
        state.SkipWithError("the window did not show the line");
    }
}

// Each jump lands a hundredth of the line further, round and round.
void JumpAcrossLongLine(benchmark::State& state)
{
    const TLongLineWindow shown;
    int jump = 0;
    for (auto _ : state) {
        jump = (jump + 1) % 100;
        shown.Bar().setValue(static_cast<int>(static_cast<qint64>(shown.Bar().maximum()) * jump / 100));
        shown.Paint();
    }
    if (!shown.Shown()) {
        state.SkipWithError("the window did not show the line");
    }
}

void ClickAtTheEndOfLongLine(benchmark::State& state)
{
    const TLongLineWindow shown;
    shown.Bar().setValue(shown.Bar().maximum());
    shown.Paint();
    for (auto _ : state) {
        shown.Click(QPointF(300, 8));
        shown.Paint();
    }
    if (!shown.Shown()) {
        state.SkipWithError("the window did not show the line");
    }
}

BENCHMARK_CAPTURE(OpenTextWindow, line_feeds_50MB, LineFeeds)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenTextWindow, cr_lf_50MB, CrLfs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenTextWindow, short_lines_2M, ShortLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenTextWindow, export_4096, Export)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenTextWindow, one_line_8MiB, LongLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenTextWindow, utf8_64MiB, Utf8Words)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenTextWindow, windows1252_64MiB, AnsiWords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenTextWindow, windows1252_last_byte_64MiB, AnsiAtTheEnd)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(DecodeText, utf8_64MiB, Utf8Words)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DecodeText, windows1252_64MiB, AnsiWords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DecodeText, windows1252_last_byte_64MiB, AnsiAtTheEnd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CheckUtf8, utf8_64MiB, Utf8Words)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CheckUtf8, windows1252_64MiB, AnsiWords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CheckUtf8, windows1252_last_byte_64MiB, AnsiAtTheEnd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScrollStepAlongLongLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(JumpAcrossLongLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ClickAtTheEndOfLongLine)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
