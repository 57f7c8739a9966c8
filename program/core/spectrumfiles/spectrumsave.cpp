#include "spectrumsave.h"

#include "filenames.h"
#include "programcontext.h"
#include "spectrumfiles/binaryspectrumfile.h"
#include "spectrumfiles/textspectrumfile.h"

#include <algorithm>
#include <iterator>

namespace morvane {

namespace {

using TWriter = int32_t (*)(const TSpectrumWindowData&, const QString&);
using TFitCheck = bool (*)(const TSpectrumWindowData&);

struct TFormat {
    int32_t Index;
    const char* Extension;
    bool Checked; // the data must pass the command's check for the format
    TWriter Write;
};

const TFormat Formats[] = {
    {BinaryFormat, ".MVB", true, WriteBinarySpectrumFile},
    {TextFormat, ".MVA", false, WriteTextSpectrumFile},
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

// The code, and in target the name written to.
int32_t Write(const TSpectrumWindowData& window, const QString& fileName, int32_t format,
              const TSaveCommand& command, QString& target)
{
    const auto chosen = std::find_if(std::begin(Formats), std::end(Formats),
                                     [format](const TFormat& f) { return f.Index == format; });
    if (chosen == std::end(Formats)) {
        return FormatUnknown;
    }
    target = command.KeepName ? fileName : ReplaceExtension(fileName, QLatin1String(chosen->Extension));
    if (chosen->Checked && !command.Fits(window)) {
        return FormatDoesNotFit;
    }
    return chosen->Write(window, target);
}

int32_t Save(TProgramContext& context, TSpectrumWindow& window, const QString& fileName, int32_t format,
             const TSaveCommand& command)
{
    window.StoreComment();
    QString target;
    const int32_t code = Write(window, fileName, format, command, target);
    if (code != 0) {
        context.Dialogs.ShowFileNotSaved(fileName, code);
    } else {
        context.Dialogs.ShowDataSaved(target);
    }
    return code;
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
