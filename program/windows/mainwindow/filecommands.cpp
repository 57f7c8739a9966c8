// The main window's File commands: spectrum and text files opened into new
// windows, the active window's spectrum saved, old files converted, the
// active window printed; and which of them the File menu offers.
#include "mainwindow/morvanemain.h"

#include "devicewindow/candvcchild.h"
#include "mainwindow/filedialogfilters.h"
#include "printing/printprotocol.h"
#include "printing/printtext.h"
#include "services/programprinter.h"
#include "spectrumfiles/binaryspectrumfile.h"
#include "spectrumfiles/fileconvert.h"
#include "spectrumfiles/spectrumsave.h"
#include "spectrumfiles/textexportfile.h"
#include "startup/filenames.h"
#include "textwindow/morvanetextchild.h"
#include "widgets/caption.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>

namespace morvane {

namespace {

// The open dialog's filters; the one the operator leaves selected decides how
// the file is read, whatever its extension.
enum TOpenFilter : int32_t {
    OpenBinaryFile = 1,
    OpenTaggedTextFile = 2,
    OpenGraphicExport = 3,
    OpenTextExport = 4,
};

const QString BinaryExtension = QStringLiteral("MVB");
const QString TaggedTextExtension = QStringLiteral("MVA");
constexpr QSize TextWindowSize(435, 300);

// The hourglass while a command reads, writes or converts; the cursor as it
// was afterwards, also when the command fails.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// A print job draws nothing on the screen until it ends, which for a long
// text takes many seconds: before it starts, the screen catches up with the
// hourglass and with the print dialog just closed, drawing again what the
// dialog covered.
class TPrintJobCursor : public TBusyCursor {
public:
    TPrintJobCursor() { QGuiApplication::sync(); }
};

// An empty data folder in the settings means the home folder.
TFileDialogRequest DialogRequest(const QString& title, const QString& folder, const QStringList& filters)
{
    TFileDialogRequest request;
    request.Title = title;
    request.Folder = folder.isEmpty() ? QDir::homePath() : folder;
    request.Filters = filters;
    return request;
}

// The exports' filters list every kind of export that the export reader
// takes, under the captions the texts give them.
QStringList OpenDialogFilters(QStringList filters)
{
    for (const int32_t exportFilter : {OpenGraphicExport, OpenTextExport}) {
        if (exportFilter <= filters.size()) {
            QString& entry = filters[exportFilter - 1];
            entry = WithFilterPatterns(entry, TextExportPatterns());
        }
    }
    return filters;
}

TFileDialogRequest SaveRequest(TFileDialogRequest request, int32_t filterIndex, const QString& extension)
{
    request.FilterIndex = filterIndex;
    request.DefaultExtension = extension;
    request.ConfirmOverwrite = true;
    return request;
}

TSpectrumReport ReportOf(const TCanDvcChild& window)
{
    const TSpectrumWindowData& data = window.Data;
    TSpectrumReport report;
    report.Params = window.DisplayParams;
    report.Points = window.DisplayPoints;
    report.Offset = data.CalibrationRecord.Offset;
    report.EnergyFirst = data.CalibrationRecord.EnergyFirst;
    report.EnergyLast = data.CalibrationRecord.EnergyLast;
    report.Comment = data.Comment;
    report.Description = data.DeviceDescription;
    report.State = data.DeviceState;
    report.Setup = data.DeviceSetup;
    report.Node = data.Tag;
    report.Caption = Caption(window);
    return report;
}

} // namespace

void TMorvaneMain::FileItemOpenClick()
{
    const auto chosen = fileDialogs.Open(
        DialogRequest(texts->OpenTitle, context.Settings.MeasureDataPath, OpenDialogFilters(texts->OpenFilters)));
    if (!chosen) {
        return;
    }
    context.System.LastSaveName = chosen->FileName;
    const TBusyCursor busy;
    switch (chosen->FilterIndex) {
    case OpenBinaryFile:
    case OpenGraphicExport:
        OpenSpectrumFile(chosen->FileName, chosen->FilterIndex);
        break;
    case OpenTaggedTextFile:
    case OpenTextExport:
        OpenTextFile(chosen->FileName);
        break;
    default:
        context.Dialogs.ShowFileTypeUnsupported(chosen->FileName);
    }
}

// The window stays open when its file cannot be read: the reader has said why.
void TMorvaneMain::OpenSpectrumFile(const QString& fileName, int32_t filterIndex)
{
    context.System.CurrentFileName = fileName;
    TCanDvcChild* window = AddSpectrumWindow(0, fileName);
    TSpectrumWindowData& data = window->Data;
    if (filterIndex == OpenBinaryFile) {
        ReadBinarySpectrumFile(context, data.SpectrumRecord, data.DeviceDescription, data.DeviceState,
                               window->FileAddress, data.Comment, data.CalibrationRecord);
    } else {
        ReadTextSpectrumFile(context, data.SpectrumRecord);
    }
    window->SetDeviceControlState(ModeNoAccess);
    window->BinAndDrawSpectrum();
    window->parentWidget()->show();
    if (filterIndex == OpenBinaryFile) {
        window->ApplyFileCalibration();
    }
}

// A file that cannot be read gets no window: the window has said why.
void TMorvaneMain::OpenTextFile(const QString& fileName)
{
    context.System.CurrentFileName = fileName;
    auto* window = new TMorvaneTextChild(context);
    if (!window->Loaded()) {
        delete window;
        return;
    }
    connect(window, &TMorvaneTextChild::Closed, this, &TMorvaneMain::UpdateMenuItems);
    AddSubWindow(window, TextWindowSize)->show();
}

// Save is for device windows; the window is found by its class, never taken
// for one by its tag alone.
void TMorvaneMain::FileItemSaveClick()
{
    const QPointer<TCanDvcChild> window = qobject_cast<TCanDvcChild*>(ActiveChild());
    if (window == nullptr || window->Tag() <= 0) {
        context.Dialogs.ShowCannotSave();
        return;
    }
    const auto chosen = fileDialogs.Save(
        SaveRequest(DialogRequest(texts->SaveTitle, context.Settings.MeasureDataPath, texts->SaveFilters), BinaryFormat,
                    BinaryExtension));
    if (!chosen || window == nullptr) {
        return;
    }
    const TBusyCursor busy;
    context.System.LastSaveName = QFileInfo(chosen->FileName).fileName();
    window->StoreComment();
    SaveSpectrum(context, window->Data, chosen->FileName, chosen->FilterIndex);
}

// Save As is for spectrum-file and text windows; a device window is refused
// like Save refuses the others.
void TMorvaneMain::FileItemSaveAsClick()
{
    const QPointer<QWidget> window = ActiveChild();
    const int32_t tag = window != nullptr ? TagOfWindow(*window) : 1;
    if (tag > 0) {
        context.Dialogs.ShowCannotSave();
        return;
    }
    const bool textWindow = tag == TMorvaneTextChild::TextWindowTag;
    TFileDialogRequest request =
        SaveRequest(DialogRequest(texts->SaveAsTitle, context.Settings.MeasureDataPath, texts->SaveFilters),
                    textWindow ? TextFormat : BinaryFormat, textWindow ? TaggedTextExtension : BinaryExtension);
    request.FileName = ReplaceExtension(context.System.LastSaveName, QString());
    const auto chosen = fileDialogs.Save(request);
    if (!chosen || window == nullptr) {
        return;
    }
    if (textWindow) {
        SaveTextWindowAs(chosen->FileName, chosen->FilterIndex);
    } else {
        SaveFileWindowAs(*qobject_cast<TCanDvcChild*>(window), chosen->FileName, chosen->FilterIndex);
    }
}

// A text window has no spectrum: the binary format is refused with both
// warnings, and the text format writes nothing and says so.
void TMorvaneMain::SaveTextWindowAs(const QString& fileName, int32_t filterIndex)
{
    if (filterIndex == BinaryFormat) {
        context.Dialogs.ShowCannotSaveAsGraphic(fileName);
    }
    if (filterIndex != TextFormat) {
        context.Dialogs.ShowFormatSelectionInvalid();
        return;
    }
    context.System.LastSaveName = fileName;
    SaveSpectrumAs(context, nullptr, fileName, filterIndex);
}

void TMorvaneMain::SaveFileWindowAs(TCanDvcChild& window, const QString& fileName, int32_t filterIndex)
{
    if (filterIndex != BinaryFormat && filterIndex != TextFormat) {
        context.Dialogs.ShowFormatSelectionInvalid();
        return;
    }
    context.System.LastSaveName = fileName;
    const TBusyCursor busy;
    window.StoreComment();
    SaveSpectrumAs(context, &window.Data, fileName, filterIndex);
}

void TMorvaneMain::FileItemConvertClick()
{
    if (!context.System.ConversionEnabled) {
        return;
    }
    const auto chosen = fileDialogs.Open(
        DialogRequest(texts->ConvertTitle, context.Settings.MeasureDataPath, OpenDialogFilters(texts->OpenFilters)));
    if (!chosen) {
        return;
    }
    if (chosen->FilterIndex != OpenBinaryFile) {
        context.Dialogs.ShowNotConvertible();
        return;
    }
    const TBusyCursor busy;
    ConvertOldSpectrumFile(context, chosen->FileName);
}

void TMorvaneMain::FileItemPrintClick()
{
    if (printDialogs.Print(printer)) {
        PrintActiveWindow();
    }
}

void TMorvaneMain::FileItemPrinterClick()
{
    printDialogs.SetUpPrinter(printer);
}

// The active window at once, on the printer last chosen. Where there is no
// printer to print on yet (none installed, none chosen), the operator is
// asked for one as File, Print asks.
void TMorvaneMain::PrintBtnClick()
{
    if (ActiveChild() != nullptr && !HasOutput(printer)) {
        FileItemPrintClick();
        return;
    }
    PrintActiveWindow();
}

// A job the printer refuses ends there and is told like a window that cannot
// be printed, with the cursor back as it was.
void TMorvaneMain::PrintActiveWindow()
{
    if (!PrintActiveChild()) {
        context.Dialogs.ShowCannotPrint();
    }
}

bool TMorvaneMain::PrintActiveChild()
{
    KeepProgramResolution(printer);
    if (ActiveChild() == nullptr || !HasOutput(printer)) {
        return false;
    }
    const TPrintJobCursor busy;
    QWidget* active = ActiveChild();
    if (auto* window = qobject_cast<TCanDvcChild*>(active)) {
        window->StoreComment();
        return PrintSpectrumReport(printer, context.Settings, context.System, ReportOf(*window));
    }
    const auto* text = qobject_cast<TMorvaneTextChild*>(active);
    return text != nullptr && PrintTextLines(printer, context.Settings, context.System, text->Lines(), text->Title());
}

// Save for a device window, Save As for the others.
void TMorvaneMain::MenuFileClick()
{
    const QWidget* active = Children().isEmpty() ? nullptr : ActiveChild();
    const bool any = active != nullptr;
    const int32_t tag = any ? TagOfWindow(*active) : 0;
    FileItemSave->setEnabled(any && tag >= 1);
    FileItemSaveAs->setEnabled(any && tag <= 0);
}

} // namespace morvane
