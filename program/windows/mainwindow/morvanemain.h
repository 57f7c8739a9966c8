// The program's main window: the MDI frame with its menus, tool bar, device
// box and status bar, in which the device, spectrum-file and text windows live.
#pragma once

#include "mainwindow/menutable.h"
#include "mainwindow/texts.h"
#include "services/programservices.h"
#include "startup/programcontext.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolButton;

namespace morvane {

class TCanDvcChild;
class TDeviceCalibration;
class TElidedLabel;
class TMorvaneTextChild;
class TStackingOrder;

inline const QString ApplicationTitle = QStringLiteral("VARNOK MORVANE CONTROL Series 73xx");
inline const QString ProgramVersion = QStringLiteral("2.0.1.004");

class TMorvaneMain : public QMainWindow {
    Q_OBJECT

public:
    // programPath: the program's executable file, which names the settings file.
    explicit TMorvaneMain(const QString& programPath, const TProgramServices& services = {});
    ~TMorvaneMain() override;

    TProgramContext& Context() { return context; }

    void SetLanguageGerman();
    void SetLanguageEnglish();
    void SetLanguageFrench();
    void UpdateConnectMenuCaption();
    void RestoreWindowPosition();
    void BeginBusy();
    void EndBusy();

    void ConnectCanBus();
    void DisconnectCanBus();
    void ScanNet();
    void ResetDeviceCount();
    void UpdateNetStatus();
    void UpdateDeviceDisplay();
    void FillDeviceCombo();
    void UpdateDeviceCountAndDate();
    void OpenDeviceWindow(int32_t node);
    void ShowCalibrationPanel();

    // Puts a window into the frame as an MDI child, 635 by 585, at the place
    // of a new child; it shows when its sub-window is shown.
    void AddChild(QWidget* window, const QString& caption);
    // Every device and file window is tied to the calibration panel and the
    // menus this way when it is created, before AddChild.
    void ConnectDeviceWindow(TCanDvcChild& window);

    // A new window for a spectrum file: filter 1 reads it as a binary
    // spectrum file, 3 as a text export.
    void OpenSpectrumFile(const QString& fileName, int32_t filterIndex);
    void OpenTextFile(const QString& fileName);

    // The menus, their items and separators in menu order.
    static std::span<const TMenuRow> MenuRows();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Building the form.
    void BuildMenus();
    QAction* AddMenuRow(const TMenuRow& row);
    // holder: none for a menu of the menu bar.
    QAction* AddMenu(QMenu* holder, const TMenuRow& row);
    void BuildToolBar();
    QToolButton* ToolButton(const char* name, const char* glyph);
    void BuildStatusBar();
    void ConnectToolBar();

    void FormCreate();
    void SetLanguage(const TMainTexts& languageTexts);
    void ApplyMenuText(const TMenuText& text);
    void ApplyLanguage();
    void ShowStatusPanel(int panel, const QString& text);
    // Status panel 0: as much of the hint as it has room for, the whole
    // hint as its tool tip.
    void ShowHint(const QString& hint);

    // The MDI children that are open (a closed one may linger until it is deleted).
    QList<QMdiSubWindow*> Children() const;
    // The same from the last to the first, the order in which the frame's
    // commands go through its windows.
    QList<QMdiSubWindow*> ChildrenLastFirst() const;
    // A menu or menu item of the table by its name; a name that the table
    // lacks ends the program.
    QAction* MenuItem(const char* name) const;
    static int32_t TagOf(const QMdiSubWindow* child);
    // A device window's node, 0 for a spectrum-file window, -1 for a text window.
    static int32_t TagOfWindow(const QWidget& window);
    TCanDvcChild* DeviceWindowOf(const QMdiSubWindow* child) const;
    void CloseChildren(bool deviceWindowsOnly);
    QWidget* ActiveChild() const;
    // A device (tag 1 to 15) or spectrum-file window (tag 0) in the frame, not shown yet.
    TCanDvcChild* AddSpectrumWindow(int32_t tag, const QString& caption);
    // A new sub-window of the given size at the next place of the cascade,
    // not shown yet.
    QMdiSubWindow* AddSubWindow(QWidget* window, QSize size);

    // File commands.
    void FileItemOpenClick();
    void FileItemSaveClick();
    void FileItemSaveAsClick();
    void SaveTextWindowAs(const QString& fileName, int32_t filterIndex);
    void SaveFileWindowAs(TCanDvcChild& window, const QString& fileName, int32_t filterIndex);
    void FileItemConvertClick();
    void FileItemPrintClick();
    void FileItemPrinterClick();
    void PrintBtnClick();
    // The active window on the printer as it is set up; a window that cannot
    // be printed, or a job the printer refuses, is told.
    void PrintActiveWindow();
    // False when no window can be printed or the printer refuses the job.
    bool PrintActiveChild();
    void MenuFileClick();

