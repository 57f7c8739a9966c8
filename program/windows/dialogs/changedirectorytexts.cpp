/*
 * Defines the directory picker's three text sets. Each is filled by position, so its strings must
 * keep the field order Caption, Close, Cancel, Help; two swapped strings would still compile and
 * mislabel a button.
 */
#include "dialogs/changedirectorytexts.h"

namespace morvane {

const TChangeDirectoryTexts ChangeDirectoryGerman = {
    QStringLiteral("Verzeichnis einstellen"),
    QStringLiteral("&Schließen"),
    QStringLiteral("&Abbrechen"),
    QStringLiteral("&Hilfe"),
};

const TChangeDirectoryTexts ChangeDirectoryEnglish = {
    QStringLiteral("Change directory"),
    QStringLiteral("&Close"),
    QStringLiteral("C&ancel"),
    QStringLiteral("&Help"),
};

const TChangeDirectoryTexts ChangeDirectoryFrench = {
    QStringLiteral("Modifier le répertoire"),
    QStringLiteral("&Fermer"),
    QStringLiteral("A&nnuler"),
    QStringLiteral("&Aide"),
};

} // namespace morvane
