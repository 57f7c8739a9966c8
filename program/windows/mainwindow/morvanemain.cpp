// The main window's frame: its creation and captions, its position, the
// busy indication, the hint line, the Window menu and the end of the program.
#include "mainwindow/morvanemain.h"

#include "MorvaneAPI32.h"
#include "devicewindow/candvcchild.h"
#include "devicewindow/devicecalibration.h"
#include "mainwindow/childplacement.h"
#include "mainwindow/stackingorder.h"
#include "messages/librarytext.h"
#include "services/programprinter.h"
#include "services/qtfiledialogprovider.h"
#include "services/qtmessagedialogservice.h"
#include "services/qtprintdialogprovider.h"
#include "startup/systemctrl.h"
#include "textwindow/morvanetextchild.h"
#include "widgets/caption.h"
#include "widgets/elidedlabel.h"
#include "widgets/glyph.h"
#include "widgets/hint.h"
#include "widgets/languagechoice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace morvane {

namespace {

constexpr int MinimumWidth = 700;
constexpr int MinimumHeight = 500;
constexpr QSize SpectrumWindowSize(635, 585);
// A stored position is kept when it leaves this much of the window on the screen.
constexpr int ScreenMarginX = 600;
constexpr int ScreenMarginY = 400;

// The program's own Qt service over the main window, unless a test gave one.
template <typename TQtService, typename TService>
std::unique_ptr<TService> OwnUnlessGiven(const TService* given, QWidget* mainWindow)
{
    if (given != nullptr) {
        return nullptr;
    }
    return std::make_unique<TQtService>(mainWindow);
}

QSize LeastSize(const QMdiSubWindow& child)
{
    return child.minimumSizeHint().expandedTo(child.minimumSize());
}

// The cell of one icon: the largest of the minimised windows.
QSize IconSize(const QList<QMdiSubWindow*>& icons)
{
    QSize size;
    for (const QMdiSubWindow* icon : icons) {
        size = size.expandedTo(icon->size());
    }
    return size;
}

// A stored value that fails its check is replaced by its default.
bool Check(int32_t& value, int32_t below, int32_t fallback)
{
    if (value >= 0 && value < below) {
        return false;
    }
    value = fallback;
    return true;
}

} // namespace

TMorvaneMain::TMorvaneMain(const QString& programPath, const TProgramServices& services)
    : ownMessages(OwnUnlessGiven<TQtMessageDialogService>(services.Messages, this)),
      context(services.Messages != nullptr ? *services.Messages : *ownMessages),
      ownFileDialogs(OwnUnlessGiven<TQtFileDialogProvider>(services.FileDialogs, this)),
      fileDialogs(services.FileDialogs != nullptr ? *services.FileDialogs : *ownFileDialogs),
      ownPrintDialogs(OwnUnlessGiven<TQtPrintDialogProvider>(services.PrintDialogs, this)),
      printDialogs(services.PrintDialogs != nullptr ? *services.PrintDialogs : *ownPrintDialogs),
      ownPrinter(services.Printer != nullptr ? nullptr : NewProgramPrinter()),
      printer(services.Printer != nullptr ? *services.Printer : *ownPrinter)
{
    setObjectName(QStringLiteral("MorvaneMain"));
    setWindowIcon(Glyph("morvane73"));
    setMinimumSize(MinimumWidth, MinimumHeight);
    mdiArea = new QMdiArea;
    mdiArea->setObjectName(QStringLiteral("MdiClient"));
    // A window larger than the frame, or moved partly out of it, can be
    // scrolled into sight.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    stackingOrder = new TStackingOrder(*mdiArea);
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    ConnectToolBar();
    InitializeSystem(context, programPath);
    FormCreate();
}

// The frame lets go of its windows while it is destroyed: what it tells then
// must not reach a main window that is no longer whole. The calibration panel
// goes first, while the settings it stores its position in are still there.
TMorvaneMain::~TMorvaneMain()
{
    FreeCalibrationPanel();
    mdiArea->disconnect(this);
}

void TMorvaneMain::FormCreate()
{
    ApplyLanguage();
    RestoreWindowPosition();
    ShowHint(QString());
    connect(mdiArea, &QMdiArea::subWindowActivated, this, &TMorvaneMain::SubWindowActivated);
    setWindowTitle(ApplicationTitle + QLatin1Char(' ') + ProgramVersion + QStringLiteral(" * ") +
                   LibraryText(MorvaneDLLVersion()));
    ResetDeviceCount();
    UpdateMenuItems();
}

void TMorvaneMain::ApplyLanguage()
{
    std::invoke(ByLanguage(context.Settings.Language, &TMorvaneMain::SetLanguageGerman,
                           &TMorvaneMain::SetLanguageEnglish, &TMorvaneMain::SetLanguageFrench),
                this);
}

