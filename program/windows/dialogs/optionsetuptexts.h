// The texts of the measurement setup dialogs that change with the language,
// and the message that reports a setup sent to an instrument.
#pragma once

#include <QString>

#include <cstdint>

namespace morvane {

struct TSetupResultWords {
    QString MessageStart;
    QString DoneWord;
    QString StatusWord;
};

struct TOptionSetupTexts {
    QString Close;
    QString Cancel;
    QString Help;
    QString Save;
    QString Device;
    QString ResolutionGroup;
    QString DelayGroup;
    QString ChannelWidthGroup;
    QString AutoGroup;
    QString SaveAsGroup;
    QString CaptionSuffix; // after the caption and ":" in device mode
    TSetupResultWords Result;
};

extern const TOptionSetupTexts OptionSetupGerman;
extern const TOptionSetupTexts OptionSetupEnglish;
extern const TOptionSetupTexts OptionSetupFrench;

// start + " #" + node + " " + done + "." + CR LF + status + ": " + result,
// numbers in plain decimal.
QString SetupResultText(const TSetupResultWords& words, int32_t node, int32_t result);

} // namespace morvane
