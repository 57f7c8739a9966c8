// The main window's texts in one language: the texts of its status panels and
// dialogs, the tool bar hints, the menu captions and hints, the file filters.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace morvane {

// A menu or menu item by its object name.
struct TMenuText {
    const char* Name;
    QString Caption;
    QString Hint;
};

struct TMainTexts {
    QString BusyText;
    QString NetworkLabel;
    QString DevicesLabel;
    QString ReadyWord;
    QString OfflineWord;
    QString DisconnectErrorPrefix;
    QString OpenTitle;
    QString SaveTitle;
    QString SaveAsTitle;
    QString ConvertTitle;
    QString OpenBtnHint;
    QString SaveBtnHint;
    QString PrintBtnHint;
    QString NetscanBtnHint;
    QString ComboBoxCanDVCHint;
    std::vector<TMenuText> Menus; // in menu order, all but the connection item
    TMenuText Connect;            // the connection item while not connected
    TMenuText Disconnect;         // and while connected
    QStringList OpenFilters;      // "name|pattern|" entries, indexed from 1 by the dialog
    QStringList SaveFilters;
};

// 0 German, 2 French, any other value English.
const TMainTexts& MainTexts(uint8_t language);

// The menu items that read the same in every language: the Setup submenu's.
const std::vector<TMenuText>& CommonMenuTexts();

} // namespace morvane
