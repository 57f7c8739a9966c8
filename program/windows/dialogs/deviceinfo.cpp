#include "dialogs/deviceinfo.h"

#include "languagechoice.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPlainTextEdit>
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
    InfoText->setPlainText(QStringList(texts.Lines.begin(), texts.Lines.end()).join(LineBreak));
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
    InfoText = new QPlainTextEdit(Panel1);
    InfoText->setObjectName(QStringLiteral("InfoText"));
    InfoText->setReadOnly(true);
    InfoText->setLineWrapMode(QPlainTextEdit::NoWrap);
    InfoText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InfoText->setFrameStyle(QFrame::NoFrame);
    InfoText->setTabStopDistance(DeviceInfoTabDistance(QFontMetricsF(InfoText->font())));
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
    InfoText->setPlainText(DeviceInfoLines(texts, LibraryDeviceNames(records.Description), records).join(LineBreak));
    FitToText();
}

// Large enough for every line, so that the text needs no scroll bars in any
// language or font; never smaller than the form was made.
void TDeviceInfo::FitToText()
{
    const QFontMetrics metrics = InfoText->fontMetrics();
    const int tabDistance = static_cast<int>(InfoText->tabStopDistance());
    const QRect text = metrics.boundingRect(QRect(), Qt::TextExpandTabs, InfoText->toPlainText(), tabDistance);
    // The document's margin on either side, and a pixel for the cursor.
    const int margins = 2 * (static_cast<int>(std::ceil(InfoText->document()->documentMargin())) + 1);
    const int panelInside = 2 * PanelBevel;
    InfoText->setMinimumSize(std::max(text.width() + margins, MinimumWidth - panelInside),
                             std::max(InfoText->blockCount() * metrics.lineSpacing() + margins,
                                      MinimumHeight - panelInside));
}

} // namespace morvane
