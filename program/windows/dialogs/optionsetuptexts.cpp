/*
 * Holds the captions of the setup form in three languages and composes the message shown after a
 * setup was sent.
 */
#include "dialogs/optionsetuptexts.h"

namespace morvane {

// The strings are matched to the fields of TOptionSetupTexts by position alone, so the three
// tables must keep the same order. An ampersand marks the shortcut letter: "Ab&brechen" answers to
// Alt+B.
const TOptionSetupTexts OptionSetupGerman = {
    QStringLiteral("S&chließen"),
    QStringLiteral("Ab&brechen"),
    QStringLiteral("&Hilfe"),
    QStringLiteral("&Standard"),
    QStringLiteral("Set&up"),
    QStringLiteral("Auflösung"),
    QStringLiteral("Verzögerung"),
    QStringLiteral("Kanalweite"),
    QStringLiteral("Zeitvorwahl"),
    QStringLiteral("Speichern als"),
    QStringLiteral("Geräte-Setup"),
    {QStringLiteral("Setup für Gerät "), QStringLiteral("ausgeführt"), QStringLiteral("Status")},
};

const TOptionSetupTexts OptionSetupEnglish = {
    QStringLiteral("&Close"),
    QStringLiteral("C&ancel"),
    QStringLiteral("&Help"),
    QStringLiteral("&Default"),
    QStringLiteral("Set&up"),
    QStringLiteral("Resolution"),
    QStringLiteral("Delay"),
    QStringLiteral("Chan.width"),
    QStringLiteral("Time preset"),
    QStringLiteral("Save as"),
    QStringLiteral("Device setup"),
    {QStringLiteral("Setup for device"), QStringLiteral("done"), QStringLiteral("State")},
};

const TOptionSetupTexts OptionSetupFrench = {
    QStringLiteral("&Fermer"),
    QStringLiteral("A&nnuler"),
    QStringLiteral("&Aide"),
    QStringLiteral("&Par défaut"),
    QStringLiteral("&Installation"),
    QStringLiteral("Résolution"),
    QStringLiteral("Délai"),
    QStringLiteral("Largeur voie"),
    QStringLiteral("Temps préétabli"),
    QStringLiteral("Enregistrer sous"),
    QStringLiteral("Installation appareil"),
    {QStringLiteral("Regler pour appareil"), QStringLiteral("Effectué"), QStringLiteral("Statut")},
};

// With the English words, node 3 and result 0 this gives "Setup for device #3 done." and, on a
// second line, "State: 0". The wording is the same for each result; the number at the end tells
// the outcome.
QString SetupResultText(const TSetupResultWords& words, int32_t node, int32_t result)
{
    return words.MessageStart + QStringLiteral(" #") + QString::number(node) + QLatin1Char(' ') + words.DoneWord +
           QStringLiteral(".\r\n") + words.StatusWord + QStringLiteral(": ") + QString::number(result);
}

} // namespace morvane