void TMorvaneMain::SetLanguageGerman()
{
    SetLanguage(MainTexts(LanguageGerman));
}

void TMorvaneMain::SetLanguageEnglish()
{
    SetLanguage(MainTexts(LanguageEnglish));
}

void TMorvaneMain::SetLanguageFrench()
{
    SetLanguage(MainTexts(LanguageFrench));
}

void TMorvaneMain::SetLanguage(const TMainTexts& languageTexts)
{
    texts = &languageTexts;
    SetHint(*OpenBtn, texts->OpenBtnHint);
    SetHint(*SaveBtn, texts->SaveBtnHint);
    SetHint(*PrintBtn, texts->PrintBtnHint);
    SetHint(*NetscanBtn, texts->NetscanBtnHint);
    SetHint(*ComboBoxCanDVC, texts->ComboBoxCanDVCHint);
    for (const TMenuText& text : texts->Menus) {
        ApplyMenuText(text);
    }
    UpdateConnectMenuCaption();
}

void TMorvaneMain::ApplyMenuText(const TMenuText& text)
{
    QAction* item = MenuItem(text.Name);
    item->setText(text.Caption);
    SetHint(*item, text.Hint);
}

void TMorvaneMain::UpdateConnectMenuCaption()
{
    const TMainTexts& language = MainTexts(context.Settings.Language);
    ApplyMenuText(context.System.CanConnected ? language.Disconnect : language.Connect);
}

void TMorvaneMain::RestoreWindowPosition()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    TSettings& s = context.Settings;
    bool replaced = Check(s.MainLeft, screen.width() - ScreenMarginX, defaults::MainLeft);
    replaced = Check(s.MainTop, screen.height() - ScreenMarginY, defaults::MainTop) || replaced;
    replaced = Check(s.MainWidth, screen.width(), defaults::MainWidth) || replaced;
    replaced = Check(s.MainHeight, screen.height(), defaults::MainHeight) || replaced;
    if (replaced) {
        context.Ini.WriteMainWindowPosition();
    }
    move(s.MainLeft, s.MainTop);
    resize(s.MainWidth, s.MainHeight);
}

void TMorvaneMain::BeginBusy()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowHint(texts->BusyText);
    QCoreApplication::processEvents();
}

void TMorvaneMain::EndBusy()
{
    QApplication::restoreOverrideCursor();
    ShowHint(QString());
    QCoreApplication::processEvents();
}

void TMorvaneMain::ShowStatusPanel(int panel, const QString& text)
{
    statusPanels[static_cast<size_t>(panel)]->setText(text);
}

void TMorvaneMain::ShowHint(const QString& hint)
{
    hintLine->SetFullText(hint);
    hintLine->setToolTip(hint);
}

// The hint line: the status part of the hint under the mouse.
bool TMorvaneMain::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMorvaneMain::closeEvent(QCloseEvent* event)
{
    TSettings& s = context.Settings;
    s.MainLeft = x();
    s.MainTop = y();
    s.MainWidth = width();
    s.MainHeight = height();
    context.Ini.WriteMainWindowPosition();
    event->accept();
}

void TMorvaneMain::FileItemCloseClick()
{
    if (QMdiSubWindow* active = mdiArea->activeSubWindow()) {
        active->close();
    }
}

void TMorvaneMain::FileItemCloseAllClick()
{
    CloseChildren(false);
}

void TMorvaneMain::FileItemExitClick()
{
    if (context.Dialogs.AskCloseProgram() == static_cast<uint16_t>(TModalResult::Yes)) {
        close();
    }
}

// The items that need an open window follow the windows there are.
void TMorvaneMain::UpdateMenuItems()
{
    const bool anyWindow = !Children().isEmpty();
    for (QAction* item :
         {FileItemClose, FileItemCloseAll, FileItemSave, FileItemSaveAs, FileItemPrint, EditItemCopy, EditItemSelectAll,
          WindowCascadeItem, WindowTileItem, WindowArrangeItem, WindowMinimizeItem, WindowCloseAllItem}) {
        item->setEnabled(anyWindow);
    }
    PrintBtn->setEnabled(anyWindow);
    FileItemConvert->setEnabled(context.System.ConversionEnabled);
    SaveBtn->setEnabled(false);
}

QList<QMdiSubWindow*> TMorvaneMain::Children() const
{
    QList<QMdiSubWindow*> open;
    for (QMdiSubWindow* child : mdiArea->subWindowList()) {
        if (!child->isHidden()) {
            open.append(child);
        }
    }
    return open;
}

QList<QMdiSubWindow*> TMorvaneMain::ChildrenLastFirst() const
{
    QList<QMdiSubWindow*> children = Children();
    std::reverse(children.begin(), children.end());
    return children;
}

