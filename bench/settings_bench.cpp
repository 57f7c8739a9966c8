// The settings read at start, as start-up reads them: section Common written,
// then every setting read with its default (TIniFile::ReadSettings). Each run
// reads a file that this process has not read just before, as a new start of
// the program does: the runs take turns between two copies of the file.
//
// The files: a normal settings file (every key the program writes, about
// 1.5 KB), and the same after 10 MB of other keys in a section of their own,
// which every look-up of a section passes on its way.
#include "settings/inifile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using morvane::TIniFile;
using morvane::TSettings;

constexpr int Megabyte = 1000 * 1000;
constexpr int CalibratedDevices = 4;

// Every key the program writes, as its writers write them.
QByteArray NormalSettings(const QTemporaryDir& folder)
{
    TSettings settings;
    settings.IniFileName = folder.filePath(QStringLiteral("normal.INI"));
    TIniFile ini(settings, {});
    ini.ReadSettings();
    settings.Net = QStringLiteral("MorvaneNet");
    ini.WriteNetName();
    ini.WriteMainWindowPosition();
    ini.WriteSystemSettings();
    ini.WriteSetupDef();
    ini.WriteSetupDef1();
    ini.WriteCanDevices();
    ini.WriteCalibrationWindowPosition();
    for (int device = 1; device <= CalibratedDevices; ++device) {
        ini.WriteDeviceCalibration(
            device,
            {.Point1Channel = 100, .Point1Energy = 662, .Point2Channel = 900, .Point2Energy = 1460, .Channels = 1024});
    }
    QFile file(settings.IniFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keys of a section the program does not read, until there are megabytes of them.
QByteArray OtherKeys(int megabytes)
{
    if (megabytes == 0) {
        return {};
    }
    QByteArray bytes = "[ROIs]\r\n";
    for (int key = 1; bytes.size() < megabytes * Megabyte; ++key) {
        bytes += "ROI" + QByteArray::number(key).rightJustified(7, '0') + "=100,200,Cs-137 photopeak\r\n";
    }
    return bytes + "\r\n";
}

bool Put(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

void ReadSettingsAtStart(benchmark::State& state, int otherMegabytes)
{
    const QTemporaryDir folder;
    const QByteArray content = OtherKeys(otherMegabytes) + NormalSettings(folder);
    const std::array<QString, 2> copies = {folder.filePath(QStringLiteral("a.INI")),
                                           folder.filePath(QStringLiteral("b.INI"))};
    for (const QString& copy : copies) {
        if (!Put(copy, content)) {
            state.SkipWithError("the settings file could not be written");
            return;
        }
    }
    size_t run = 0;
    TSettings settings;
    for (auto _ : state) {
        settings.IniFileName = copies.at(run++ % copies.size());
        TIniFile(settings, {}).ReadSettings();
        benchmark::DoNotOptimize(settings.CANDevices);
    }
    if (settings.Net != QStringLiteral("MorvaneNet")) {
        state.SkipWithError("the settings were not read");
    }
    state.counters["file_MB"] = static_cast<double>(QFileInfo(copies[0]).size()) / Megabyte;
}

BENCHMARK_CAPTURE(ReadSettingsAtStart, normal_file, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ReadSettingsAtStart, file_of_10MB, 10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