    // Menu commands.
    void FileItemCloseClick();
    void FileItemCloseAllClick();
    void FileItemExitClick();
    void UpdateMenuItems();
    void SubWindowActivated(QMdiSubWindow* child);
    void WindowCascadeItemClick();
    void WindowTileItemClick();
    void WindowArrangeItemClick();
    void WindowMinimizeItemClick();
    void WindowCloseAllItemClick();
    void RebuildWindowList();
    // A window the operator chooses comes forward, out of its icon where it
    // was minimised.
    void BringForward(QMdiSubWindow* child);
    // The icons of the minimised windows in rows from the lower edge of area.
    void ArrangeIcons(const QRect& area);
    QList<QMdiSubWindow*> MinimisedChildren() const;
    // The windows that Cascade and Tile place, from the one active longest
    // ago to the active one; a maximised one comes back to its normal size.
    QList<QMdiSubWindow*> RestoredWindows();
    void ScrollToOrigin();
    // The part of the frame the operator sees once the windows lie where
    // place puts them in the area it is given: all of it, or what the scroll
    // bars leave where the windows reach past its edge.
    QRect AreaInSight(const std::function<QList<QRect>(const QRect&)>& place) const;
    void MenuDevicesClick();
    void DeviceItemInitialisationClick();
    void DeviceItemConnectionClick();
    void DeviceItemCalibrationClick();
    void BringUpCalibrationPanel();
    void FreeCalibrationPanel();
    void DeviceWindowClosed();
    void ComboBoxCanDVCChange(int index);
    void OptionItemDevicesClick();
    void SetupSubitem73xx0Click();
    void SetupSubitem73xx1Click();
    void OptionItemParameterClick();
    void OptionItemCANDiagnosisClick();
    void HelpItemAboutClick();
    void ReadAdapterFlags();
    void ShowHardwareMissing(int32_t result);

    std::unique_ptr<TMessageDialogService> ownMessages;
    TProgramContext context;
    std::unique_ptr<TFileDialogProvider> ownFileDialogs;
    TFileDialogProvider& fileDialogs;
    std::unique_ptr<TPrintDialogProvider> ownPrintDialogs;
    TPrintDialogProvider& printDialogs;
    // The program's one printer, which the print dialogs set up.
    std::unique_ptr<QPrinter> ownPrinter;
    QPrinter& printer;
    const TMainTexts* texts = nullptr;
    QString NetStatus;
    int32_t ScannedDeviceCount = 0;
    TNodeList ScannedNodes{};
    QPointer<TCanDvcChild> lastActiveDeviceWindow;
    QPointer<TDeviceCalibration> DeviceCalibration;
    // The cascade slot of the last window placed (see CascadeSlot).
    int cascadeSlot = 0;

    QMdiArea* mdiArea = nullptr;
    TStackingOrder* stackingOrder = nullptr;
    QToolButton* OpenBtn = nullptr;
    QToolButton* SaveBtn = nullptr;
    QToolButton* PrintBtn = nullptr;
    QComboBox* ComboBoxCanDVC = nullptr;
    QToolButton* NetscanBtn = nullptr;
    QToolButton* SpeedBtnDiagnosis = nullptr;
    QLabel* LogoPanel = nullptr;
    std::array<QLabel*, 8> statusPanels{};
    TElidedLabel* hintLine = nullptr;

    // Every menu and item of the table by its name, for the texts.
    QHash<QString, QAction*> menuItems;
    // The items that the commands enable and check as the windows and the bus change.
    QAction* FileItemClose = nullptr;
    QAction* FileItemCloseAll = nullptr;
    QAction* FileItemSave = nullptr;
    QAction* FileItemSaveAs = nullptr;
    QAction* FileItemConvert = nullptr;
    QAction* FileItemPrint = nullptr;
    QAction* EditItemCopy = nullptr;
    QAction* EditItemSelectAll = nullptr;
    QAction* DeviceItemInitialisation = nullptr;
    QAction* DeviceItemConnection = nullptr;
    QAction* DeviceItemScan = nullptr;
    QAction* DeviceItemCalibration = nullptr;
    QAction* WindowCascadeItem = nullptr;
    QAction* WindowTileItem = nullptr;
    QAction* WindowArrangeItem = nullptr;
    QAction* WindowMinimizeItem = nullptr;
    QAction* WindowCloseAllItem = nullptr;
    // The Window menu, whose list of open windows follows windowListStart.
    QAction* MenuWindow = nullptr;
    QAction* windowListStart = nullptr;
};

} // namespace morvane
