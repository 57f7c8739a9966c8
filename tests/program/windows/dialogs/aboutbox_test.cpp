/*
 * Drives the about box and the two windows behind its buttons, reading captions and memo text back
 * by widget name. A test takes the program context from Start(), sets the language byte in its
 * settings and then constructs the dialog, so the texts are checked for the language in force at
 * construction. Where a dialog runs modally, a hook is registered first, since exec() blocks and
 * the hook has to do the clicking and closing. The licence windows are compared with the files the
 * build made, and dialogs.Shown tells whether an error was reported on the way.
 */
#include "dialogs/aboutbox.h"
#include "dialogs/infodll.h"
#include "dialogs/lizens.h"

#include "program/support/modaldialog.h"
#include "program/windows/dialogfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace morvane {
namespace {

const QString GermanLicence = QStringLiteral("morvane73D.TXT");
const QString EnglishLicence = QStringLiteral("morvane73E.TXT");

// The licence texts as the build puts them beside the program (and beside
// these tests).
QString BuiltLicence(const QString& name)
{
    // This is the folder of the running test executable, not the current directory, so the result
    // does not depend on where the tests are started.
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

QString DecodedLicence(const QString& name)
{
    QFile file(BuiltLicence(name));
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // failed open the function returns an empty string.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    // Byte order marks are taken out because the memo is expected to show none. The file is opened
    // without QIODevice::Text, so a carriage return would stay in the string, while a memo's plain
    // text has bare line feeds; comparing the two needs files without carriage returns.
    return QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF));
}

QString MemoText(QDialog& dialog)
{
    // The about box, the details window and the licence window each name their memo "Memo1", so
    // one helper serves all three. Each reading also checks that the user cannot edit the text.
    const auto& memo = test::Child<QPlainTextEdit>(dialog, "Memo1");
    EXPECT_TRUE(memo.isReadOnly());
    return memo.toPlainText();
}

QPushButton* Button(QDialog& dialog, const char* name)
{
    // The button still belongs to the dialog, so the pointer must not be used after the dialog is
    // gone.
    return &test::Child<QPushButton>(dialog, name);
}

class AboutTest : public test::DialogFixture {
protected:
    // The licence texts beside the program, as an installed or built copy has them.
    void PutLicenceFiles() const
    {
        for (const QString& name : {GermanLicence, EnglishLicence}) {
            // QFile::copy refuses to overwrite, so a second call in the same test would fail. A
            // failing ASSERT leaves this helper only; the calling test goes on.
            ASSERT_TRUE(QFile::copy(BuiltLicence(name), folder.filePath(name))) << name.toStdString();
        }
    }
};

TEST(LicenceTexts, TheBuildPutsBothBesideTheProgramNamingTheMitLicenceAndItsHolder)
{
    for (const QString& name : {GermanLicence, EnglishLicence}) {
        const QString text = DecodedLicence(name);
        EXPECT_TRUE(text.contains(QStringLiteral("MIT"))) << name.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Copyright (c) 2026 Morvane 73xx control system developers")))
            << name.toStdString();
    }
    // Asked of the German file alone: two English texts under the two names would pass the loop
    // above but fail here.
    EXPECT_TRUE(DecodedLicence(GermanLicence).contains(QStringLiteral("wird unter der MIT-Lizenz")));
}

TEST_F(AboutTest, ShowsNameVersionAndCaptionsByLanguage)
{
    struct TCase {
        uint8_t Language;
        const char* Form;
        const char* Details;
        const char* Licence;
    };
    // Value 9 stands for a language the program has no texts of its own for; it must give the same
    // captions as English.
    const TCase cases[] = {
        {0, "Information über....", "&Details", "&Lizenz"},
        {1, "Information about....", "&Details", "&Licence"},
        {2, "A propos de....", "&Détails", "&Licence"},
        {9, "Information about....", "&Details", "&Licence"},
    };
    TProgramContext& context = Start();
    for (const TCase& c : cases) {
        context.Settings.Language = c.Language;
        TAboutBox box(context, nullptr);
        // The expected captions are UTF-8 bytes, so they need fromUtf8: read as Latin-1, the é of
        // "&Détails" would become two characters and the comparison would fail.
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8(c.Form));
        EXPECT_EQ(Button(box, "BtnDetails")->text(), QString::fromUtf8(c.Details));
        EXPECT_EQ(Button(box, "BtnLicense")->text(), QString::fromUtf8(c.Licence));
        EXPECT_EQ(test::Child<QLabel>(box, "ProductName").text(), QStringLiteral("MORVANE CONTROL MVC73"));
        EXPECT_EQ(test::Child<QLabel>(box, "Version").text(), QStringLiteral("V2.0.1.004.- 27.01.2016"));
        EXPECT_FALSE(MemoText(box).isEmpty());
        EXPECT_FALSE(test::Child<QLabel>(box, "ProgramIcon").pixmap().isNull());
    }
}

