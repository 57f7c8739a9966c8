#include "dialogs/deviceinfo.h"

#include "widgets/languagechoice.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QFrame>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

const QString LineBreak = QStringLiteral("\n");
constexpr int PanelBevel = 2;
constexpr int MinimumWidth = 316;
constexpr int MinimumHeight = 396;

} // namespace

TDeviceInfo::TDeviceInfo(TProgramContext& context, QWidget* parent, const TDeviceDescription& description,
                         const TDeviceState& state, const TDeviceSetup& setup)
    : QDialog(parent, Qt::Tool),
      texts(ByLanguage(context.Settings.Language, DeviceInfoGerman, DeviceInfoEnglish, DeviceInfoFrench)),
      records{description, state, setup}
{
    setObjectName(QStringLiteral("DeviceInfo"));
    BuildForm();
    setWindowTitle(texts.Caption);
    ShowLines(QStringList(texts.Lines.begin(), texts.Lines.end()));
}

// The values are filled in as the window is shown, before it is laid out, so
// that it opens at the size of its text.
void TDeviceInfo::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        FillInfo();
    }
    QDialog::setVisible(visible);
}

void TDeviceInfo::BuildForm()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(PanelBevel);
    InfoText = new QTextEdit(Panel1);
    InfoText->setObjectName(QStringLiteral("InfoText"));
    InfoText->setReadOnly(true);
    InfoText->setAcceptRichText(false);
    InfoText->setLineWrapMode(QTextEdit::NoWrap);
    InfoText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoText->setFrameStyle(QFrame::NoFrame);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(PanelBevel, PanelBevel, PanelBevel, PanelBevel);
    panelLayout->addWidget(InfoText);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addWidget(Panel1);
    form->setSizeConstraint(QLayout::SetFixedSize);
}

void TDeviceInfo::FillInfo()
{
    ShowLines(DeviceInfoLines(texts, LibraryDeviceNames(records.Description), records));
    FitToText();
}

// Each line keeps its own tab stops: one column for the values needs other
// stops on a line with one TAB than on a line with two.
void TDeviceInfo::ShowLines(const QStringList& lines)
{
    InfoText->setPlainText(lines.join(LineBreak));
    const TDeviceInfoTabStops stops = DeviceInfoTabStops(texts, QFontMetricsF(InfoText->font()));
    QTextBlock block = InfoText->document()->begin();
    for (const QList<QTextOption::Tab>& lineStops : stops) {
        QTextBlockFormat format = block.blockFormat();
        format.setTabPositions(lineStops);
        QTextCursor(block).setBlockFormat(format);
        block = block.next();
    }
}

// Large enough for every line, so that the text needs no scroll bars in any
// language or font; never smaller than the form was made.
void TDeviceInfo::FitToText()
{
    const QSizeF text = InfoText->document()->documentLayout()->documentSize();
    const int panelInside = 2 * PanelBevel;
    // A pixel more for the cursor at the end of the widest line.
    InfoText->setMinimumSize(std::max(static_cast<int>(std::ceil(text.width())) + 1, MinimumWidth - panelInside),
                             std::max(static_cast<int>(std::ceil(text.height())), MinimumHeight - panelInside));
}

} // namespace morvane
