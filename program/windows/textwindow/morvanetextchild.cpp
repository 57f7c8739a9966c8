/*
 * Builds a sunken panel with the text view and a status bar below it, then fills them from the
 * file the program context names at that moment. The work is done in the constructor: BuildForm
 * makes the widgets, and FormCreate writes to them, so their order is fixed. A failed load is
 * reported in a dialog and leaves the view without lines.
 */
#include "textwindow/morvanetextchild.h"

#include "printing/printpage.h"
#include "spectrumfiles/ansitext.h"
#include "spectrumfiles/filebytes.h"
#include "textwindow/textmemo.h"
#include "widgets/caption.h"
#include "widgets/languagechoice.h"
#include "widgets/namedwidget.h"
#include "widgets/statuspanel.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

#include <utility>

namespace morvane {

namespace {

const QString GermanReadOnly = QStringLiteral("Nur Lesen");
const QString EnglishReadOnly = QStringLiteral("Read only");
const QString CaptionSuffix = QStringLiteral(" [Text]");

// A bigger file is not shown: the window holds all of it at once, with four
// bytes for each of its lines.
constexpr qint64 MaxTextFileSize = 64 * 1024 * 1024;
// The size check on the bytes can therefore stand in for a check on the decoded text.
static_assert(MaxTextFileSize <= TTextLines::MaxLength, "a text decodes to no more characters than bytes");
constexpr int PanelBevelWidth = 3;

// Width, centred and separator of each: the read-only note, a raised strip of 4 pixels, and the
// file name.
constexpr TStatusPanelSpec StatusPanels[3] = {{80, true, false}, {4, false, true}, {50, false, false}};

} // namespace

TMorvaneTextChild::TMorvaneTextChild(TProgramContext& context, QWidget* parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("MorvaneTextChild"));
    BuildForm();
    FormCreate();
}

void TMorvaneTextChild::BuildForm()
{
    Panel1 = NewNamed<QFrame>("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(PanelBevelWidth);
    Memo1 = NewNamed<TTextMemo>("Memo1");
    // The sunken edge around the text is Panel1's, so the memo draws none.
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* inside = new QVBoxLayout(Panel1);
    inside->setContentsMargins(PanelBevelWidth, PanelBevelWidth, PanelBevelWidth, PanelBevelWidth);
    inside->addWidget(Memo1);

    StatusBar1 = NewNamed<QStatusBar>("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    AddStatusPanelRow(*StatusBar1, QStringLiteral("TextStatusPanel"), StatusPanels, 2, statusPanels);

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    form->addWidget(Panel1, 1);
    form->addWidget(StatusBar1);
}

void TMorvaneTextChild::FormCreate()
{
    const QString& fileName = context.System.CurrentFileName;
    // The caption and panels are set before loading, so they name the file even when it cannot be
    // read.
    title = TitleText(fileName);
    SetCaption(*this, title + CaptionSuffix);
    statusPanels[0]->setText(ByLanguage(context.Settings.Language, GermanReadOnly, EnglishReadOnly));
    statusPanels[2]->setText(fileName);
    loaded = LoadFile(fileName);
}

bool TMorvaneTextChild::LoadFile(const QString& fileName)
{
    // One byte past the limit is asked for, so that more bytes than the limit mean a file too
    // large; one of exactly 64 MiB is still shown.
    TLoadedFile file = LoadFileStart(fileName, MaxTextFileSize + 1);
    if (!file.Result.IsDone()) {
        context.Dialogs.ShowErrorReport(file.Result.Reason());
        return false;
    }
    if (file.Bytes.size() > MaxTextFileSize) {
        context.Dialogs.ShowErrorReport(
            QStringLiteral("The file \"%1\" is too large to be shown (more than 64 MiB).").arg(fileName));
        return false;
    }
    // The file's bytes are let go before its lines are found.
    QString text = DecodeTextFile(std::exchange(file.Bytes, QByteArray()));
    Memo1->SetLines(TTextLines(std::move(text)));
    return true;
}

const TTextLines& TMorvaneTextChild::Lines() const
{
    return Memo1->Lines();
}

void TMorvaneTextChild::closeEvent(QCloseEvent* event)
{
    // The signal goes out before the event is accepted, and the close is never refused.
    emit Closed();
    event->accept();
}

} // namespace morvane
