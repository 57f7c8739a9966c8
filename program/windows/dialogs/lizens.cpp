/*
 * Loads the licence file for the chosen language into the memo. FormCreate picks the language
 * function, which passes its caption and file name to SetText; the constructor then fits the
 * window to whatever text arrived, even none.
 */
#include "dialogs/lizens.h"

#include "spectrumfiles/ansitext.h"
#include "spectrumfiles/filebytes.h"
#include "widgets/languagechoice.h"

#include <QPlainTextEdit>

namespace morvane {

namespace {

const QString GermanCaption = QStringLiteral("MORVANE Lizenzbestimmungen");
const QString EnglishCaption = QStringLiteral("MORVANE Licence agreement");
// A licence agreement is a page or two; the limit keeps a wrong file from
// filling the memory.
constexpr qint64 LicenceTextMaxBytes = 1 << 20;
// A longer agreement is scrolled, not given a taller window.
constexpr int WindowLines = 30;

} // namespace

TLizens::TLizens(TProgramContext& context, QWidget* parent)
    : TMemoWindow(parent, QStringLiteral("Lizens")), context(context)
{
    FormCreate();
    FitText(WindowLines);
}

void TLizens::FormCreate()
{
    using TSetLanguage = void (TLizens::*)();
    // Only two functions are offered, so there is no French caption or file.
    const TSetLanguage setLanguage =
        ByLanguage<TSetLanguage>(context.Settings.Language, &TLizens::SetLanguageGerman, &TLizens::SetLanguageEnglish);
    (this->*setLanguage)();
}

void TLizens::SetLanguageGerman()
{
    SetText(GermanCaption, context.System.LicenceFileGerman);
}

void TLizens::SetLanguageEnglish()
{
    SetText(EnglishCaption, context.System.LicenceFileEnglish);
}

void TLizens::SetText(const QString& caption, const QString& fileName)
{
    // Set before loading, so that the window has its title even when the file fails.
    setWindowTitle(caption);
    const TLoadedFile loaded = LoadFileStart(fileName, LicenceTextMaxBytes);
    if (!loaded.Result.IsDone()) {
        context.Dialogs.ShowErrorReport(loaded.Result.Reason());
        // Memo1 stays empty here, and FitText falls back on its minimum size.
        return;
    }
    Memo1->setPlainText(DecodeTextFile(loaded.Bytes));
}

} // namespace morvane