QAction* TMorvaneMain::MenuItem(const char* name) const
{
    QAction* item = menuItems.value(QLatin1StringView(name));
    if (item == nullptr) {
        qFatal("The main menu has no item %s", name);
    }
    return item;
}

int32_t TMorvaneMain::TagOf(const QMdiSubWindow* child)
{
    return TagOfWindow(*child->widget());
}

int32_t TMorvaneMain::TagOfWindow(const QWidget& window)
{
    const auto* spectrumWindow = qobject_cast<const TCanDvcChild*>(&window);
    return spectrumWindow != nullptr ? spectrumWindow->Tag() : TMorvaneTextChild::TextWindowTag;
}

TCanDvcChild* TMorvaneMain::DeviceWindowOf(const QMdiSubWindow* child) const
{
    return child != nullptr ? qobject_cast<TCanDvcChild*>(child->widget()) : nullptr;
}

// From the last child to the first, as the frame lists them; each runs its
// own close handling.
void TMorvaneMain::CloseChildren(bool deviceWindowsOnly)
{
    for (QMdiSubWindow* child : ChildrenLastFirst()) {
        if (!deviceWindowsOnly || TagOf(child) > 0) {
            child->close();
        }
    }
}

void TMorvaneMain::AddChild(QWidget* window, const QString& caption)
{
    SetCaption(*window, caption);
    AddSubWindow(window, SpectrumWindowSize);
}

// The first window of an empty frame starts the cascade at the top left.
QMdiSubWindow* TMorvaneMain::AddSubWindow(QWidget* window, QSize size)
{
    const bool first = Children().isEmpty();
    QMdiSubWindow* child = mdiArea->addSubWindow(window);
    stackingOrder->Watch(*child);
    child->resize(size);
    const int step = TitleBarHeight(*child);
    cascadeSlot = CascadeSlot(first ? 0 : cascadeSlot + 1, child->size(), mdiArea->viewport()->size(), step);
    child->move(cascadeSlot * step, cascadeSlot * step);
    return child;
}

void TMorvaneMain::ConnectDeviceWindow(TCanDvcChild& window)
{
    connect(&window, &TCanDvcChild::Closed, this, &TMorvaneMain::DeviceWindowClosed);
    connect(&window, &TCanDvcChild::CalibrationPanelRequested, this, &TMorvaneMain::BringUpCalibrationPanel);
    connect(&window, &TCanDvcChild::CalibrationPoint1Picked, this, [this](int32_t deviceId, int32_t point) {
        if (DeviceCalibration != nullptr) {
            DeviceCalibration->SetPoint1Channel(deviceId, point);
        }
    });
    connect(&window, &TCanDvcChild::CalibrationPoint2Picked, this, [this](int32_t point, int32_t pointCount) {
        if (DeviceCalibration != nullptr) {
            DeviceCalibration->SetPoint2Channel(point, pointCount);
        }
    });
}

// The current sub-window stays current while a window outside the frame, such
// as the calibration panel, has the focus.
QWidget* TMorvaneMain::ActiveChild() const
{
    QMdiSubWindow* child = mdiArea->currentSubWindow();
    return child != nullptr ? child->widget() : nullptr;
}

TCanDvcChild* TMorvaneMain::AddSpectrumWindow(int32_t tag, const QString& caption)
{
    auto* window = new TCanDvcChild(context);
    window->SetTag(tag);
    ConnectDeviceWindow(*window);
    AddChild(window, caption);
    return window;
}

void TMorvaneMain::SubWindowActivated(QMdiSubWindow* child)
{
    if (lastActiveDeviceWindow != nullptr) {
        lastActiveDeviceWindow->StoreComment(); // the comment is kept each time another window becomes active
    }
    lastActiveDeviceWindow = DeviceWindowOf(child);
    UpdateMenuItems();
}

// From the window active longest ago to the active one, which ends at the
// last place and on top; minimised windows stay icons.
void TMorvaneMain::WindowCascadeItemClick()
{
    ScrollToOrigin();
    const QList<QMdiSubWindow*> cascaded = RestoredWindows();
    if (cascaded.isEmpty()) {
        return;
    }
    QList<QSize> sizes;
    QList<QSize> leastSizes;
    for (const QMdiSubWindow* child : cascaded) {
        sizes.append(child->size());
        leastSizes.append(LeastSize(*child));
    }
    const int step = TitleBarHeight(*cascaded.first());
    const auto place = [&](const QRect& area) { return Cascade(sizes, leastSizes, area.size(), step); };
    const QList<QRect> places = place(AreaInSight(place));
    for (qsizetype i = 0; i < cascaded.size(); ++i) {
        cascaded[i]->setGeometry(places[i]);
        cascaded[i]->raise();
    }
    stackingOrder->Remember();
}