TEST_F(AboutTest, OkClosesTheBoxWithOk)
{
    TProgramContext& context = Start();
    // Registered before exec(), which does not return until the box is closed.
    test::WhenModal<TAboutBox>([](TAboutBox& box) { Button(box, "OKButton")->click(); });
    TAboutBox box(context, nullptr);
    EXPECT_TRUE(Button(box, "OKButton")->isDefault());
    EXPECT_EQ(box.exec(), QDialog::Accepted);
}

// The details list the library's texts and the bus times it holds, here
// the defaults of 2000 and 200 ms.
TEST_F(AboutTest, DetailsListTheLibraryAndTheBusTimes)
{
    TProgramContext& context = Start();
    context.Settings.Language = 1;
    QString details;
    QString title;
    // The hooks are nested in the order the windows open: the outer one runs in the about box, and
    // the inner one must be in place before the click that opens the details window. Text and
    // title are copied out because that window no longer exists when they are checked.
    test::WhenModal<TAboutBox>([&](TAboutBox& box) {
        test::WhenModal<TInfoDLL>([&](TInfoDLL& info) {
            details = MemoText(info);
            title = info.windowTitle();
            info.close();
            // Ends the about box too. Closing the details window alone would leave box.exec()
            // waiting.
            box.accept();
        });
        Button(box, "BtnDetails")->click();
    });
    TAboutBox box(context, nullptr);
    box.exec();
    EXPECT_EQ(title, QStringLiteral("DLL informations"));
    EXPECT_EQ(details.split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Program library:\tMORVANE API32 DLL.- 2.0.1.015.- 27.01.2016"),
                           QStringLiteral("\t\tMorvane 73xx device access library for Linux"),
                           QStringLiteral("----------------"), QStringLiteral("Wait during error:\t2000 msec"),
                           QStringLiteral("Bus response time:\t200 msec")}));
}

TEST_F(AboutTest, DetailsSpeakTheLanguageAndShowTheTimesTheLibraryHolds)
{
    struct TCase {
        uint8_t Language;
        const char* Form;
        const char* Library;
        const char* Wait;
        const char* Response;
    };
    const TCase cases[] = {
        {0, "DLL-Informationen", "Programmbibliothek:", "Wartezeit Fehler:\t10 msec", "Bus Antwortzeit:\t4000 msec"},
        {2, "Informations DLL", "Bibliothèque programme:", "Attendre durant erreur:\t10 msec",
         "Temps de réponse Bus:\t4000 msec"},
    };
    // Written before Start() so that the settings are loaded from it. Both values lie outside the
    // range the library accepts: 3 is raised to 10 msec and 9000 is cut to 4000 msec, which shows
    // that the window gives the library's times and not those of the file.
    PutIni("[Control]\r\nCanBusInitWS=3\r\nCanBusReadTO=9000\r\n");
    TProgramContext& context = Start();
    for (const TCase& c : cases) {
        context.Settings.Language = c.Language;
        TInfoDLL info(context, nullptr);
        const QStringList lines = MemoText(info).split(QLatin1Char('\n'));
        // Must hold before the lines are indexed, the highest index being 4.
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(info.windowTitle(), QString::fromUtf8(c.Form));
        // Compares the label up to its tab only; the library's version text behind it is checked
        // in the English test.
        EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8(c.Library) + QLatin1Char('\t')));
        EXPECT_EQ(lines[3], QString::fromUtf8(c.Wait));
        EXPECT_EQ(lines[4], QString::fromUtf8(c.Response));
    }
}

TEST_F(AboutTest, LicenceButtonShowsTheLicenceAgreement)
{
    PutLicenceFiles();
    TProgramContext& context = Start();
    context.Settings.Language = 0;
    QString shown;
    test::WhenModal<TAboutBox>([&](TAboutBox& box) {
        // Same nesting as for the details: this hook has to exist before the click on the licence
        // button, and it closes both windows.
        test::WhenModal<TLizens>([&](TLizens& licence) {
            shown = licence.windowTitle();
            licence.close();
            box.accept();
        });
        Button(box, "BtnLicense")->click();
    });
    TAboutBox box(context, nullptr);
    box.exec();
    EXPECT_EQ(shown, QStringLiteral("MORVANE Lizenzbestimmungen"));
}

