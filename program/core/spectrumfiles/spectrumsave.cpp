/*
 * Saves a window's spectrum in the format chosen by index and tells the operator how it went. Both
 * entry points lead to Save and differ only in their TSaveCommand, which decides the target name
 * and the check made for the binary format. Save looks up the format, checks the data, writes the
 * file and hands the outcome to Written, which picks the message and the result code.
 */
#include "spectrumfiles/spectrumsave.h"

#include "spectrumfiles/binaryspectrumfile.h"
#include "spectrumfiles/textspectrumfile.h"
#include "startup/filenames.h"
#include "startup/programcontext.h"

#include <algorithm>
#include <iterator>

namespace morvane {

namespace {

using TWriter = TFileResult (*)(const TSpectrumWindowData&, const QString&);
using TFitCheck = bool (*)(const TSpectrumWindowData&);

struct TFormat {
    int32_t Index;
    const char* Extension;
    bool Checked; // the data must pass the command's check for the format
    TWriter Write;
    // A failed write goes to the error report with its reason, which has no
    // code of its own, instead of the file-not-saved message.
    bool ReportsReason;
};

// FindFormat looks entries up by Index, so their order does not matter and a new format needs just
// a row here.
const TFormat Formats[] = {
    {BinaryFormat, ".MVB", true, WriteBinarySpectrumFile, false},
    {TextFormat, ".MVA", false, WriteTextSpectrumFile, true},
};

struct TSaveCommand {
    bool KeepName; // the file name as chosen, not with the format's extension
    TFitCheck Fits;
};

// Save judges by the resolution set in the device, Save As by the channels in the record, since
// DeviceSetup is zero in a window that shows a file.
bool ResolutionFits(const TSpectrumWindowData& window)
{
    const int resolution = window.DeviceSetup.Resolution;
    return resolution >= FirstResolution && resolution <= LastResolution;
}

bool ChannelCountFits(const TSpectrumWindowData& window)
{
    return IsResolutionChannelCount(window.SpectrumRecord.ChannelCount);
}

const TSaveCommand SaveCommand{false, ResolutionFits};
const TSaveCommand SaveAsCommand{true, ChannelCountFits};

const TFormat* FindFormat(int32_t format)
{
    const auto chosen =
        std::find_if(std::begin(Formats), std::end(Formats), [format](const TFormat& f) { return f.Index == format; });
    return chosen == std::end(Formats) ? nullptr : chosen;
}

int32_t NotSaved(TProgramContext& context, const QString& fileName, int32_t code)
{
    context.Dialogs.ShowFileNotSaved(fileName, code);
    return code;
}

// Success is reported with target, the name really written, but the file-not-saved message carries
// fileName as the caller gave it. Both kinds of failure return FileNotWritten.
int32_t Written(TProgramContext& context, const TFormat& format, const QString& fileName, const QString& target,
                const TFileResult& written)
{
    if (written.IsDone()) {
        context.Dialogs.ShowDataSaved(target);
        return 0;
    }
    if (!format.ReportsReason) {
        return NotSaved(context, fileName, FileNotWritten);
    }
    context.Dialogs.ShowErrorReport(written.Reason());
    return FileNotWritten;
}

int32_t Save(TProgramContext& context, const TSpectrumWindowData& window, const QString& fileName, int32_t format,
             const TSaveCommand& command)
{
    const TFormat* chosen = FindFormat(format);
    if (chosen == nullptr) {
        return NotSaved(context, fileName, FormatUnknown);
    }
    // Refused before the writer runs, so an existing file is not touched. Text output skips the
    // check.
    if (chosen->Checked && !command.Fits(window)) {
        return NotSaved(context, fileName, FormatDoesNotFit);
    }
    const QString target = command.KeepName ? fileName : ReplaceExtension(fileName, QLatin1String(chosen->Extension));
    return Written(context, *chosen, fileName, target, chosen->Write(window, target));
}

} // namespace

int32_t SaveSpectrum(TProgramContext& context, const TSpectrumWindowData& window, const QString& fileName,
                     int32_t format)
{
    return Save(context, window, fileName, format, SaveCommand);
}

int32_t SaveSpectrumAs(TProgramContext& context, const TSpectrumWindowData* window, const QString& fileName,
                       int32_t format)
{
    // Tested before the format is looked up, so a null window gives FormatDoesNotFit even with an
    // unknown format.
    if (window == nullptr) {
        context.Dialogs.ShowCannotSave();
        return FormatDoesNotFit;
    }
    return Save(context, *window, fileName, format, SaveAsCommand);
}

} // namespace morvane
