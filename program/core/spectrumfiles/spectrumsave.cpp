#include "spectrumsave.h"

#include "filenames.h"
#include "programcontext.h"
#include "spectrumfiles/binaryspectrumfile.h"
#include "spectrumfiles/textspectrumfile.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace morvane {

namespace {

struct TSaveOutcome {
    int32_t Code = 0;
    std::optional<QString> Error; // a failure for the error report, which has no code of its own
};

using TWriter = TSaveOutcome (*)(const TSpectrumWindowData&, const QString&);
using TFitCheck = bool (*)(const TSpectrumWindowData&);

TSaveOutcome WriteBinary(const TSpectrumWindowData& window, const QString& fileName)
{
    return {WriteBinarySpectrumFile(window, fileName), std::nullopt};
}

TSaveOutcome WriteText(const TSpectrumWindowData& window, const QString& fileName)
{
    auto error = WriteTextSpectrumFile(window, fileName);
    return {error ? FileNotWritten : 0, std::move(error)};
}

struct TFormat {
    int32_t Index;
    const char* Extension;
    bool Checked; // the data must pass the command's check for the format
    TWriter Write;
};

const TFormat Formats[] = {
    {BinaryFormat, ".MVB", true, WriteBinary},
    {TextFormat, ".MVA", false, WriteText},
};

struct TSaveCommand {
    bool KeepName; // the file name as chosen, not with the format's extension
    TFitCheck Fits;
};

bool ResolutionFits(const TSpectrumWindowData& window)
{
    const int resolution = window.DeviceSetup.Resolution;
    return resolution >= MinResolution && resolution <= MaxResolution;
}

bool ChannelCountFits(const TSpectrumWindowData& window)
{
    return IsResolutionChannelCount(window.SpectrumRecord.ChannelCount);
}

const TSaveCommand SaveCommand{false, ResolutionFits};
const TSaveCommand SaveAsCommand{true, ChannelCountFits};

// The outcome, and in target the name written to.
TSaveOutcome Write(const TSpectrumWindowData& window, const QString& fileName, int32_t format,
                   const TSaveCommand& command, QString& target)
{
    const auto chosen = std::find_if(std::begin(Formats), std::end(Formats),
                                     [format](const TFormat& f) { return f.Index == format; });
    if (chosen == std::end(Formats)) {
        return {FormatUnknown, std::nullopt};
    }
    target = command.KeepName ? fileName : ReplaceExtension(fileName, QLatin1String(chosen->Extension));
    if (chosen->Checked && !command.Fits(window)) {
        return {FormatDoesNotFit, std::nullopt};
    }
    return chosen->Write(window, target);
}

int32_t Save(TProgramContext& context, TSpectrumWindow& window, const QString& fileName, int32_t format,
             const TSaveCommand& command)
{
    window.StoreComment();
    QString target;
    const TSaveOutcome outcome = Write(window, fileName, format, command, target);
    if (outcome.Error) {
        context.Dialogs.ShowErrorReport(*outcome.Error);
    } else if (outcome.Code != 0) {
        context.Dialogs.ShowFileNotSaved(fileName, outcome.Code);
    } else {
        context.Dialogs.ShowDataSaved(target);
    }
    return outcome.Code;
}

} // namespace

int32_t SaveSpectrum(TProgramContext& context, TSpectrumWindow& window, const QString& fileName, int32_t format)
{
    return Save(context, window, fileName, format, SaveCommand);
}

int32_t SaveSpectrumAs(TProgramContext& context, TSpectrumWindow* window, const QString& fileName,
                       int32_t format)
{
    if (window == nullptr) {
        context.Dialogs.ShowCannotSave();
        return FormatDoesNotFit;
    }
    return Save(context, *window, fileName, format, SaveAsCommand);
}

} // namespace morvane
