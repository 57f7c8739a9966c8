/*
 * Defines the panel's wording as three constant sets, one per language, each filled by position.
 * The entries must follow the order of the struct's fields: all are QString, so a swapped pair
 * still compiles and shows up only as a wrong label.
 */
#include "devicewindow/devicecalibrationtexts.h"

namespace morvane {

const TDeviceCalibrationTexts DeviceCalibrationGerman = {
    QStringLiteral("Kalibrierung Morvane"), QStringLiteral("Gerät"),           QStringLiteral("ID|"),
    QStringLiteral("Punkt 1:  [keV]"),      QStringLiteral("Punkt 2:  [keV]"), QStringLiteral("Kanal|"),
    QStringLiteral("Energiewert|"),         QStringLiteral("Laden|"),          QStringLiteral("Speichern|"),
    QStringLiteral("Einstellen|"),          QStringLiteral(" Kanäle"),
};

// The channel count's suffix starts with a space because it follows the number directly: 1024
// gives "1024 channels".
const TDeviceCalibrationTexts DeviceCalibrationEnglish = {
    QStringLiteral("Calibration Morvane"),
    QStringLiteral("Device"),
    QStringLiteral("ID|"),
    QStringLiteral("Point 1:  [keV]"),
    QStringLiteral("Point 2:  [keV]"),
    QStringLiteral("Channel|"),
    QStringLiteral("Energy value|"),
    QStringLiteral("Load|"),
    QStringLiteral("Save|"),
    QStringLiteral("Adjust|"),
    QStringLiteral(" channels"),
};

// Every hint keeps its closing '|', as in the other two sets.
const TDeviceCalibrationTexts DeviceCalibrationFrench = {
    QStringLiteral("Etalonnage spectre"),
    QStringLiteral("Appareil"),
    QStringLiteral("ID|"),
    QStringLiteral("Point 1 : [keV]"),
    QStringLiteral("Point 2 : [keV]"),
    QStringLiteral("Voie|"),
    QStringLiteral("Valeur énergie|"),
    QStringLiteral("Charger|"),
    QStringLiteral("Enregistrer|"),
    QStringLiteral("Régler|"),
    QStringLiteral(" Voies"),
};

} // namespace morvane
