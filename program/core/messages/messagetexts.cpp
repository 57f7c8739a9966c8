/*
 * Keeps the wording of the message pieces in three languages and copies one language at a time
 * into the string array of a TMessageTexts object. SelectMessageTexts picks the language and hands
 * over to the matching fill method; the three fill methods share one helper, which walks the table
 * and stores each text under its row's identifier. Lookups read the array and not the table, so a
 * fill must come before the first lookup, and a change of language takes effect with the next
 * fill.
 */
#include "messages/messagetexts.h"

#include "settings/language.h"

#include <iterator>

namespace morvane {

namespace {

// One message piece in its three wordings. The rows below initialise the members by position, so
// the member order has to match the order inside a row: identifier, German, English, French.
// Swapping two language members would still compile and show the wrong language. The pointers
// refer to string literals, which live as long as the program, so a row owns nothing.
struct TTextRow {
    // The index at which the text lands in the filled array, so the rows need not follow the order
    // of the enumeration. The size check after the table compares counts alone: a new message
    // needs a new enumerator and one row carrying it. A row that repeated another's identifier
    // would pass that check, overwrite the other text and leave one entry unfilled.
    TMessageText Id;
    const char* German;
    const char* English;
    const char* French;
};

// UTF-8; "\r\n" is carriage return and line feed; blanks at either end belong
// to the text (the English device error ends in two). One text a line, so
// that the three languages of a message stand one under the other.
// clang-format off
constexpr TTextRow TextRows[] = {
    {MsgConfirmClose,
     "Soll MORVANE Control beendet werden?",
     "Do you want to close MORVANE Control?",
     "Voulez-vous fermer le contrôle MORVANE ?"},
    {MsgConfirmSaveChanges,
     "Einige Einträge wurden geändert, jedoch nicht gespeichert. Jetzt speichern?",
     "Some entries are changed but not saved. Save now?",
     "Quelques entrées ont été modifiées, mais non sauvegardées. Sauvegarder maintenant?"},
    {MsgErrorOnDevice,
     "Fehler bei Gerät ",
     "Error on device  ",
     "Erreur appareil "},
    {MsgErrorCodeLine,
     "\r\nFehlercode: ",
     "\r\nErrorcode: ",
     "\r\nCode erreur: "},
    {MsgPcanErrorLine,
     "\r\nPCAN-Fehler: ",
     "\r\nPCAN error: ",
     "\r\nErreur PCAN: "},
    {MsgDeviceErrorLine,
     "\r\nGerätefehler: ",
     "\r\nDevice error: ",
     "\r\nErreur appareil: "},
    {MsgCanBusDisconnected,
     "CAN-Bus wurde getrennt.",
     "CAN bus disconnected.",
     "Bus CAN déconnecté."},
    {MsgWrongDeviceType,
     "Dieses Gerät ist nicht vom Typ MORVANE",
     "This device is not of type MORVANE",
     "L'appareil n'est pas de type MORVANE"},
    {MsgCannotSave,
     "Diese Daten können nicht gespeichert werden.",
     "These data can not be saved.",
     "Impossible de sauvegarder ces données."},
    {MsgFileTypeUnsupported,
     "Dieser Dateityp wird nicht unterstützt.",
     "This filetype is not supported.",
     "Type de fichier non supporté."},
    {MsgFileSelectionInvalid,
     "Diese Dateiauswahl ist ungültig.",
     "This file selection is invalid.",
     "Sélection fichier invalide."},
    {MsgRoiBordersEqual,
     "Die ROI-Grenzen sind gleich.",
     "The ROI border entries are equal.",
     "Les entrées de ROI sont égales."},
    {MsgCalibrationInvalid,
     "Die Kalibrierung ist nicht korrekt.\r\nÜberprüfen Sie die Einträge.",
     "The calibration is not correct.\r\nCheck your entries.",
     "Etalonnage incorrect.\r\nVérifiez vos données."},
    {MsgNotConvertible,
     "Dieser Dateityp kann nicht konvertiert werden.",
     "This filetype is not to convert.",
     "Ce type de fichier ne peut pas être converti."},
    {MsgFile,
     "Datei ",
     "File ",
     "Fichier "},
    {MsgNotSaved,
     "nicht gespeichert.",
     "not saved.",
     "non sauvegardé."},
    {MsgErrorCode,
     "Fehlercode: ",
     "Errorcode: ",
     "Code erreur: "},
    {MsgPathsEqual,
     "Quell- und Zielpfad sind gleich.",
     "Source and destination path are equal.",
     "Chemin source et destination identiques."},
    {MsgPathsFrom,
     " von:   ",
     " from:   ",
     " de:   "},
    {MsgPathsTo,
     " nach:  ",
     " to:     ",
     " vers:  "},
    {MsgConversionImpossible,
     "Konvertierung nicht möglich.",
     "Conversion impossible.",
     "Conversion impossible."},
    {MsgConversion,
     "Konvertierung",
     "Conversion",
     "Conversion"},
    {MsgConvertFrom,
     " von:   ",
     " from:   ",
     " de:   "},
    {MsgConvertTo,
     " nach:  ",
     " to:     ",
     " vers:  "},
    {MsgFormat,
     "Format: ",
     "Format: ",
     "Format: "},
    {MsgNoConversion,
     "Keine Konvertierung.",
     "No conversion.",
     "Aucune conversion."},
    {MsgConversionNotPossible,
     "Konvertierung nicht möglich.",
     "Conversion not possible.",
     "Conversion impossible."},
    {MsgDataSavedAs,
     "Daten gespeichert als ",
     "Data saved as ",
     "Données enregistrées sous "},
    {MsgNoDataAccess,
     "Kein Datenzugriff.",
     "No data access.",
     "Aucun accès aux données."},
    {MsgReadBytes,
     "Gelesene Bytes: ",
     "Read bytes: ",
     "Lire bytes: "},
    {MsgParameterFaulty,
     "Parameter fehlerhaft",
     "Parameter faulty",
     "Paramètres par défaut"},
    {MsgCalibrationNotRegenerated,
     "Die Kalibrierung konnte nicht regeneriert werden.",
     "The calibration could not regenerated.",
     "La calibration ne peut être régeneré."},
    {MsgCannotPrint,
     "Die Daten können nicht gedruckt werden.",
     "The data can not be printed.",
     "Impression des données impossible."},
    {MsgCannotSaveAsGraphic,
     "Die Datei kann nicht als Grafik gespeichert werden.",
     "The file can not be saved as graphic.",
     "Impossible de sauvegarder le fichier comme graphique."},
    {MsgFormatSelectionInvalid,
     "Formatauswahl ungültig.",
     "The format selection is invalid.",
     "Sélection format invalide."},
    {MsgCalibrationOverwrites,
     "Die Kalibrierung aus dieser Datei überschreibt ",
     "The calibration from this file overwrites ",
     "La calibration de ce fichier est ecrase "},
    {MsgCalibrationOfDevice,
     "die Kalibrierung für Gerät #",
     "the calibration of device #",
     "etalonnage appareil #"},
    {MsgContinue,
     "Fortsetzen?",
     "Continue?",
     "Poursuivre?"},
    {MsgNoCalibrationForView,
     "Für diese Ansicht kann keine Kalibrierfunktion ausgeführt werden.",
     "For this view a calibration function is not to do.",
     "Pour cette vue la fonction calibration n'est pas à faire."},
    {MsgInitWaitChanged,
     "Der Parameter Bus-Fehlerwartezeit wurde geändert,",
     "The parameter bus error wait time was changed,",
     "Le parametre error bus temps attente est changé"},
    {MsgInitWaitNotApplied,
     "aber nicht eingestellt. Tatsächlich beenden?",
     "but not applied. Really finish?",
     "pas appliqué. Reellement terminé ?"},
    {MsgReadTimeoutChanged,
     "Der Parameter Bus-Antwortzeit wurde geändert,",
     "The parameter bus response time was changed,",
     "Le parametre temps reponse bus a changé"},
    {MsgReadTimeoutNotApplied,
     "aber nicht eingestellt. Tatsächlich beenden?",
     "but not applied. Really finish?",
     "pas appliqué. Reellement terminé ?"},
    {MsgCanHardwareMissing,
     "Die CAN-USB-Hardware steht nicht zur Verfügung.",
     "The CAN-USB-Hardware is not available.",
     "Le port USB-CAN n'est pas disponible."},
};
// clang-format on

static_assert(std::size(TextRows) == MessageTextCount);

// The column is a pointer to a member of the row, which lets one loop serve the three languages:
// with &TTextRow::French, the row of MsgFile puts "Fichier " at index MsgFile. The rows cover
// every identifier, so a refill leaves no text of the former language behind.
void Fill(std::array<QString, MessageTextCount>& texts, const char* TTextRow::*column)
{
    for (const TTextRow& row : TextRows) {
        // The literals hold UTF-8 bytes, and decoding them as such keeps letters like "ä" or "é"
        // one character; read as Latin-1 they would become two. Blanks and line breaks pass
        // through untouched, as the pieces rely on them when they are joined.
        texts[row.Id] = QString::fromUtf8(row.*column);
    }
}

} // namespace

// Replaces the whole set of texts at once, so pieces of two languages do not mix within one
// message joined afterwards. Calling it again with another language is allowed; it overwrites the
// same array.
void TMessageTexts::SelectMessageTexts(uint8_t language)
{
    if (language == LanguageGerman) {
        FillMessageTextsGerman();
    } else if (language == LanguageFrench) {
        FillMessageTextsFrench();
    } else {
        // English is the fallback and not an error case: a value such as 7, which stands for
        // neither German nor French, ends here, so an unknown setting still yields readable
        // messages.
        FillMessageTextsEnglish();
    }
}

// Can also be called directly, without a language number; the texts then stay German until another
// fill.
void TMessageTexts::FillMessageTextsGerman()
{
    Fill(texts, &TTextRow::German);
}

void TMessageTexts::FillMessageTextsEnglish()
{
    Fill(texts, &TTextRow::English);
}

void TMessageTexts::FillMessageTextsFrench()
{
    Fill(texts, &TTextRow::French);
}

// Returns a reference into the array and not a copy. It stays bound to the same entry, so after
// another fill it reads the new language, and it must not outlive this object.
const QString& TMessageTexts::operator[](TMessageText text) const
{
    // The enumerator converts to the array index without a range check. MessageTextCount is the
    // size and no message, so it must not be passed.
    return texts[text];
}

} // namespace morvane
