// What the device-access library knows about the CAN adapter and the bus,
// read once when the window opens: driver, adapter version, network and bit
// rate, the two bus delay times, and the last CAN function, error and status.
// It changes nothing.
#pragma once

#include "startup/programcontext.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace morvane {

struct TCANDiagnosisTexts {
    QString Form;
    QString Hardware;
    QString Driver;
    QString Manufacturer;
    QString Network;
    QString NetName;
    QString BaudRate;
    QString DelayTimes;
    QString Connector;
    QString CanFunction;
    QString CanError;
    QString CanStatus;
    QString MissingVersion;
};

class TCANDiagnosis : public QDialog {
    Q_OBJECT

public:
    TCANDiagnosis(TProgramContext& context, QWidget* parent);

private:
    void BuildForm();
    QGroupBox* BuildHardwareGroup();
    QGroupBox* BuildNetGroup();
    QGroupBox* BuildConnectorGroup();
    void FormCreate(uint8_t language);
    void SetLanguageGerman();
    void SetLanguageEnglish();
    void SetLanguageFrench();
    void SetTexts(const TCANDiagnosisTexts& texts);
    void AlignValueColumns();
    void ReadLibraryValues();
    void ShowValues();

    QGroupBox* GrpBoxHardware;
    QLabel* LabelDrivername;
    QLineEdit* EdDrivername;
    QLabel* LabelManufacturer;
    QPlainTextEdit* MemoVersionInfo;
    QGroupBox* GrpBoxNet;
    QLabel* LabelNetname;
    QLineEdit* EdNetName;
    QLabel* LabelBaudrate;
    QLineEdit* EdNetBaudrate;
    QLabel* LabelDelaytimes;
    QLineEdit* EdInitWS;
    QLineEdit* EdReadTO;
    QGroupBox* GrpBoxConnector;
    QLabel* LabelCANFunction;
    QLineEdit* EdCanFunction;
    QLabel* LabelCANError;
    QLineEdit* EdCanError;
    QLabel* LabelCANState;
    QLineEdit* EdCanStatus;

    QString netName;
    QString driverName;
    QString versionText;
    uint16_t baudRate = 0;
    int32_t initWS = 0;
    int32_t readTO = 0;
    int32_t canResult = 0;
    int32_t busState = 0;
    QString canFunction;
    QString missingVersion;
};

} // namespace morvane
