/*
 * Builds each message from table texts, numbers and names and passes it to the dialog service.
 * Plain notices go through Tell and most questions through Ask; both end in Show, which chooses
 * the beep from the settings and keeps the count of open dialogs. ShowSetupResult and
 * ShowPlainMessage call the service themselves and so make no beep.
 */
#include "messages/messagedialogs.h"

#include "messages/hexcode.h"

namespace morvane {

namespace {

const QString LineBreak = QStringLiteral("\r\n");
const QString NodeMark = QStringLiteral("#");
const QString SentenceEnd = QStringLiteral(".");
// The run-time's own words for a file it cannot write, in every language.
const QString CannotWriteText = QStringLiteral("In %1 kann nicht geschrieben werden");

// QString::number ignores the locale, so a code reads 1234 and not 1,234.
QString Decimal(int32_t value)
{
    return QString::number(value);
}

} // namespace

TMessageDialogs::TMessageDialogs(TMessageDialogService& service, const TSettings& settings, const TMessageTexts& texts)
    : service(service), settings(settings), texts(texts)
{
}

uint16_t TMessageDialogs::AskCloseProgram()
{
    // The service's answer is passed on as a number instead of being reduced to yes or no as Ask
    // does, so the caller can tell every answer apart.
    return static_cast<uint16_t>(Show(TDialogType::Confirmation, TDialogButtons::YesNo, Text(MsgConfirmClose)));
}

bool TMessageDialogs::AskSaveChanges()
{
    return Ask(TDialogType::Confirmation, Text(MsgConfirmSaveChanges));
}

void TMessageDialogs::ShowDeviceError(int32_t node, int32_t errorCode)
{
    // The parts are joined without separators, so any space or line break between them has to be
    // in the table texts. Node 3 with error 5 puts "#3" after the first text and "5" after the
    // second.
    Tell(TDialogType::Error,
         Text(MsgErrorOnDevice) + NodeMark + Decimal(node) + Text(MsgErrorCodeLine) + Decimal(errorCode));
}

void TMessageDialogs::ShowDeviceErrorDetailed(int32_t node, int32_t errorCode, int32_t deviceError)
{
    Tell(TDialogType::Error, Text(MsgErrorOnDevice) + NodeMark + Decimal(node) + Text(MsgErrorCodeLine) +
                                 Decimal(errorCode) + Text(MsgDeviceErrorLine) + Decimal(deviceError));
}

void TMessageDialogs::ShowCanError(int32_t errorCode, uint32_t canResult)
{
    // The two codes differ in notation: errorCode is decimal, canResult hexadecimal, so 32 reads
    // 32 as the first and 0020H as the second.
    Tell(TDialogType::Error,
         Text(MsgErrorCodeLine) + Decimal(errorCode) + Text(MsgPcanErrorLine) + FormatHexCode(canResult));
}

void TMessageDialogs::ShowCanBusDisconnected()
{
    Tell(TDialogType::Information, Text(MsgCanBusDisconnected));
}

void TMessageDialogs::ShowWrongDeviceType()
{
    Tell(TDialogType::Warning, Text(MsgWrongDeviceType));
}

void TMessageDialogs::ShowFileNotSaved(const QString& fileName, int32_t code)
{
    // MsgErrorCode gets its line break here, unlike MsgErrorCodeLine in the device messages, which
    // is appended directly; exchanging the two would change the layout.
    Tell(TDialogType::Error,
         Text(MsgFile) + fileName + LineBreak + Text(MsgNotSaved) + LineBreak + Text(MsgErrorCode) + Decimal(code));
}

void TMessageDialogs::ShowCannotSave()
{
    Tell(TDialogType::Warning, Text(MsgCannotSave));
}

void TMessageDialogs::ShowFileTypeUnsupported(const QString& fileName)
{
    Tell(TDialogType::Warning, Text(MsgFileTypeUnsupported) + LineBreak + fileName);
}

void TMessageDialogs::ShowFileSelectionInvalid(const QString& fileName)
{
    Tell(TDialogType::Warning, Text(MsgFileSelectionInvalid) + LineBreak + fileName);
}

void TMessageDialogs::ShowRoiBordersEqual()
{
    Tell(TDialogType::Warning, Text(MsgRoiBordersEqual));
}

void TMessageDialogs::ShowCalibrationInvalid()
{
    Tell(TDialogType::Warning, Text(MsgCalibrationInvalid));
}

void TMessageDialogs::ShowNotConvertible()
{
    Tell(TDialogType::Warning, Text(MsgNotConvertible));
}

void TMessageDialogs::ShowConvertPathsEqual(const QString& sourcePath, const QString& destinationPath)
{
    // Both paths are shown in full, each on a row of its own behind its label, with the
    // consequence on the last row.
    Tell(TDialogType::Warning, Text(MsgPathsEqual) + LineBreak + Text(MsgPathsFrom) + sourcePath + LineBreak +
                                   Text(MsgPathsTo) + destinationPath + LineBreak + Text(MsgConversionImpossible));
}

bool TMessageDialogs::AskConvert(const QString& source, const QString& destination, int32_t channels)
{
    return Ask(TDialogType::Confirmation, Text(MsgConversion) + LineBreak + Text(MsgConvertFrom) + source + LineBreak +
                                              Text(MsgConvertTo) + destination + LineBreak + Text(MsgFormat) +
                                              Decimal(channels));
}

void TMessageDialogs::ShowNoConversion()
{
    // Plain is neither a warning nor an error, so BeepOnMessage decides about the sound here.
    Tell(TDialogType::Plain, Text(MsgNoConversion));
}

void TMessageDialogs::ShowConversionNotPossible()
{
    Tell(TDialogType::Plain, Text(MsgConversionNotPossible));
}

void TMessageDialogs::ShowDataSaved(const QString& fileName)
{
    Tell(TDialogType::Information, Text(MsgDataSavedAs) + fileName);
}

void TMessageDialogs::ShowNoDataAccess(int32_t code, int32_t fileSize)
{
    Tell(TDialogType::Error, Text(MsgNoDataAccess) + Text(MsgErrorCodeLine) + Decimal(code) + LineBreak +
                                 Text(MsgReadBytes) + Decimal(fileSize));
}

void TMessageDialogs::ShowParameterFaulty()
{
    Tell(TDialogType::Warning, Text(MsgParameterFaulty));
}

void TMessageDialogs::ShowCalibrationNotRegenerated()
{
    Tell(TDialogType::Information, Text(MsgCalibrationNotRegenerated));
}

void TMessageDialogs::ShowCannotPrint()
{
    Tell(TDialogType::Warning, Text(MsgCannotPrint));
}

void TMessageDialogs::ShowCannotSaveAsGraphic(const QString& fileName)
{
    Tell(TDialogType::Warning, Text(MsgCannotSaveAsGraphic) + LineBreak + fileName);
}

void TMessageDialogs::ShowFormatSelectionInvalid()
{
    Tell(TDialogType::Warning, Text(MsgFormatSelectionInvalid));
}

bool TMessageDialogs::AskOverwriteCalibration(int32_t device)
{
    // A question of type Warning: BeepOnWarning decides about its beep, while the buttons are
    // still yes and no. True means the user agreed to go on.
    return Ask(TDialogType::Warning, Text(MsgCalibrationOverwrites) + LineBreak + Text(MsgCalibrationOfDevice) +
                                         Decimal(device) + SentenceEnd + LineBreak + Text(MsgContinue));
}

void TMessageDialogs::ShowNoCalibrationForView()
{
    Tell(TDialogType::Information, Text(MsgNoCalibrationForView));
}

bool TMessageDialogs::AskInitWaitNotApplied()
{
    return Ask(TDialogType::Warning, Text(MsgInitWaitChanged) + LineBreak + Text(MsgInitWaitNotApplied));
}

bool TMessageDialogs::AskReadTimeoutNotApplied()
{
    return Ask(TDialogType::Warning, Text(MsgReadTimeoutChanged) + LineBreak + Text(MsgReadTimeoutNotApplied));
}

void TMessageDialogs::ShowCanHardwareMissing(int32_t errorCode, uint32_t canResult)
{
    // Ends with the same two codes as ShowCanError, but as a warning, so it follows BeepOnWarning
    // and not BeepOnError.
    Tell(TDialogType::Warning, Text(MsgCanHardwareMissing) + Text(MsgErrorCodeLine) + Decimal(errorCode) +
                                   Text(MsgPcanErrorLine) + FormatHexCode(canResult));
}

void TMessageDialogs::ShowSetupResult(const QString& text)
{
    service.Show(TDialogType::Information, TDialogButtons::Ok, text);
}

void TMessageDialogs::ShowCannotWriteFile(const QString& fileName)
{
    Tell(TDialogType::Warning, CannotWriteText.arg(fileName));
}

void TMessageDialogs::ShowErrorReport(const QString& message)
{
    Tell(TDialogType::Error, message);
}

void TMessageDialogs::ShowPlainMessage(const QString& text)
{
    // Counted here because this call does not pass through Show; the count must go up before the
    // dialog opens and down once it has closed.
    ++showing;
    service.Show(TDialogType::Plain, TDialogButtons::Ok, text);
    --showing;
}

TModalResult TMessageDialogs::Show(TDialogType type, TDialogButtons buttons, const QString& text)
{
    // Warnings and errors have their own switches; Information, Confirmation and Plain share
    // BeepOnMessage.
    const bool beep = type == TDialogType::Warning ? settings.BeepOnWarning
                      : type == TDialogType::Error ? settings.BeepOnError
                                                   : settings.BeepOnMessage;
    // The beep comes before the dialog, since service.Show returns only with the user's answer and
    // a later beep would sound after the dialog is gone.
    if (beep) {
        service.Beep();
    }
    // A count and not a flag: if a second message opens while the first is still up, closing the
    // second leaves 1 and not "none open".
    ++showing;
    const TModalResult result = service.Show(type, buttons, text);
    --showing;
    return result;
}

void TMessageDialogs::Tell(TDialogType type, const QString& text)
{
    // With OK as the only button the result tells nothing, so it is dropped.
    Show(type, TDialogButtons::Ok, text);
}

bool TMessageDialogs::Ask(TDialogType type, const QString& text)
{
    // Any result other than Yes counts as a refusal, so callers go ahead only on an explicit yes.
    return Show(type, TDialogButtons::YesNo, text) == TModalResult::Yes;
}

const QString& TMessageDialogs::Text(TMessageText text) const
{
    return texts[text];
}

} // namespace morvane
