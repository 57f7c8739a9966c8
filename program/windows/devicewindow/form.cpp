// The device window's components: the control panel below, the tool panel
// right, the ruler left, the spectrum image with the comment line in the
// middle, the status bar, the pop-up menu and the refresh timer.
#include "devicewindow/candvcchild.h"

#include "widgets/glyph.h"
#include "widgets/imagebox.h"
#include "widgets/namedwidget.h"
#include "widgets/statuspanel.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvane {

namespace {

constexpr int ControlPanelHeight = 45;
constexpr int ToolPanelWidth = 38;
constexpr int RulerPanelWidth = 60;
constexpr int MaxCommentLength = 255;

// Status bar panels: width in pixels, centred, a raised gap.
constexpr TStatusPanelSpec StatusPanels[12] = {
    {60, true, false}, {80, true, false},  {4, false, true}, {100, true, false}, {80, true, false}, {90, false, false},
    {4, false, true},  {95, false, false}, {4, false, true}, {85, true, false},  {4, false, true},  {50, false, false},
};

// The fixed size matters: BuildControlPanel and PlaceRoiPanel add up these widths to place the
// panels, which stand in no layout of their own.
QFrame* Panel(const char* name, int width)
{
    auto* panel = NewNamed<QFrame>(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedSize(width, ControlPanelHeight);
    return panel;
}

// Builds a display field that code fills through setText. Read-only stops typing, and without
// focus the field is skipped by Tab and by clicks.
QLineEdit* ReadOnlyEdit(const char* name, const QColor& base, const QColor& text, bool bold)
{
    auto* edit = NewNamed<QLineEdit>(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    edit->setPalette(palette);
    QFont font = edit->font();
    font.setBold(bold);
    edit->setFont(font);
    return edit;
}

// With toggle the button stays down after a click and its checked state can be read; without it,
// it only triggers.
QToolButton* SpeedButton(const char* name, const char* glyph, bool toggle)
{
    auto* button = NewNamed<QToolButton>(name);
    button->setIcon(Glyph(glyph));
    button->setAutoRaise(true);
    button->setCheckable(toggle);
    return button;
}

// Creating the layout on the panel installs it there, so widgets added to the row become the
// panel's children.
QHBoxLayout* RowOf(QFrame* panel)
{
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    return row;
}

} // namespace

// Builds the parts from the inside out. Widgets made without a parent get one when the layout
// holding them is attached to the window, which then owns and frees them.
void TCanDvcChild::BuildForm()
{
    setObjectName(QStringLiteral("CanDvcChild"));
    QFont formFont(QStringLiteral("Liberation Serif"));
    formFont.setPixelSize(16);
    setFont(formFont);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(BuildRulerPanel());
    // The stretch of 1 gives the spectrum all the width that the fixed-width ruler and tool panels
    // leave.
    middle->addWidget(BuildScrollBox(), 1);
    middle->addWidget(BuildToolPanel());

    // Has to run before the bar is added below, because it creates DvcStatusBar and returns
    // nothing.
    BuildStatusBar();
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    form->addLayout(middle, 1);
    form->addWidget(BuildControlPanel());
    form->addWidget(DvcStatusBar);

    BuildPopupMenu();
    TimerAuto = NewNamed<QTimer>("TimerAuto", this);
    // Comes last, when the widgets, menu entries and timer it may connect all exist.
    ConnectHandlers();
}

// The panels keep their widths side by side, as a row of left-aligned
// panels does: a narrow window cuts the last of them off at its edge rather
// than squeezing their fields.
QWidget* TCanDvcChild::BuildControlPanel()
{
    ControlPanel = NewNamed<QFrame>("ControlPanel");
    ControlPanel->setFixedHeight(ControlPanelHeight);
    int left = 0;
    // A braced list is evaluated from left to right, so the panels are built and placed in this
    // order: at x = 0, 141 and 141 + 247 = 388.
    for (QFrame* panel : {BuildDevicePanel(), BuildCoordPanel(), BuildScalePanel()}) {
        panel->setParent(ControlPanel);
        panel->setGeometry(left, 0, panel->width(), ControlPanelHeight);
        left += panel->width();
    }
    // Gets no position here; PlaceRoiPanel moves it behind the other three when it is shown.
    BuildRoiPanel()->setParent(ControlPanel);
    return ControlPanel;
}

QFrame* TCanDvcChild::BuildDevicePanel()
{
    DevicePanel = Panel("DevicePanel", 141);
    EdDvcRemote = ReadOnlyEdit("EdDvcRemote", QColor(128, 128, 128), Qt::black, false);
    EdDvcRemote->setFixedSize(8, 19);
    SpeedBRun = SpeedButton("SpeedBRun", "run", true);
    SpeedBOff = SpeedButton("SpeedBOff", "off", true);
    SpeedBStop = SpeedButton("SpeedBStop", "pause", true);
    SpeedBCont = SpeedButton("SpeedBCont", "continue", true);
    // A QButtonGroup is exclusive by default: pressing one of the four buttons releases the one
    // that was down, so at most one state shows.
    deviceButtons = new QButtonGroup(this);
    QHBoxLayout* row = RowOf(DevicePanel);
    row->addWidget(EdDvcRemote);
    for (QToolButton* button : {SpeedBRun, SpeedBOff, SpeedBStop, SpeedBCont}) {
        deviceButtons->addButton(button);
        row->addWidget(button);
    }
    return DevicePanel;
}

QFrame* TCanDvcChild::BuildCoordPanel()
{
    CoordPanel = Panel("CoordPanel", 247);
    ChanEd = ReadOnlyEdit("ChanEd", Qt::black, Qt::white, true);
    EngyEd = ReadOnlyEdit("EngyEd", Qt::black, QColor(0, 255, 0), true);
    ValEd = ReadOnlyEdit("ValEd", Qt::white, Qt::red, false);
    QHBoxLayout* row = RowOf(CoordPanel);
    // No stretch is given, so the three fields share the panel's width evenly. ShowCursorValues
    // fills them with point, energy and value.
    for (QLineEdit* edit : {ChanEd, EngyEd, ValEd}) {
        edit->setAlignment(Qt::AlignCenter);
        row->addWidget(edit);
    }
    return CoordPanel;
}

QFrame* TCanDvcChild::BuildScalePanel()
{
    ScalePanel = Panel("ScalePanel", 139);
    ScaleEdit = ReadOnlyEdit("ScaleEdit", Qt::white, Qt::black, false);
    // Disabled as well as read-only, so the text can't be selected either; ShowScale still sets
    // it.
    ScaleEdit->setEnabled(false);
    ScaleEdit->setAlignment(Qt::AlignCenter);
    ToolBScaleDown = SpeedButton("ToolBScaleDown", "scaledown", false);
    ToolBScaleUp = SpeedButton("ToolBScaleUp", "scaleup", false);
    QHBoxLayout* row = RowOf(ScalePanel);
    // The field takes the width that the two buttons leave over.
    row->addWidget(ScaleEdit, 1);
    row->addWidget(ToolBScaleDown);
    row->addWidget(ToolBScaleUp);
    return ScalePanel;
}

QFrame* TCanDvcChild::BuildRoiPanel()
{
    RoiPanel = Panel("RoiPanel", 266);
    EdRoiFrom = ReadOnlyEdit("EdRoiFrom", Qt::black, Qt::white, false);
    EdRoiValue = ReadOnlyEdit("EdRoiValue", Qt::black, Qt::red, false);
    EdRoiTo = ReadOnlyEdit("EdRoiTo", Qt::black, Qt::white, false);
    QHBoxLayout* row = RowOf(RoiPanel);
    for (QLineEdit* edit : {EdRoiFrom, EdRoiValue, EdRoiTo}) {
        edit->setAlignment(Qt::AlignCenter);
        // Replaces the NoFocus that ReadOnlyEdit has set.
        edit->setFocusPolicy(Qt::ClickFocus); // their hints stay on while the mouse rests on them
        row->addWidget(edit);
    }
    return RoiPanel;
}

QFrame* TCanDvcChild::BuildToolPanel()
{
    ToolPanel = NewNamed<QFrame>("ToolPanel");
    ToolPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ToolPanel->setFixedWidth(ToolPanelWidth);
    ToolBRecall = SpeedButton("ToolBRecall", "recall", false);
    ToolBClear = SpeedButton("ToolBClear", "clear", false);
    ToolBSwapUnit = SpeedButton("ToolBSwapUnit", "swapunit", false);
    // Of the eight tools, this one, ToolBCal and ToolBDraw are toggles and stay down while their
    // mode is on; ReleaseDrawButton, for one, lifts ToolBDraw again.
    ToolBTimerAuto = SpeedButton("ToolBTimerAuto", "timerauto", true);
    ToolBInfo = SpeedButton("ToolBInfo", "info", false);
    ToolBSetup = SpeedButton("ToolBSetup", "setup", false);
    ToolBCal = SpeedButton("ToolBCal", "calibration", true);
    ToolBDraw = SpeedButton("ToolBDraw", "draw", true);
    // Starts disabled, unlike the other tools.
    ToolBSwapUnit->setEnabled(false);
    auto* column = new QVBoxLayout(ToolPanel);
    column->setContentsMargins(2, 4, 2, 4);
    column->setSpacing(2);
    // The order of this list is the order on the screen, from top to bottom.
    for (QToolButton* button :
         {ToolBRecall, ToolBClear, ToolBSwapUnit, ToolBTimerAuto, ToolBInfo, ToolBSetup, ToolBCal, ToolBDraw}) {
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    // Takes up the spare height, so the buttons stay together at the top.
    column->addStretch(1);
    return ToolPanel;
}

QWidget* TCanDvcChild::BuildScrollBox()
{
    MorvaneBox = NewNamed<TImageBox>("MorvaneBox");
    MorvaneBox->setMouseTracking(true); // a cursor being dragged follows the mouse without a button
    // A carrier between the scroll area and the picture: it grows with the viewport and shows grey
    // around the image, while the image itself keeps its size in the top left corner.
    auto* canvas = new QWidget;
    auto* canvasLayout = new QVBoxLayout(canvas);
    canvasLayout->setContentsMargins(2, 2, 2, 2);
    canvasLayout->addWidget(MorvaneBox, 0, Qt::AlignLeft | Qt::AlignTop);
    ScrollBox = NewNamed<QScrollArea>("ScrollBox");
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setWidgetResizable(true); // never smaller than the box: scroll bars instead
    ScrollBox->setWidget(canvas);
    QPalette grey = ScrollBox->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    ScrollBox->setPalette(grey);
    canvas->setPalette(grey);
    canvas->setAutoFillBackground(true);

    EditComment = NewNamed<QLineEdit>("EditComment");
    // Limits what can be typed once the field is made editable; it starts read-only.
    EditComment->setMaxLength(MaxCommentLength);
    EditComment->setReadOnly(true);
    QFont commentFont(QStringLiteral("Liberation Serif"));
    commentFont.setPixelSize(17);
    EditComment->setFont(commentFont);
    PanelComment = NewNamed<QFrame>("PanelComment");
    auto* commentRow = new QHBoxLayout(PanelComment);
    commentRow->setContentsMargins(0, 0, 0, 0);
    commentRow->addWidget(EditComment);

    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch goes to the picture alone, so the comment line keeps its natural height below
    // it.
    column->addWidget(ScrollBox, 1);
    column->addWidget(PanelComment);
    return box;
}

QFrame* TCanDvcChild::BuildRulerPanel()
{
    RulerPanel = NewNamed<QFrame>("RulerPanel");
    // A fixed width also sets the maximum width, which LayoutRuler reads to size its image.
    RulerPanel->setFixedWidth(RulerPanelWidth);
    // A child widget doesn't paint its Window colour by itself; without this the silver would not
    // show.
    RulerPanel->setAutoFillBackground(true);
    QPalette silver = RulerPanel->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    RulerPanel->setPalette(silver);
    // The panel has no layout, so the image is made its child directly and LayoutRuler moves it
    // into place.
    RulerImage = NewNamed<TImageBox>("RulerImage", RulerPanel);
    return RulerPanel;
}

void TCanDvcChild::BuildStatusBar()
{
    DvcStatusBar = NewNamed<QStatusBar>("DvcStatusBar");
    DvcStatusBar->setSizeGripEnabled(false);
    DvcStatusBar->setFont(QApplication::font()); // the desktop's font, not the window's serif
    // The order of StatusPanels fixes the numbers used by UpdateStatusBar and ShowSheetSize: 7 is
    // the 95 pixel wide channel count, 9 the sheet name. Numbers 2, 6, 8 and 10 are gaps and get
    // no text. An entry inserted in the table shifts those behind it, and the calls must follow.
    AddStatusPanelRow(*DvcStatusBar, QStringLiteral("DvcStatusPanel"), StatusPanels, 11, statusPanels);
}

void TCanDvcChild::BuildPopupMenu()
{
    PopupMenu1 = NewNamed<QMenu>("PopupMenu1", this);
    MenuTools = AddNamedItem(*PopupMenu1, "MenuTools");
    MenuControl = AddNamedItem(*PopupMenu1, "MenuControl");
    MenuRoiDisplay = AddNamedItem(*PopupMenu1, "MenuRoiDisplay");
    MenuRuler = AddNamedItem(*PopupMenu1, "MenuRuler");
    PopupMenu1->addSeparator();
    MenuInfo = AddNamedItem(*PopupMenu1, "MenuInfo");
    MenuInfo->setShortcut(Qt::Key_F4);
    PopupMenu1->addSeparator();
    // Entry i belongs to sheet i + 1, so Ctrl+S stands for sheet 1 and Ctrl+X for sheet 4.
    const QKeySequence sheetKeys[4] = {Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_M, Qt::CTRL | Qt::Key_G,
                                       Qt::CTRL | Qt::Key_X};
    for (int i = 0; i < 4; ++i) {
        MenuSheet[i] = AddNamedItem(*PopupMenu1, qPrintable(QStringLiteral("MenuSheet%1").arg(i + 1)));
        MenuSheet[i]->setShortcut(sheetKeys[i]);
    }
    // Walks the menu's own list, so it must run after the last entry has been added.
    for (QAction* action : PopupMenu1->actions()) {
        action->setCheckable(!action->isSeparator() && action != MenuInfo);
        // Several device windows can be open at once with the same keys. Limiting each shortcut to
        // its own window and children keeps them from becoming ambiguous, in which case Qt would
        // trigger none of them.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action); // the shortcuts work while the window has the focus
    }
    // A right click now only emits customContextMenuRequested; Qt opens no menu by itself, so a
    // handler has to pop up PopupMenu1.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

} // namespace morvane
