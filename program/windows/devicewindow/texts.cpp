/*
 * Holds the device window's texts in German, English and French, one constant table per language,
 * and picks the table for a language number. DeviceWindowTexts passes the three tables to
 * ByLanguage and returns a reference, so a caller reads the shared table itself. The tables are
 * filled by position, so their entries must keep the order of the fields in TDeviceWindowTexts.
 * They are built during program start, so the initialisation of a global in another source file
 * must not ask for them.
 */
#include "devicewindow/texts.h"

#include "widgets/languagechoice.h"

namespace morvane {

namespace {

// Most neighbouring entries are plain strings, so two swapped lines still compile and show up in
// each other's place. The braced group of four fills SheetNames, whose size is fixed: a fifth name
// does not compile, and a name left out leaves the last one empty. The umlauts need a compiler
// that reads this source as UTF-8.
const TDeviceWindowTexts German = {
    QStringLiteral("Zeitgeber Aktualisierung ("),
    QStringLiteral("Kanäle: "),
    QStringLiteral("ROI-Anfang"),
    QStringLiteral("ROI-Ende"),
    QStringLiteral("KEIN ZUGRIFF"),
    QStringLiteral("GÜLTIG"),
    QStringLiteral("UNGÜLTIG"),
    QStringLiteral("DATEI"),
    QStringLiteral("EIN"),
    QStringLiteral("AUS"),
    {QStringLiteral("Standard"), QStringLiteral("Mittel"), QStringLiteral("Groß"), QStringLiteral("Extragroß")},
    QStringLiteral("Werkzeuge"),
    QStringLiteral("Steuerung"),
    QStringLiteral("ROI-Display"),
    QStringLiteral("Lineal"),
    QStringLiteral("Information"),
    {
        {"EdRoiValue", QStringLiteral("ROI-Wert|")},
        {"ToolBRecall", QStringLiteral("Spektrum aktualisieren..|")},
        {"ToolBClear", QStringLiteral("Spektrum löschen..|")},
        {"ToolBSwapUnit", QStringLiteral("Masseinheit X-Achse ändern|")},
        {"ToolBTimerAuto", QStringLiteral("Zeitgeber Aktualisierung|")},
        {"ToolBInfo", QStringLiteral("Geräteinformation|")},
        {"ToolBSetup", QStringLiteral("Setup|")},
        {"ToolBCal", QStringLiteral("Kalibrierung|")},
        {"ToolBDraw", QStringLiteral("Zeichenmittel|")},
        {"SpeedBRun", QStringLiteral("Gerät starten|")},
        {"SpeedBOff", QStringLiteral(" Gerät aus|")},
        {"SpeedBStop", QStringLiteral("Pause...|")},
        {"SpeedBCont", QStringLiteral("...fortsetzen|")},
        {"ChanEd", QStringLiteral("Kanal|")},
        {"EngyEd", QStringLiteral("Energie [keV]|")},
        {"ValEd", QStringLiteral("Impulse|")},
        {"ScaleEdit", QStringLiteral("y-Skalierung|")},
        {"ToolBScaleDown", QStringLiteral("kleiner..|")},
        {"ToolBScaleUp", QStringLiteral("größer..|")},
    },
};

// The first half of a hint pair is an object name and not text for the user, so it stays the same
// in all three tables and only the second half is translated. Each table has the same 19 names in
// the same order; a new hint needs an entry in all three, or one language lacks it.
const TDeviceWindowTexts English = {
    QStringLiteral("Update timer ("),
    QStringLiteral("Channels: "),
    QStringLiteral("ROI Start"),
    QStringLiteral("ROI End"),
    QStringLiteral("NOACCES"),
    QStringLiteral("VALID"),
    QStringLiteral("INVALID"),
    QStringLiteral("FILE"),
    QStringLiteral("ON"),
    QStringLiteral("OFF"),
    {QStringLiteral("Standard"), QStringLiteral("Medium"), QStringLiteral("Large"), QStringLiteral("Extralarge")},
    QStringLiteral("Tools"),
    QStringLiteral("Control"),
    QStringLiteral("ROI display"),
    QStringLiteral("Ruler"),
    QStringLiteral("Information"),
    {
        {"EdRoiValue", QStringLiteral("ROI value|")},
        {"ToolBRecall", QStringLiteral("Actualize spectrum..|")},
        {"ToolBClear", QStringLiteral("Clear spectrum..|")},
        {"ToolBSwapUnit", QStringLiteral("Change unit X-axis|")},
        {"ToolBTimerAuto", QStringLiteral("Update timer|")},
        {"ToolBInfo", QStringLiteral("Deviceinformation|")},
        {"ToolBSetup", QStringLiteral("Setup|")},
        {"ToolBCal", QStringLiteral("Calibration|")},
        {"ToolBDraw", QStringLiteral("Drawing tools|")},
        {"SpeedBRun", QStringLiteral("Device run|")},
        {"SpeedBOff", QStringLiteral("Device stop|")},
        {"SpeedBStop", QStringLiteral("Pause...|")},
        {"SpeedBCont", QStringLiteral("...continue|")},
        {"ChanEd", QStringLiteral("Channel|")},
        {"EngyEd", QStringLiteral("Energy [keV]|")},
        {"ValEd", QStringLiteral("Impulses|")},
        {"ScaleEdit", QStringLiteral("y-Scaling|")},
        {"ToolBScaleDown", QStringLiteral("smaller..|")},
        {"ToolBScaleUp", QStringLiteral("larger..|")},
    },
};

// As in the other two tables, the first text ends in an open bracket and the second in a blank,
// which leaves room for a value to follow, so these endings are part of the translation. Every
// hint likewise ends in a vertical bar.
const TDeviceWindowTexts French = {
    QStringLiteral("Mise à jour horloge ("),
    QStringLiteral("Voies: "),
    QStringLiteral("Départ ROI"),
    QStringLiteral("Fin ROI"),
    QStringLiteral("AUCUN ACCES"),
    QStringLiteral("VALIDE"),
    QStringLiteral("INVALIDE"),
    QStringLiteral("FICHIER"),
    QStringLiteral("ON"),
    QStringLiteral("OFF"),
    {QStringLiteral("Standard"), QStringLiteral("Moyen"), QStringLiteral("Large"), QStringLiteral("Extra-large")},
    QStringLiteral("Outils"),
    QStringLiteral("Contrôle"),
    QStringLiteral("Affichage ROI"),
    QStringLiteral("Regle"),
    QStringLiteral("Information"),
    {
        {"EdRoiValue", QStringLiteral("Valeur ROI|")},
        {"ToolBRecall", QStringLiteral("Actualiser le spectre..|")},
        {"ToolBClear", QStringLiteral("Effacer le spectre..|")},
        {"ToolBSwapUnit", QStringLiteral("Modifier l'axe X de l'unité|")},
        {"ToolBTimerAuto", QStringLiteral("Mise à jour horloge|")},
        {"ToolBInfo", QStringLiteral("Information appareil|")},
        {"ToolBSetup", QStringLiteral("Installation|")},
        {"ToolBCal", QStringLiteral("Etalonnage|")},
        {"ToolBDraw", QStringLiteral("Outils dessin|")},
        {"SpeedBRun", QStringLiteral("Démarrer l'appareil|")},
        {"SpeedBOff", QStringLiteral(" Eteindre l'appareil|")},
        {"SpeedBStop", QStringLiteral("Pause...|")},
        {"SpeedBCont", QStringLiteral("...poursuivre|")},
        {"ChanEd", QStringLiteral("Voies|")},
        {"EngyEd", QStringLiteral("Energie [keV]|")},
        {"ValEd", QStringLiteral("Impulsions|")},
        {"ScaleEdit", QStringLiteral("Echelle y|")},
        {"ToolBScaleDown", QStringLiteral("plus petit..|")},
        {"ToolBScaleUp", QStringLiteral("plus grand..|")},
    },
};

} // namespace

// Every number yields a table: 2 gives French, and an unknown 7 gives English, so an odd setting
// still leaves the window with texts. The table lives until the program ends, so the caller may
// keep the reference.
const TDeviceWindowTexts& DeviceWindowTexts(uint8_t language)
{
    // The tables share one type, so a changed argument order would compile and show the wrong
    // language. Since a reference goes out, ByLanguage has to hand its arguments on by reference
    // too; a copy would be gone before the caller could read it.
    return ByLanguage(language, German, English, French);
}

} // namespace morvane
