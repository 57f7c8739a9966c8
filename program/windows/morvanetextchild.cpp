/*
 * Shows one text file read-only, with its name in the caption and the status bar. The constructor
 * builds the widgets, then fills them from the program context: the file name comes from
 * CurrentFileName, which must be set before the window is made. The file is loaded, checked for
 * size, decoded and given to the memo with uniform line ends; the outcome stays in loaded. A
 * failed load is reported in a dialog and leaves the memo empty, but the window itself still
 * exists.
 */
#include "morvanetextchild.h"

#include "caption.h"
#include "languagechoice.h"
#include "namedwidget.h"
#include "printpage.h"
#include "spectrumfiles/ansitext.h"
#include "spectrumfiles/filebytes.h"
#include "statuspanel.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace morvane {

namespace {

const QString GermanReadOnly = QStringLiteral("Nur Lesen");
const QString EnglishReadOnly = QStringLiteral("Read only");
const QString CaptionSuffix = QStringLiteral(" [Text]");

// A bigger file is not shown: the window would hold all of it at once.
constexpr qint64 MaxTextFileSize = 64 * 1024 * 1024;
constexpr int PanelBevelWidth = 3;

constexpr TStatusPanelSpec StatusPanels[3] = {{80, true, false}, {4, false, true}, {50, false, false}};

// Line ends of any platform as the memo's line breaks; an end after the last
// line adds no empty line.
QString MemoText(QString text)
{
    // The pairs go first: replacing single returns first would turn one "\r\n" into two line
    // breaks. "a\r\nb\r" becomes "a\nb\n", and then "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n'))) {
        // Only one end is dropped, so "a\n\n" still shows an empty line after a.
        text.chop(1);
    }
    return text;
}

} // namespace

TMorvaneTextChild::TMorvaneTextChild(TProgramContext& context, QWidget* parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("MorvaneTextChild"));
    // BuildForm must run first, as FormCreate writes into the status panels and the memo.
    BuildForm();
    FormCreate();
}

void TMorvaneTextChild::BuildForm()
{
    Panel1 = NewNamed<QFrame>("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(PanelBevelWidth);
    Memo1 = NewNamed<QPlainTextEdit>("Memo1");
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* inside = new QVBoxLayout(Panel1);
    inside->setContentsMargins(PanelBevelWidth, PanelBevelWidth, PanelBevelWidth, PanelBevelWidth);
    inside->addWidget(Memo1);

    StatusBar1 = NewNamed<QStatusBar>("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    // The last panel alone gets stretch 1, so the file name takes the width the other two leave.
    for (size_t i = 0; i < statusPanels.size(); ++i) {
        statusPanels[i] = AddStatusPanel(*StatusBar1, QStringLiteral("TextStatusPanel%1").arg(i), StatusPanels[i],
                                         i == 2 ? 1 : 0);
    }

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    form->addWidget(Panel1, 1);
    form->addWidget(StatusBar1);
}

void TMorvaneTextChild::FormCreate()
{
    const QString& fileName = context.System.CurrentFileName;
    title = TitleText(fileName);
    SetCaption(*this, title + CaptionSuffix);
    statusPanels[0]->setText(ByLanguage(context.Settings.Language, GermanReadOnly, EnglishReadOnly));
    statusPanels[2]->setText(fileName);
    loaded = LoadFile(fileName);
}

bool TMorvaneTextChild::LoadFile(const QString& fileName)
{
    // One byte more than the limit is asked for, so that a bigger file can be told from one that
    // just fits: 67108864 bytes are shown, 67108865 are refused.
    const TLoadedFile file = LoadFileStart(fileName, MaxTextFileSize + 1);
    if (!file.Result.IsDone()) {
        context.Dialogs.ShowErrorReport(file.Result.Reason());
        return false;
    }
    if (file.Bytes.size() > MaxTextFileSize) {
        context.Dialogs.ShowErrorReport(
            QStringLiteral("The file \"%1\" is too large to be shown (more than 64 MiB).").arg(fileName));
        return false;
    }
    Memo1->setPlainText(MemoText(DecodeTextFile(file.Bytes)));
    return true;
}

QStringList TMorvaneTextChild::Lines() const
{
    QStringList lines;
    // An empty document still holds one block, which would come out as one empty line; no text
    // gives an empty list instead.
    if (Memo1->document()->isEmpty()) {
        return lines;
    }
    for (QTextBlock block = Memo1->document()->begin(); block.isValid(); block = block.next()) {
        lines.append(block.text());
    }
    return lines;
}

void TMorvaneTextChild::closeEvent(QCloseEvent* event)
{
    // Listeners hear of the closing while the window still exists; the close is then accepted
    // without a question.
    emit Closed();
    event->accept();
}

} // namespace morvane
