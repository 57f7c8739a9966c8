// The main window's menus as the program starts: their items in order with
// the separators, the submenu, the default and checkable items and the ones
// disabled at start; and every item's caption and hint in each language.
#include "mainwindow/texts.h"
#include "program/windows/programfixture.h"
#include "widgets/languagechoice.h"

#include <QMenu>
#include <QMenuBar>

namespace morvane {
namespace {

using test::ProgramFixture;

class MainMenus : public ProgramFixture {};

// One entry of a menu as the operator meets it: "-" for a separator, else
// the item's name with what sets it apart; a submenu's items in brackets.
QString Entry(const QAction& item)
{
    if (item.isSeparator()) {
        return QStringLiteral("-");
    }
    QString entry = item.objectName();
    if (!item.isEnabled()) {
        entry += QStringLiteral(" disabled");
    }
    if (item.isCheckable()) {
        entry += QStringLiteral(" checkable");
    }
    const auto* menu = qobject_cast<const QMenu*>(item.parent());
    if (menu != nullptr && menu->defaultAction() == &item) {
        entry += QStringLiteral(" default");
    }
    if (item.menu() != nullptr) {
        QStringList subitems;
        for (const QAction* subitem : item.menu()->actions()) {
            subitems << Entry(*subitem);
        }
        entry += QStringLiteral(" (%1)").arg(subitems.join(QStringLiteral(", ")));
    }
    return entry;
}

TEST_F(MainMenus, HoldTheirItemsInOrderWithSeparatorsDefaultsAndChecks)
{
    Start();
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"MenuFile",
         {"FileItemOpen", "FileItemClose disabled", "FileItemCloseAll disabled", "-", "FileItemSave disabled",
          "FileItemSaveAs disabled", "-", "FileItemConvert disabled", "-", "FileItemPrint disabled", "FileItemPrinter",
          "-", "FileItemExit"}},
        {"MenuEdit", {"EditItemCopy disabled", "EditItemSelectAll disabled"}},
        {"MenuDevices",
         {"DeviceItemInitialisation", "-", "DeviceItemConnection default", "DeviceItemScan", "-",
          "DeviceItemCalibration checkable"}},
        {"MenuOptions",
         {"OptionItemDevices", "OptionItemSetup (SetupSubitem73xx0, SetupSubitem73xx1)", "-",
          "OptionItemParameter default", "-", "OptionItemCANDiagnosis"}},
        // The last separator starts the list of open windows.
        {"MenuWindow",
         {"WindowCascadeItem disabled", "WindowTileItem disabled", "WindowArrangeItem disabled", "-",
          "WindowMinimizeItem disabled", "WindowCloseAllItem disabled", "-"}},
        {"MenuHelp", {"HelpItemContent disabled", "HelpItemIndex disabled", "-", "HelpItemAbout default"}},
    };
    const QList<QAction*> menus = mainWindow->menuBar()->actions();
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const QAction& menuItem = *menus[static_cast<qsizetype>(i)];
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(menuItem.objectName(), expected[i].first);
        ASSERT_NE(menuItem.menu(), nullptr);
        EXPECT_EQ(menuItem.menu()->objectName(), expected[i].first);
        QStringList entries;
        for (const QAction* item : menuItem.menu()->actions()) {
            entries << Entry(*item);
        }
        EXPECT_EQ(entries, expected[i].second);
    }
}

TEST_F(MainMenus, EveryItemShowsItsCaptionAndHintInEachLanguage)
{
    for (const uint8_t language : {LanguageGerman, LanguageEnglish, LanguageFrench}) {
        SCOPED_TRACE(static_cast<int>(language));
        PutIni(QStringLiteral("[System]\r\nLanguage=%1\r\n").arg(language).toUtf8());
        Start();
        for (const TMenuText& text : MainTexts(language).Menus) {
            SCOPED_TRACE(text.Name);
            const QAction* item = Item(text.Name);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->text(), text.Caption);
            EXPECT_EQ(item->statusTip(), text.Hint);
        }
        // The simulated adapter is connected at start.
        EXPECT_EQ(Item("DeviceItemConnection")->text(), MainTexts(language).Disconnect.Caption);
        EXPECT_EQ(Item("DeviceItemConnection")->statusTip(), MainTexts(language).Disconnect.Hint);
        // The Setup submenu reads the same in every language, its hints as tooltips.
        for (const char* variant : {"0", "1"}) {
            const QAction* item = Item(qPrintable(QStringLiteral("SetupSubitem73xx%1").arg(variant)));
            EXPECT_EQ(item->text(), QStringLiteral("73xx-&%1").arg(variant));
            EXPECT_EQ(item->toolTip(), QStringLiteral("Setup Serie 73xx-%1").arg(variant));
            EXPECT_EQ(item->statusTip(), QString());
        }
        mainWindow.reset();
    }
}

} // namespace
} // namespace morvane