// The active window first, then the others from the last active on, in rows
// or columns (see Tiles); the icons of minimised windows keep their rows at
// the bottom.
void TMorvaneMain::WindowTileItemClick()
{
    ScrollToOrigin();
    QList<QMdiSubWindow*> tiled = RestoredWindows();
    std::reverse(tiled.begin(), tiled.end());
    QList<QSize> leastSizes;
    for (const QMdiSubWindow* child : tiled) {
        leastSizes.append(LeastSize(*child));
    }
    const QList<QMdiSubWindow*> icons = MinimisedChildren();
    const int captionHeight = tiled.isEmpty() ? 0 : TitleBarHeight(*tiled.first());
    const auto place = [&](const QRect& area) {
        const int iconRows = IconRowsHeight(icons.size(), IconSize(icons), area.width());
        return Tiles(leastSizes, area.adjusted(0, 0, 0, -iconRows), captionHeight);
    };
    const QRect area = AreaInSight(place);
    const QList<QRect> tiles = place(area);
    for (qsizetype i = 0; i < tiled.size(); ++i) {
        tiled[i]->setGeometry(tiles[i]);
        tiled[i]->raise();
    }
    stackingOrder->Remember();
    ArrangeIcons(area);
}

void TMorvaneMain::WindowArrangeItemClick()
{
    ArrangeIcons(mdiArea->viewport()->rect());
}

// Minimising a window makes it the active one, and the frame maximises the
// window that becomes active while the one before it is maximised: each
// window would hand the maximised state on instead of becoming an icon.
void TMorvaneMain::WindowMinimizeItemClick()
{
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    for (QMdiSubWindow* child : ChildrenLastFirst()) {
        child->showMinimized();
    }
    mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false);
}

// In creation order, as the frame itself lays out the icons when a window is
// minimised or the frame changes its size.
void TMorvaneMain::ArrangeIcons(const QRect& area)
{
    const QList<QMdiSubWindow*> icons = MinimisedChildren();
    const QList<QPoint> places = IconPlaces(icons.size(), IconSize(icons), area);
    for (qsizetype i = 0; i < icons.size(); ++i) {
        icons[i]->move(places[i]);
    }
}

QList<QMdiSubWindow*> TMorvaneMain::MinimisedChildren() const
{
    QList<QMdiSubWindow*> icons;
    for (QMdiSubWindow* child : Children()) {
        if (child->isMinimized()) {
            icons.append(child);
        }
    }
    return icons;
}

QList<QMdiSubWindow*> TMorvaneMain::RestoredWindows()
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* child : mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (child->isHidden() || child->isMinimized()) {
            continue;
        }
        if (child->isMaximized()) {
            child->showNormal();
        }
        windows.append(child);
    }
    return windows;
}

// What is arranged lies where the scroll bars begin.
void TMorvaneMain::ScrollToOrigin()
{
    mdiArea->horizontalScrollBar()->setValue(0);
    mdiArea->verticalScrollBar()->setValue(0);
}

// Each scroll bar that shows takes room, which may change where the windows
// go and so which bars show: a few rounds settle it.
QRect TMorvaneMain::AreaInSight(const std::function<QList<QRect>(const QRect&)>& place) const
{
    const QSize whole = mdiArea->maximumViewportSize();
    const QSize bars(mdiArea->verticalScrollBar()->sizeHint().width(),
                     mdiArea->horizontalScrollBar()->sizeHint().height());
    QRect area(QPoint(0, 0), whole);
    for (int round = 0; round < 3; ++round) {
        const QRect seen(QPoint(0, 0), SeenArea(whole, bars, place(area)));
        if (seen == area) {
            break;
        }
        area = seen;
    }
    return area;
}

void TMorvaneMain::BringForward(QMdiSubWindow* child)
{
    if (child->isMinimized()) {
        child->showNormal();
    }
    mdiArea->setActiveSubWindow(child);
}

void TMorvaneMain::WindowCloseAllItemClick()
{
    CloseChildren(false);
}

// The open windows under the Window menu's own items, the active one checked.
void TMorvaneMain::RebuildWindowList()
{
    QMenu* menu = MenuWindow->menu();
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = actions.indexOf(windowListStart) + 1; i < actions.size(); ++i) {
        menu->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    const QList<QMdiSubWindow*> children = Children();
    windowListStart->setVisible(!children.isEmpty());
    for (qsizetype i = 0; i < children.size(); ++i) {
        QMdiSubWindow* child = children[i];
        // An ampersand in a caption is the operator's, not a shortcut.
        const QString caption = Caption(*child).replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        item->setCheckable(true);
        item->setChecked(child == mdiArea->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(child)] {
            if (window != nullptr) {
                BringForward(window);
            }
        });
    }
}

} // namespace morvane
