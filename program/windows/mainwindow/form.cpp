// The main window's components: menu bar, tool bar with the device box and
// the logo, status bar; and which command each menu item runs.
#include "mainwindow/morvanemain.h"

#include "widgets/glyph.h"
#include "widgets/hint.h"
#include "widgets/namedwidget.h"
#include "widgets/statuspanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace morvane {

namespace {

constexpr int ToolButtonSize = 25;
constexpr int SpeedPanelWidth = 350;
constexpr int DeviceBoxWidth = 150;
constexpr int BasePanelHeight = 44;
constexpr int DiagnosisPixelSize = 27;
constexpr int LogoPixelSize = 15;
const QColor LogoColour(255, 255, 102);
const QColor LogoTextColour(0, 78, 45);
const QString LogoCaption = QStringLiteral("VARNOK  MORVANE 73xx");

// Status bar panels: minimum width in pixels, centred, a raised separator.
constexpr TStatusPanelSpec StatusPanels[8] = {
    {200, false, false}, {4, false, true}, {235, false, false}, {80, false, false},
    {4, false, true},    {100, true, false}, {4, false, true}, {50, false, false},
};

// The items the form disables: the commands that need an open window or
// that this program has no content for (the help items).
const char* const DisabledAtStart[] = {
    "FileItemClose", "FileItemCloseAll", "FileItemSave",    "FileItemSaveAs",  "FileItemConvert",
    "FileItemPrint", "EditItemCopy",     "EditItemSelectAll", "HelpItemContent", "HelpItemIndex",
};

} // namespace

QMenu* TMorvaneMain::AddMenu(const char* name)
{
    QMenu* menu = menuBar()->addMenu(QString());
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

void TMorvaneMain::BuildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = AddMenu("MenuFile");
    for (const char* name : {"FileItemOpen", "FileItemClose", "FileItemCloseAll"}) {
        AddNamedItem(*file, name);
    }
    file->addSeparator();
    AddNamedItem(*file, "FileItemSave");
    AddNamedItem(*file, "FileItemSaveAs");
    file->addSeparator();
    AddNamedItem(*file, "FileItemConvert");
    file->addSeparator();
    AddNamedItem(*file, "FileItemPrint");
    AddNamedItem(*file, "FileItemPrinter");
    file->addSeparator();
    AddNamedItem(*file, "FileItemExit");

    QMenu* edit = AddMenu("MenuEdit");
    AddNamedItem(*edit, "EditItemCopy");
    AddNamedItem(*edit, "EditItemSelectAll");

    MenuDevices = AddMenu("MenuDevices");
    AddNamedItem(*MenuDevices, "DeviceItemInitialisation");
    MenuDevices->addSeparator();
    MenuDevices->setDefaultAction(AddNamedItem(*MenuDevices, "DeviceItemConnection"));
    AddNamedItem(*MenuDevices, "DeviceItemScan");
    MenuDevices->addSeparator();
    AddNamedItem(*MenuDevices, "DeviceItemCalibration")->setCheckable(true);

    QMenu* options = AddMenu("MenuOptions");
    AddNamedItem(*options, "OptionItemDevices");
    QMenu* setup = options->addMenu(QString());
    setup->menuAction()->setObjectName(QStringLiteral("OptionItemSetup"));
    SetHint(*AddNamedItem(*setup, "SetupSubitem73xx0"), QStringLiteral("Setup Serie 73xx-0|"));
    SetHint(*AddNamedItem(*setup, "SetupSubitem73xx1"), QStringLiteral("Setup Serie 73xx-1|"));
    Item("SetupSubitem73xx0")->setText(QStringLiteral("73xx-&0"));
    Item("SetupSubitem73xx1")->setText(QStringLiteral("73xx-&1"));
    options->addSeparator();
    options->setDefaultAction(AddNamedItem(*options, "OptionItemParameter"));
    options->addSeparator();
    AddNamedItem(*options, "OptionItemCANDiagnosis");

    MenuWindow = AddMenu("MenuWindow");
    for (const char* name : {"WindowCascadeItem", "WindowTileItem", "WindowArrangeItem"}) {
        AddNamedItem(*MenuWindow, name);
    }
    MenuWindow->addSeparator();
    AddNamedItem(*MenuWindow, "WindowMinimizeItem");
    AddNamedItem(*MenuWindow, "WindowCloseAllItem");
    windowListStart = MenuWindow->addSeparator();

    QMenu* help = AddMenu("MenuHelp");
    AddNamedItem(*help, "HelpItemContent");
    AddNamedItem(*help, "HelpItemIndex");
    help->addSeparator();
    help->setDefaultAction(AddNamedItem(*help, "HelpItemAbout"));

    for (const char* name : DisabledAtStart) {
        Item(name)->setEnabled(false);
    }
}

