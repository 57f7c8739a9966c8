// The main window's menu table against the texts it is captioned from: a
// name mistyped on either side shows here, before any window is built.
#include "mainwindow/morvanemain.h"
#include "mainwindow/texts.h"
#include "widgets/languagechoice.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace morvane {
namespace {

QStringList Names(const std::vector<TMenuText>& texts)
{
    QStringList names;
    for (const TMenuText& text : texts) {
        names << QString::fromLatin1(text.Name);
    }
    return names;
}

// The names of one list that the other does not match one for one: a name
// given twice in one list needs two in the other.
QStringList Unmatched(const QStringList& names, QStringList others)
{
    QStringList unmatched;
    for (const QString& name : names) {
        if (!others.removeOne(name)) {
            unmatched << name;
        }
    }
    return unmatched;
}

TEST(MenuTable, EveryNamedRowHasOneTextInEachLanguageAndEveryTextARow)
{
    QStringList rows;
    for (const TMenuRow& row : TMorvaneMain::MenuRows()) {
        if (row.Kind != TMenuRowKind::Separator) {
            rows << QString::fromLatin1(row.Name);
        }
    }
    for (const uint8_t language : {LanguageGerman, LanguageEnglish, LanguageFrench}) {
        SCOPED_TRACE(static_cast<int>(language));
        const TMainTexts& texts = MainTexts(language);
        EXPECT_STREQ(texts.Connect.Name, texts.Disconnect.Name);
        const QStringList named =
            Names(texts.Menus) + Names(CommonMenuTexts()) + QStringList{QString::fromLatin1(texts.Connect.Name)};
        EXPECT_EQ(Unmatched(rows, named), QStringList()) << "rows without a text";
        EXPECT_EQ(Unmatched(named, rows), QStringList()) << "texts without a row";
    }
}

TEST(MenuTable, EveryRowIsHeldByAMenuAboveIt)
{
    QStringList menus;
    for (const TMenuRow& row : TMorvaneMain::MenuRows()) {
        SCOPED_TRACE(row.Name != nullptr ? row.Name : "separator");
        if (row.Menu != nullptr) {
            EXPECT_TRUE(menus.contains(QString::fromLatin1(row.Menu))) << row.Menu;
        } else {
            EXPECT_EQ(row.Kind, TMenuRowKind::Menu);
        }
        EXPECT_EQ(row.Name == nullptr, row.Kind == TMenuRowKind::Separator);
        if (row.Kind == TMenuRowKind::Menu) {
            menus << QString::fromLatin1(row.Name);
        }
    }
}

} // namespace
} // namespace morvane
