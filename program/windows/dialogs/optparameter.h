// The program parameter dialog: automatic bus scan, refresh time, the two bus
// times (sent to the library at once by their own buttons), data folders,
// the identity lines of the printed protocol, language and beeps. It edits
// the settings of sections System and Control and writes them on Save or when
// the operator agrees on closing.
//
// The caller creates it, runs exec() and frees it. Every store of the entries
// takes the language along: the message texts and the library follow at once,
// and LanguageChanged is set; the caller then clears that flag and captions
// itself anew.
#pragma once

#include "dialogs/bustimelibrary.h"
#include "dialogs/closingdialog.h"
#include "dialogs/optparametertexts.h"
#include "startup/programcontext.h"

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace morvane {

class TRangeSpinBox;

class TOptParameter : public TClosingDialog {
    Q_OBJECT

public:
    TOptParameter(TProgramContext& context, QWidget* parent = nullptr, const TBusTimeLibrary& library = {});

protected:
    // The closing questions; an answer that keeps the dialog open leaves it
    // open with its marks.
    bool FormClose() override;
    void BitBtnBreakClick() override;

private:
    QWidget* BuildPageCanBus();
    QGroupBox* BuildGrpBoxNet();
    QGroupBox* BuildGrpBoxBus();
    QGroupBox* BuildGrpBoxDvc();
    QWidget* BuildPageDataDir();
    QGroupBox* BuildDirectoryGroup(const char* groupName, QLineEdit*& edit, const char* editName, QPushButton*& button,
                                   const char* buttonName);
    QWidget* BuildPageSystem();
    QGroupBox* BuildGrpBoxUserdata();
    QGroupBox* BuildGroupBoxLanguage();
    QGroupBox* BuildGrpBoxTones();
    QLayout* BuildButtons();
    void ConnectHandlers();
    void ConnectMarkingHandlers();

    void FormCreate();
    void ShowCanBusSettings();
    void ShowSystemSettings();

    void ApplyCaptions(const TOptParameterTexts& texts);
    void SetCaptionsGerman();
    void SetCaptionsEnglish();
    void SetCaptionsFrench();

    void SetModified(bool modified);
    void SetInitWSPending(bool pending);
    void SetReadTOPending(bool pending);
    void StoreSettings();
    void StoreEntries();

    void CheckBoxAutoScanClick(bool checked);
    void SpinEdInitWSChange();
    void SpinEDReadTOChange();
    void BtnAdjustInitWSClick();
    void BtnAdjustReadTOClick();
    bool AdjustBusTime(const TBusTimeFunctions& functions, TRangeSpinBox& field, int32_t& setting, int32_t& inForce);
    void ChangeDirectory(QLineEdit& edit);
    void RadioBtnGermanClick(bool checked);
    void RadioBtnEnglishClick(bool checked);
    void RadioBtnFrenchClick(bool checked);
    void LanguageChosen();
    void BitBtnSaveClick();

    TProgramContext& context;
    const TBusTimeLibrary library;

    QTabWidget* ParameterPgCtrl = nullptr;
    QWidget* PageCanBus = nullptr;
    QGroupBox* GrpBoxNet = nullptr;
    QCheckBox* CheckBoxAutoScan = nullptr;
    QWidget* PanelScanTime = nullptr;
    QLabel* LblTimeNet = nullptr;
    TRangeSpinBox* SpinAutoScan = nullptr;
    QGroupBox* GrpBoxBus = nullptr;
    QLabel* LabelInitWS = nullptr;
    TRangeSpinBox* SpinEdInitWS = nullptr;
    QPushButton* BtnAdjustInitWS = nullptr;
    QLabel* LblReadTO = nullptr;
    TRangeSpinBox* SpinEDReadTO = nullptr;
    QPushButton* BtnAdjustReadTO = nullptr;
    QGroupBox* GrpBoxDvc = nullptr;
    QLabel* LblActualView = nullptr;
    QLabel* LblTimeDvc = nullptr;
    TRangeSpinBox* SpinRefresh = nullptr;
    QWidget* PageDataDir = nullptr;
    QGroupBox* GrpBoxMsrDir = nullptr;
    QLineEdit* EditMsrPath = nullptr;
    QPushButton* BtnChangeMsrDir = nullptr;
    QGroupBox* GrpBoxCnvDir = nullptr;
    QLineEdit* EditCnvPath = nullptr;
    QPushButton* BtnChangeCnvDir = nullptr;
    QWidget* PageSystem = nullptr;
    QGroupBox* GrpBoxUserdata = nullptr;
    QLabel* LabelUser = nullptr;
    QLineEdit* EdUser = nullptr;
    QLineEdit* EdUserAddon = nullptr;
    QLabel* LabelName = nullptr;
    QLineEdit* EdName = nullptr;
    QGroupBox* GroupBoxLanguage = nullptr;
    QRadioButton* RadioBtnGerman = nullptr;
    QRadioButton* RadioBtnEnglish = nullptr;
    QRadioButton* RadioBtnFrench = nullptr;
    QGroupBox* GrpBoxTones = nullptr;
    QCheckBox* ChkBoxMsgBeep = nullptr;
    QCheckBox* ChkBoxWarning = nullptr;
    QCheckBox* ChkBoxErrBeep = nullptr;
    QPushButton* BitBtnClose = nullptr;
    QPushButton* BitBtnBreak = nullptr;
    QPushButton* BitBtnHelp = nullptr;
    QPushButton* BitBtnSave = nullptr;

    bool modified = false;      // the changed mark
    bool initWSPending = false; // the init wait was changed and not yet sent
    bool readTOPending = false; // the same for the reply time-out
    bool autoScan = false;      // the last state of CheckBoxAutoScan
    // What the closing question puts back when the operator leaves a bus
    // time unsent: the value at opening, or the value the library holds
    // after the last Adjust.
    int32_t initWaitInForce = 0;
    int32_t readTimeoutInForce = 0;
    bool languageStored = false; // the entries, language included, were stored
};

} // namespace morvane