QToolButton* TMorvaneMain::ToolButton(const char* name, const char* glyph)
{
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    if (glyph != nullptr) {
        button->setIcon(Glyph(glyph));
    }
    button->setAutoRaise(true);
    button->setFixedSize(ToolButtonSize, ToolButtonSize);
    return button;
}

void TMorvaneMain::BuildToolBar()
{
    OpenBtn = ToolButton("OpenBtn", "open");
    SaveBtn = ToolButton("SaveBtn", "save");
    PrintBtn = ToolButton("PrintBtn", "print");
    SaveBtn->setEnabled(false);
    PrintBtn->setEnabled(false);
    auto* bevel = new QFrame;
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::VLine | QFrame::Raised);
    bevel->setFixedSize(4, 30);
    ComboBoxCanDVC = new QComboBox;
    ComboBoxCanDVC->setObjectName(QStringLiteral("ComboBoxCanDVC"));
    ComboBoxCanDVC->setMinimumWidth(DeviceBoxWidth);
    NetscanBtn = ToolButton("NetscanBtn", "netscan");
    SpeedBtnDiagnosis = ToolButton("SpeedBtnDiagnosis", nullptr);
    SpeedBtnDiagnosis->setText(QStringLiteral("+"));
    QFont plus = SpeedBtnDiagnosis->font();
    plus.setBold(true);
    plus.setPixelSize(DiagnosisPixelSize);
    SpeedBtnDiagnosis->setFont(plus);
    SpeedBtnDiagnosis->setStyleSheet(QStringLiteral("color: red"));
    SetHint(*SpeedBtnDiagnosis, QStringLiteral("CAN Diagnosis...|"));

    auto* speedPanel = new QWidget;
    speedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    speedPanel->setMinimumWidth(SpeedPanelWidth);
    auto* row = new QHBoxLayout(speedPanel);
    row->setContentsMargins(12, 0, 8, 0);
    row->setSpacing(2);
    for (QWidget* widget : std::initializer_list<QWidget*>{OpenBtn, SaveBtn, PrintBtn, bevel, ComboBoxCanDVC,
                                                          NetscanBtn, SpeedBtnDiagnosis}) {
        row->addWidget(widget);
        if (widget == PrintBtn || widget == bevel || widget == ComboBoxCanDVC) {
            row->addSpacing(8);
        }
    }

    LogoPanel = new QLabel(LogoCaption);
    LogoPanel->setObjectName(QStringLiteral("LogoPanel"));
    LogoPanel->setAlignment(Qt::AlignCenter);
    LogoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LogoPanel->setAutoFillBackground(true);
    QPalette logo = LogoPanel->palette();
    logo.setColor(QPalette::Window, LogoColour);
    logo.setColor(QPalette::WindowText, LogoTextColour);
    LogoPanel->setPalette(logo);
    // In the tool bar a widget would take the bar's button colours otherwise.
    LogoPanel->setBackgroundRole(QPalette::Window);
    LogoPanel->setForegroundRole(QPalette::WindowText);
    QFont logoFont = LogoPanel->font();
    logoFont.setBold(true);
    logoFont.setPixelSize(LogoPixelSize);
    LogoPanel->setFont(logoFont);
    LogoPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* basePanel = new QToolBar;
    basePanel->setObjectName(QStringLiteral("BasePanel"));
    basePanel->setMovable(false);
    basePanel->setFloatable(false);
    basePanel->setMinimumHeight(BasePanelHeight);
    basePanel->addWidget(speedPanel);
    basePanel->addWidget(LogoPanel);
    basePanel->toggleViewAction()->setEnabled(false);
    addToolBar(basePanel);
}

