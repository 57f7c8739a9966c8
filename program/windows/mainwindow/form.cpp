// The main window's components: menu bar, tool bar with the device box and
// the logo, status bar; and which command each tool button runs.
#include "mainwindow/morvanemain.h"

#include "widgets/elidedlabel.h"
#include "widgets/glyph.h"
#include "widgets/hint.h"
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
// Larger than the button's 25 pixels, whose fixed size does not grow with the font.
constexpr int DiagnosisPixelSize = 27;
constexpr int LogoPixelSize = 15;
const QColor LogoColour(255, 255, 102);
const QColor LogoTextColour(0, 78, 45);
const QString LogoCaption = QStringLiteral("VARNOK  MORVANE 73xx");

// Status bar panels: width in pixels, centred, a raised separator. The hint
// line keeps its width and takes the room the others leave: a long hint is
// cut at its end rather than pushing the network status out of sight.
constexpr TStatusPanelSpec StatusPanels[8] = {
    {200, false, false, Qt::ElideRight},
    {4, false, true},
    {235, false, false},
    {80, false, false},
    {4, false, true},
    {100, true, false},
    {4, false, true},
    {50, false, false},
};

} // namespace

// Works in two passes: the rows create the actions without text, and the common texts are applied
// once all of them exist.
void TMorvaneMain::BuildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    for (const TMenuRow& row : MenuRows()) {
        QAction* action = AddMenuRow(row);
        if (row.Member != nullptr) {
            // Rows with a Member fill the window's own action fields, such as those MenuFileClick
            // enables and disables, so these are unusable before this loop has run.
            this->*row.Member = action;
        }
    }
    for (const TMenuText& text : CommonMenuTexts()) {
        ApplyMenuText(text);
    }
}

QAction* TMorvaneMain::AddMenuRow(const TMenuRow& row)
{
    // The row of a menu has to come before the rows that name it as their Menu. Only a row of kind
    // Menu may name none, and it then goes into the menu bar; a separator or an item is added to
    // holder without a test for null.
    QMenu* holder = row.Menu != nullptr ? MenuItem(row.Menu)->menu() : nullptr;
    if (row.Kind == TMenuRowKind::Separator) {
        // A separator gets neither an object name nor an entry in menuItems.
        return holder->addSeparator();
    }
    QAction* action = row.Kind == TMenuRowKind::Menu ? AddMenu(holder, row) : holder->addAction(QString());
    action->setObjectName(QLatin1StringView(row.Name));
    action->setEnabled(row.EnabledAtStart);
    action->setCheckable(row.Checkable);
    // A menu's handler is left out here because AddMenu has already connected it to the menu's
    // opening.
    if (row.Kind == TMenuRowKind::Item && row.Handler != nullptr) {
        connect(action, &QAction::triggered, this, row.Handler);
    }
    if (row.Default) {
        holder->setDefaultAction(action);
    }
    // Menus are entered as well as items, under the name in their row.
    menuItems.insert(action->objectName(), action);
    return action;
}

// A menu of the menu bar carries its name as its item does; a submenu's
// name is on its item only.
QAction* TMorvaneMain::AddMenu(QMenu* holder, const TMenuRow& row)
{
    QMenu* menu = holder != nullptr ? holder->addMenu(QString()) : menuBar()->addMenu(QString());
    if (holder == nullptr) {
        menu->setObjectName(QLatin1StringView(row.Name));
    }
    // aboutToShow comes before the menu is drawn, so a handler can still set which of its items
    // are enabled.
    if (row.Handler != nullptr) {
        connect(menu, &QMenu::aboutToShow, this, row.Handler);
    }
    // Handing back the menu's action lets menus and items be kept alike; the action's menu() leads
    // back to the menu when later rows look for their holder.
    return menu->menuAction();
}

QToolButton* TMorvaneMain::ToolButton(const char* name, const char* glyph)
{
    // Made without a parent: the button belongs to nobody until BuildToolBar puts it into the
    // speed panel's layout. A null glyph leaves it without an icon, for a caller that sets a text
    // instead.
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
    // Both commands act on the active child window, so the buttons start disabled.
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
    // The order of this list is the order on the bar. The element type is spelled out because
    // buttons, frame and box share only their QWidget base.
    for (QWidget* widget : std::initializer_list<QWidget*>{OpenBtn, SaveBtn, PrintBtn, bevel, ComboBoxCanDVC,
                                                           NetscanBtn, SpeedBtnDiagnosis}) {
        row->addWidget(widget);
        // The extra 8 pixels, on top of the layout's spacing of 2, set apart the file buttons, the
        // bevel, the device box and the two network buttons.
        if (widget == PrintBtn || widget == bevel || widget == ComboBoxCanDVC) {
            row->addSpacing(8);
        }
    }

    LogoPanel = new QLabel(LogoCaption);
    LogoPanel->setObjectName(QStringLiteral("LogoPanel"));
    LogoPanel->setAlignment(Qt::AlignCenter);
    LogoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this the label would not paint its window colour, and the yellow set below would not
    // show.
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
    // Lets the logo take the width that the speed panel leaves.
    LogoPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* basePanel = new QToolBar;
    basePanel->setObjectName(QStringLiteral("BasePanel"));
    basePanel->setMovable(false);
    basePanel->setFloatable(false);
    basePanel->setMinimumHeight(BasePanelHeight);
    basePanel->addWidget(speedPanel);
    basePanel->addWidget(LogoPanel);
    // The main window's context menu lists this action for each tool bar; disabled, it cannot be
    // used to hide the bar.
    basePanel->toggleViewAction()->setEnabled(false);
    addToolBar(basePanel);
}

void TMorvaneMain::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    AddStatusPanelRow(*bar, QStringLiteral("StatusPanel"), StatusPanels, 0, statusPanels);
    // The hint has to stay the first entry of StatusPanels, and the row has to be added before
    // this line. The cast gives null if that panel is of another class.
    hintLine = qobject_cast<TElidedLabel*>(statusPanels[0]);
}

// Has to run after BuildToolBar, which creates the buttons and the box connected here.
void TMorvaneMain::ConnectToolBar()
{
    connect(OpenBtn, &QToolButton::clicked, this, &TMorvaneMain::FileItemOpenClick);
    connect(SaveBtn, &QToolButton::clicked, this, &TMorvaneMain::FileItemSaveClick);
    // Unlike File, Print, this prints at once on the printer last chosen and asks only where there
    // is none to print on.
    connect(PrintBtn, &QToolButton::clicked, this, &TMorvaneMain::PrintBtnClick);
    connect(NetscanBtn, &QToolButton::clicked, this, &TMorvaneMain::ScanNet);
    // activated is sent for the operator's choice, even of the entry already shown, but not when
    // code changes the box's index, so filling or resetting the box does not run the command.
    connect(ComboBoxCanDVC, &QComboBox::activated, this, &TMorvaneMain::ComboBoxCanDVCChange);
    connect(SpeedBtnDiagnosis, &QToolButton::clicked, this, &TMorvaneMain::OptionItemCANDiagnosisClick);
}

} // namespace morvane
