// The message pieces of the program's message dialogs in the chosen language,
// filled as a whole. "\r\n" in a text is carriage return and line feed, as the
// texts are given; the dialog service decides how a line break is shown.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace morvane {

enum TMessageText {
    MsgConfirmClose,
    MsgConfirmSaveChanges,
    MsgErrorOnDevice,
    MsgErrorCodeLine,
    MsgPcanErrorLine,
    MsgDeviceErrorLine,
    MsgCanBusDisconnected,
    MsgWrongDeviceType,
    MsgCannotSave,
    MsgFileTypeUnsupported,
    MsgFileSelectionInvalid,
    MsgRoiBordersEqual,
    MsgCalibrationInvalid,
    MsgNotConvertible,
    MsgFile,
    MsgNotSaved,
    MsgErrorCode,
    MsgPathsEqual,
    MsgPathsFrom,
    MsgPathsTo,
    MsgConversionImpossible,
    MsgConversion,
    MsgConvertFrom,
    MsgConvertTo,
    MsgFormat,
    MsgNoConversion,
    MsgConversionNotPossible,
    MsgDataSavedAs,
    MsgNoDataAccess,
    MsgReadBytes,
    MsgParameterFaulty,
    MsgCalibrationNotRegenerated,
    MsgCannotPrint,
    MsgCannotSaveAsGraphic,
    MsgFormatSelectionInvalid,
    MsgCalibrationOverwrites,
    MsgCalibrationOfDevice,
    MsgContinue,
    MsgNoCalibrationForView,
    MsgInitWaitChanged,
    MsgInitWaitNotApplied,
    MsgReadTimeoutChanged,
    MsgReadTimeoutNotApplied,
    MsgCanHardwareMissing,
    MessageTextCount
};

class TMessageTexts {
public:
    // 0 German, 2 French, any other value English.
    void SelectMessageTexts(uint8_t language);
    void FillMessageTextsGerman();
    void FillMessageTextsEnglish();
    void FillMessageTextsFrench();

    // Empty until the first fill.
    const QString& operator[](TMessageText text) const;

private:
    std::array<QString, MessageTextCount> texts;
};

} // namespace morvane