void TMorvaneMain::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    for (size_t i = 0; i < statusPanels.size(); ++i) {
        statusPanels[i] = AddStatusPanel(*bar, QStringLiteral("StatusPanel%1").arg(i), StatusPanels[i], i == 0 ? 1 : 0);
    }
    // The hint line takes the room the others leave: a long hint is cut
    // rather than pushing the network status out of sight.
    statusPanels[0]->setMinimumWidth(0);
    statusPanels[0]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TMorvaneMain::ConnectMenus()
{
    connect(findChild<QMenu*>(QStringLiteral("MenuFile")), &QMenu::aboutToShow, this, &TMorvaneMain::MenuFileClick);
    connect(Item("FileItemOpen"), &QAction::triggered, this, &TMorvaneMain::FileItemOpenClick);
    connect(OpenBtn, &QToolButton::clicked, this, &TMorvaneMain::FileItemOpenClick);
    connect(Item("FileItemSave"), &QAction::triggered, this, &TMorvaneMain::FileItemSaveClick);
    connect(SaveBtn, &QToolButton::clicked, this, &TMorvaneMain::FileItemSaveClick);
    connect(Item("FileItemSaveAs"), &QAction::triggered, this, &TMorvaneMain::FileItemSaveAsClick);
    connect(Item("FileItemConvert"), &QAction::triggered, this, &TMorvaneMain::FileItemConvertClick);
    connect(Item("FileItemPrint"), &QAction::triggered, this, &TMorvaneMain::FileItemPrintClick);
    connect(Item("FileItemPrinter"), &QAction::triggered, this, &TMorvaneMain::FileItemPrinterClick);
    connect(PrintBtn, &QToolButton::clicked, this, &TMorvaneMain::PrintBtnClick);
    connect(Item("FileItemClose"), &QAction::triggered, this, &TMorvaneMain::FileItemCloseClick);
    connect(Item("FileItemCloseAll"), &QAction::triggered, this, [this] { CloseChildren(false); });
    connect(Item("FileItemExit"), &QAction::triggered, this, &TMorvaneMain::FileItemExitClick);
    connect(Item("WindowCascadeItem"), &QAction::triggered, mdiArea, &QMdiArea::cascadeSubWindows);
    connect(Item("WindowTileItem"), &QAction::triggered, this, &TMorvaneMain::WindowTileItemClick);
    connect(Item("WindowArrangeItem"), &QAction::triggered, this, &TMorvaneMain::WindowArrangeItemClick);
    connect(Item("WindowMinimizeItem"), &QAction::triggered, this, &TMorvaneMain::WindowMinimizeItemClick);
    connect(Item("WindowCloseAllItem"), &QAction::triggered, this, [this] { CloseChildren(false); });
    connect(MenuWindow, &QMenu::aboutToShow, this, &TMorvaneMain::RebuildWindowList);
    connect(MenuDevices, &QMenu::aboutToShow, this, &TMorvaneMain::MenuDevicesClick);
    connect(Item("DeviceItemInitialisation"), &QAction::triggered, this,
            &TMorvaneMain::DeviceItemInitialisationClick);
    connect(Item("DeviceItemConnection"), &QAction::triggered, this, &TMorvaneMain::DeviceItemConnectionClick);
    connect(Item("DeviceItemScan"), &QAction::triggered, this, &TMorvaneMain::ScanNet);
    connect(Item("DeviceItemCalibration"), &QAction::triggered, this, &TMorvaneMain::DeviceItemCalibrationClick);
    connect(NetscanBtn, &QToolButton::clicked, this, &TMorvaneMain::ScanNet);
    connect(ComboBoxCanDVC, &QComboBox::activated, this, &TMorvaneMain::ComboBoxCanDVCChange);
    connect(Item("SetupSubitem73xx0"), &QAction::triggered, this, &TMorvaneMain::SetupSubitem73xx0Click);
    connect(Item("SetupSubitem73xx1"), &QAction::triggered, this, &TMorvaneMain::SetupSubitem73xx1Click);
    connect(Item("OptionItemParameter"), &QAction::triggered, this, &TMorvaneMain::OptionItemParameterClick);
    connect(Item("OptionItemDevices"), &QAction::triggered, this, &TMorvaneMain::OptionItemDevicesClick);
    connect(Item("OptionItemCANDiagnosis"), &QAction::triggered, this, &TMorvaneMain::OptionItemCANDiagnosisClick);
    connect(SpeedBtnDiagnosis, &QToolButton::clicked, this, &TMorvaneMain::OptionItemCANDiagnosisClick);
    connect(Item("HelpItemAbout"), &QAction::triggered, this, &TMorvaneMain::HelpItemAboutClick);
}

} // namespace morvane
