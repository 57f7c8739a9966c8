// The main window's menus, their items and separators in menu order: the
// command of each item, the items the form disables (the commands that need
// an open window, and the help items, for which this program has no content),
// the default and the checkable items.
#include "mainwindow/morvanemain.h"

namespace morvane {

// Hands out a view of one constexpr table with static storage, so the span stays valid for the
// whole run. Row order matters: a row's Menu names a menu row above it, as SetupSubitem73xx0 names
// OptionItemSetup, itself a row of MenuOptions. Names are also keys: ApplyMenuText finds items
// through MenuItem, which ends the program on an unknown name. UpdateMenuItems uses members such
// as FileItemSave without a null check, so those rows must keep their Member. The windowListStart
// separator must stay the last MenuWindow row, because RebuildWindowList removes and deletes every
// action after it each time it runs.
std::span<const TMenuRow> TMorvaneMain::MenuRows()
{
    using enum TMenuRowKind;
    using Main = TMorvaneMain;
    // A row or two an item, so that the table reads as the menus do.
    // clang-format off
    static constexpr TMenuRow Rows[] = {
        {.Kind = Menu, .Name = "MenuFile", .Handler = &Main::MenuFileClick},
        {.Kind = Item, .Name = "FileItemOpen", .Menu = "MenuFile", .Handler = &Main::FileItemOpenClick},
        {.Kind = Item, .Name = "FileItemClose", .Menu = "MenuFile", .Handler = &Main::FileItemCloseClick,
         .EnabledAtStart = false, .Member = &Main::FileItemClose},
        {.Kind = Item, .Name = "FileItemCloseAll", .Menu = "MenuFile", .Handler = &Main::FileItemCloseAllClick,
         .EnabledAtStart = false, .Member = &Main::FileItemCloseAll},
        {.Kind = Separator, .Menu = "MenuFile"},
        {.Kind = Item, .Name = "FileItemSave", .Menu = "MenuFile", .Handler = &Main::FileItemSaveClick,
         .EnabledAtStart = false, .Member = &Main::FileItemSave},
        {.Kind = Item, .Name = "FileItemSaveAs", .Menu = "MenuFile", .Handler = &Main::FileItemSaveAsClick,
         .EnabledAtStart = false, .Member = &Main::FileItemSaveAs},
        {.Kind = Separator, .Menu = "MenuFile"},
        {.Kind = Item, .Name = "FileItemConvert", .Menu = "MenuFile", .Handler = &Main::FileItemConvertClick,
         .EnabledAtStart = false, .Member = &Main::FileItemConvert},
        {.Kind = Separator, .Menu = "MenuFile"},
        {.Kind = Item, .Name = "FileItemPrint", .Menu = "MenuFile", .Handler = &Main::FileItemPrintClick,
         .EnabledAtStart = false, .Member = &Main::FileItemPrint},
        {.Kind = Item, .Name = "FileItemPrinter", .Menu = "MenuFile", .Handler = &Main::FileItemPrinterClick},
        {.Kind = Separator, .Menu = "MenuFile"},
        {.Kind = Item, .Name = "FileItemExit", .Menu = "MenuFile", .Handler = &Main::FileItemExitClick},

        // Copy has an empty command and Select all none.
        {.Kind = Menu, .Name = "MenuEdit"},
        {.Kind = Item, .Name = "EditItemCopy", .Menu = "MenuEdit", .EnabledAtStart = false,
         .Member = &Main::EditItemCopy},
        {.Kind = Item, .Name = "EditItemSelectAll", .Menu = "MenuEdit", .EnabledAtStart = false,
         .Member = &Main::EditItemSelectAll},

        {.Kind = Menu, .Name = "MenuDevices", .Handler = &Main::MenuDevicesClick},
        {.Kind = Item, .Name = "DeviceItemInitialisation", .Menu = "MenuDevices",
         .Handler = &Main::DeviceItemInitialisationClick, .Member = &Main::DeviceItemInitialisation},
        {.Kind = Separator, .Menu = "MenuDevices"},
        {.Kind = Item, .Name = "DeviceItemConnection", .Menu = "MenuDevices",
         .Handler = &Main::DeviceItemConnectionClick, .Default = true, .Member = &Main::DeviceItemConnection},
        {.Kind = Item, .Name = "DeviceItemScan", .Menu = "MenuDevices", .Handler = &Main::ScanNet,
         .Member = &Main::DeviceItemScan},
        {.Kind = Separator, .Menu = "MenuDevices"},
        {.Kind = Item, .Name = "DeviceItemCalibration", .Menu = "MenuDevices",
         .Handler = &Main::DeviceItemCalibrationClick, .Checkable = true, .Member = &Main::DeviceItemCalibration},

        {.Kind = Menu, .Name = "MenuOptions"},
        {.Kind = Item, .Name = "OptionItemDevices", .Menu = "MenuOptions", .Handler = &Main::OptionItemDevicesClick},
        {.Kind = Menu, .Name = "OptionItemSetup", .Menu = "MenuOptions"},
        {.Kind = Item, .Name = "SetupSubitem73xx0", .Menu = "OptionItemSetup",
         .Handler = &Main::SetupSubitem73xx0Click},
        {.Kind = Item, .Name = "SetupSubitem73xx1", .Menu = "OptionItemSetup",
         .Handler = &Main::SetupSubitem73xx1Click},
        {.Kind = Separator, .Menu = "MenuOptions"},
        {.Kind = Item, .Name = "OptionItemParameter", .Menu = "MenuOptions",
         .Handler = &Main::OptionItemParameterClick, .Default = true},
        {.Kind = Separator, .Menu = "MenuOptions"},
        {.Kind = Item, .Name = "OptionItemCANDiagnosis", .Menu = "MenuOptions",
         .Handler = &Main::OptionItemCANDiagnosisClick},

        // The list of open windows follows the last separator.
        {.Kind = Menu, .Name = "MenuWindow", .Handler = &Main::RebuildWindowList, .Member = &Main::MenuWindow},
        {.Kind = Item, .Name = "WindowCascadeItem", .Menu = "MenuWindow", .Handler = &Main::WindowCascadeItemClick,
         .Member = &Main::WindowCascadeItem},
        {.Kind = Item, .Name = "WindowTileItem", .Menu = "MenuWindow", .Handler = &Main::WindowTileItemClick,
         .Member = &Main::WindowTileItem},
        {.Kind = Item, .Name = "WindowArrangeItem", .Menu = "MenuWindow", .Handler = &Main::WindowArrangeItemClick,
         .Member = &Main::WindowArrangeItem},
        {.Kind = Separator, .Menu = "MenuWindow"},
        {.Kind = Item, .Name = "WindowMinimizeItem", .Menu = "MenuWindow",
         .Handler = &Main::WindowMinimizeItemClick, .Member = &Main::WindowMinimizeItem},
        {.Kind = Item, .Name = "WindowCloseAllItem", .Menu = "MenuWindow",
         .Handler = &Main::WindowCloseAllItemClick, .Member = &Main::WindowCloseAllItem},
        {.Kind = Separator, .Menu = "MenuWindow", .Member = &Main::windowListStart},

        {.Kind = Menu, .Name = "MenuHelp"},
        {.Kind = Item, .Name = "HelpItemContent", .Menu = "MenuHelp", .EnabledAtStart = false},
        {.Kind = Item, .Name = "HelpItemIndex", .Menu = "MenuHelp", .EnabledAtStart = false},
        {.Kind = Separator, .Menu = "MenuHelp"},
        {.Kind = Item, .Name = "HelpItemAbout", .Menu = "MenuHelp", .Handler = &Main::HelpItemAboutClick,
         .Default = true},
    };
    // clang-format on
    return Rows;
}

} // namespace morvane
