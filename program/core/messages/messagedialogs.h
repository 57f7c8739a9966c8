// The program's message dialogs: each routine has its fixed dialog type,
// buttons and beep setting, and joins message texts of the current language
// with line breaks, numbers and file names. Before the dialog it beeps when the
// beep setting of its class is on: warnings by BeepOnWarning, errors by
// BeepOnError, everything else by BeepOnMessage.
#pragma once

#include "messages/messagedialogservice.h"
#include "messages/messagetexts.h"
#include "settings/settings.h"

#include <QString>

#include <cstdint>

namespace morvane {

// Codes and CAN results are shown whole, whatever their width: a library
// result of 201 reads 201, a CAN result beyond 16 bits all its digits. A file
// is named as it is given, in its own letter cases: on a file system that
// tells them apart, the name in capitals would be another file, or none.
class TMessageDialogs {
public:
    TMessageDialogs(TMessageDialogService& service, const TSettings& settings, const TMessageTexts& texts);

    // A box is open (the operator has not answered it yet).
    bool IsShowing() const { return showing > 0; }

    uint16_t AskCloseProgram(); // the modal result: 6 Yes, 7 No
    bool AskSaveChanges();
    void ShowDeviceError(int32_t node, int32_t errorCode);
    void ShowDeviceErrorDetailed(int32_t node, int32_t errorCode, int32_t deviceError);
    void ShowCanError(int32_t errorCode, uint32_t canResult);
    void ShowCanBusDisconnected();
    void ShowWrongDeviceType();
    void ShowFileNotSaved(const QString& fileName, int32_t code);
    void ShowCannotSave();
    void ShowFileTypeUnsupported(const QString& fileName);
    void ShowFileSelectionInvalid(const QString& fileName);
    void ShowRoiBordersEqual();
    void ShowCalibrationInvalid();
    void ShowNotConvertible();
    void ShowConvertPathsEqual(const QString& sourcePath, const QString& destinationPath);
    bool AskConvert(const QString& source, const QString& destination, int32_t channels);
    void ShowNoConversion();
    void ShowConversionNotPossible();
    void ShowDataSaved(const QString& fileName);
    void ShowNoDataAccess(int32_t code, int32_t fileSize);
    void ShowParameterFaulty();
    void ShowCalibrationNotRegenerated();
    void ShowCannotPrint();
    void ShowCannotSaveAsGraphic(const QString& fileName);
    void ShowFormatSelectionInvalid();
    bool AskOverwriteCalibration(int32_t device);
    void ShowNoCalibrationForView();
    bool AskInitWaitNotApplied();
    bool AskReadTimeoutNotApplied();
    void ShowCanHardwareMissing(int32_t errorCode, uint32_t canResult);
    // The setup dialogs' report of a setup sent to an instrument, in the
    // text they compose: an information box that never beeps.
    void ShowSetupResult(const QString& text);
    // The settings file could not be written ("In <file> kann nicht
    // geschrieben werden"); a warning.
    void ShowCannotWriteFile(const QString& fileName);
    // The program's general error report: a file that cannot be read or
    // written, or file content that does not parse. An error box with the
    // error's own text.
    void ShowErrorReport(const QString& message);
    // A box without icon and without beep, for a text that has no message of its own.
    void ShowPlainMessage(const QString& text);

private:
    TModalResult Show(TDialogType type, TDialogButtons buttons, const QString& text);
    void Tell(TDialogType type, const QString& text);
    bool Ask(TDialogType type, const QString& text);
    const QString& Text(TMessageText text) const;

    TMessageDialogService& service;
    const TSettings& settings;
    const TMessageTexts& texts;
    int showing = 0;
};

} // namespace morvane
