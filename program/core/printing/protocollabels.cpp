/*
 * Holds the protocol's two fixed label sets and picks one by language number, handing out a
 * reference to a constant rather than a copy.
 */
#include "printing/protocollabels.h"

#include "settings/language.h"

namespace morvane {

namespace {

// The texts are matched to the fields of TProtocolLabels by position. All fields are QString, so
// two swapped entries would still compile and print under the wrong heading; a new field needs its
// text at the same place in both sets.
const TProtocolLabels GermanLabels{
    QStringLiteral("VARNOK MORVANE Protokoll"),
    QStringLiteral("Seite "),
    QStringLiteral("GERÄTEINFORMATIONEN"),
    QStringLiteral("Gerätegruppe:"),
    QStringLiteral("Gerätetyp:"),
    QStringLiteral("Seriennummer:"),
    QStringLiteral("MESSINFORMATIONEN"),
    QStringLiteral("Startzeit:"),
    QStringLiteral("Aufnahmezeit:"),
    QStringLiteral("Kanäle:"),
    QStringLiteral("Verzögerung"),
    QStringLiteral("Kanalweite:"),
    QStringLiteral("Offset:"),
    QStringLiteral("KALIBRIERUNG"),
};

const TProtocolLabels EnglishLabels{
    QStringLiteral("VARNOK MORVANE Protocol"),
    QStringLiteral("Page "),
    QStringLiteral("DEVICEINFORMATIONS"),
    QStringLiteral("Devicegroup:"),
    QStringLiteral("Devicetype:"),
    QStringLiteral("Serialnumber:"),
    QStringLiteral("MEASUREMENT INFORMATIONS"),
    QStringLiteral("Starting time:"),
    QStringLiteral("Recording time:"),
    QStringLiteral("Channels:"),
    QStringLiteral("Delay:"),
    QStringLiteral("Channelwidth:"),
    QStringLiteral("Offset:"),
    QStringLiteral("CALIBRATION"),
};

} // namespace

const TProtocolLabels& ProtocolLabels(uint8_t language)
{
    return language == LanguageGerman ? GermanLabels : EnglishLabels;
}

} // namespace morvane