// German for the language byte 0, English for every other value, French too.
TEST_F(AboutTest, LicenceWindowShowsTheTextFileOfTheLanguageWhole)
{
    struct TCase {
        uint8_t Language;
        const char* Caption;
        QString File;
    };
    const TCase cases[] = {
        {0, "MORVANE Lizenzbestimmungen", GermanLicence},
        {1, "MORVANE Licence agreement", EnglishLicence},
        {2, "MORVANE Licence agreement", EnglishLicence},
    };
    PutLicenceFiles();
    TProgramContext& context = Start();
    for (const TCase& c : cases) {
        context.Settings.Language = c.Language;
        TLizens licence(context, nullptr);
        EXPECT_EQ(licence.windowTitle(), QLatin1String(c.Caption));
        // The expected text is read from the build's own file, while the window reads the copy in
        // the test folder.
        EXPECT_EQ(MemoText(licence), DecodedLicence(c.File));
    }
    // An unreadable licence file would have left an error report here, so an empty list means that
    // each of the three windows found its file.
    EXPECT_TRUE(dialogs.Shown.empty());
}

// An installed program keeps its licence texts in share/morvane73/ beside
// its bin/ folder.
TEST_F(AboutTest, AnInstalledProgramShowsTheLicenceFromItsShareFolder)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("share/morvane73")));
    // PutLicenceFiles() is not called in this test, so no copy is put beside the program and the
    // text has to come from the share folder.
    const QString installed = folder.filePath(QStringLiteral("share/morvane73/") + EnglishLicence);
    ASSERT_TRUE(QFile::copy(BuiltLicence(EnglishLicence), installed));
    // Set before Start(), which builds the context from it. The test creates the bin folder but no
    // program file in it; the path is enough.
    programPath = folder.filePath(QStringLiteral("bin/morvane73"));
    TProgramContext& context = Start();
    context.Settings.Language = 1;
    TLizens licence(context, nullptr);
    EXPECT_EQ(MemoText(licence), DecodedLicence(EnglishLicence));
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(AboutTest, LicenceTextInWindowsCodePageIsReadAsSuch)
{
    TProgramContext& context = Start();
    QFile file(context.System.LicenceFileGerman);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The byte FC is "ü" in the Windows code page but is not valid UTF-8 on its own, so a reader
    // that took the file for UTF-8 could not produce the expected text.
    file.write("Lizenz f\xfcr alle\r\nZeile 2\r\n");
    file.close();
    context.Settings.Language = 0;
    TLizens licence(context, nullptr);
    // Each CR LF pair becomes one line feed, and the last one is kept, so the text ends with an
    // empty line.
    EXPECT_EQ(MemoText(licence), QStringLiteral("Lizenz für alle\nZeile 2\n"));
}

// A file that is missing, or that cannot be read (a folder in its place), is
// told through the error report; the window opens all the same, empty.
TEST_F(AboutTest, LicenceFileThatCannotBeReadIsReportedAndTheWindowStaysEmpty)
{
    TProgramContext& context = Start();
    // Creates a folder under the English file's name, while the German file is simply never
    // written. Language 0 thus tests a missing file and language 1 one that cannot be read.
    ASSERT_TRUE(QDir().mkpath(context.System.LicenceFileEnglish));
    for (const uint8_t language : {uint8_t{0}, uint8_t{1}}) {
        // Cleared in each round, otherwise the second language would find two reports and fail the
        // count below.
        dialogs.Shown.clear();
        context.Settings.Language = language;
        const QString fileName = language == 0 ? context.System.LicenceFileGerman : context.System.LicenceFileEnglish;
        bool shown = false;
        test::WhenModal<TLizens>([&shown](TLizens& licence) {
            shown = true;
            licence.close();
        });
        TLizens licence(context, nullptr);
        licence.exec();
        // Shows that the window really opened after the report, since the hook runs only for a
        // window on screen.
        EXPECT_TRUE(shown);
        EXPECT_TRUE(MemoText(licence).isEmpty());
        ASSERT_EQ(dialogs.Shown.size(), 1u);
        EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Error);
        EXPECT_TRUE(dialogs.Shown[0].Text.contains(fileName)) << dialogs.Shown[0].Text.toStdString();
    }
}

} // namespace
} // namespace morvane
