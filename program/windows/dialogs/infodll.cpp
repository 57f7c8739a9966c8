/*
 * Fills the memo with the library's name, its about text and two bus times, one label and value to
 * a line. The constructor does all of it in a fixed order: FormCreate picks a language, whose
 * function stores the labels through SetTexts, then AddLibraryLines queries the library and writes
 * the lines. FitText comes last because it measures the finished text.
 */
#include "dialogs/infodll.h"

#include "MorvaneAPI32.h"
#include "messages/librarytext.h"
#include "widgets/languagechoice.h"

#include <QPlainTextEdit>

namespace morvane {

namespace {

const TInfoDLLTexts GermanTexts = {
    QStringLiteral("DLL-Informationen"),
    QStringLiteral("Programmbibliothek:"),
    QStringLiteral("Wartezeit Fehler:"),
    QStringLiteral("Bus Antwortzeit:"),
};

const TInfoDLLTexts EnglishTexts = {
    QStringLiteral("DLL informations"),
    QStringLiteral("Program library:"),
    QStringLiteral("Wait during error:"),
    QStringLiteral("Bus response time:"),
};

const TInfoDLLTexts FrenchTexts = {
    QStringLiteral("Informations DLL"),
    QStringLiteral("Bibliothèque programme:"),
    QStringLiteral("Attendre durant erreur:"),
    QStringLiteral("Temps de réponse Bus:"),
};

const QString Separator = QStringLiteral("----------------");
const QString MillisecondsUnit = QStringLiteral(" msec");
// The most lines the window opens for; with one-line library texts the memo holds five.
constexpr int WindowLines = 7;

// The unit brings its own space, so 50 becomes "50 msec".
QString Milliseconds(int32_t value)
{
    return QString::number(value) + MillisecondsUnit;
}

} // namespace

TInfoDLL::TInfoDLL(TProgramContext& context, QWidget* parent) : TMemoWindow(parent, QStringLiteral("InfoDLL"))
{
    FormCreate(context.Settings.Language);
    FitText(WindowLines);
}

void TInfoDLL::FormCreate(uint8_t language)
{
    using TSetLanguage = void (TInfoDLL::*)();
    // The choice yields a member function pointer, which is then called on this object. It has to
    // run before AddLibraryLines, which would otherwise write empty labels.
    const TSetLanguage setLanguage = ByLanguage<TSetLanguage>(
        language, &TInfoDLL::SetLanguageGerman, &TInfoDLL::SetLanguageEnglish, &TInfoDLL::SetLanguageFrench);
    (this->*setLanguage)();
    AddLibraryLines();
}

void TInfoDLL::SetLanguageGerman()
{
    SetTexts(GermanTexts);
}

void TInfoDLL::SetLanguageEnglish()
{
    SetTexts(EnglishTexts);
}

void TInfoDLL::SetLanguageFrench()
{
    SetTexts(FrenchTexts);
}

// The title takes effect at once, while the labels are only kept; lines already in the memo would
// not change.
void TInfoDLL::SetTexts(const TInfoDLLTexts& texts)
{
    setWindowTitle(texts.Form);
    labelLibrary = texts.Library;
    labelWaitTime = texts.WaitTime;
    labelResponseTime = texts.ResponseTime;
}

// The library hands its texts out of one shared buffer: each is copied
// before the next call.
void TInfoDLL::AddLibraryLines()
{
    const QString fullName = LibraryText(MorvaneDLLFullName());
    Memo1->appendPlainText(labelLibrary + QLatin1Char('\t') + fullName);
    const QString about = LibraryText(MorvaneDLLAbout());
    // Two TABs stand in for the label. The text lines up under the name as long as the label above
    // ends between the first and the second tab stop.
    Memo1->appendPlainText(QStringLiteral("\t\t") + about);
    Memo1->appendPlainText(Separator);
    Memo1->appendPlainText(labelWaitTime + QLatin1Char('\t') + Milliseconds(MorvaneGetCanBusInitWS()));
    Memo1->appendPlainText(labelResponseTime + QLatin1Char('\t') + Milliseconds(MorvaneGetCanBusReadTO()));
}

} // namespace morvane
