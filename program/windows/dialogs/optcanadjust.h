// The names and broadcast flags of the 15 CAN nodes. Stored rows change the
// device table in the settings at once; Save writes the CANDevices section,
// and closing with changes that were not saved asks whether to save them.
// Rows the settings file refused stay not saved when the dialog opens again.
#pragma once

#include "dialogs/closingdialog.h"
#include "settings/settings.h"
#include "startup/programcontext.h"

#include <QString>

#include <array>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace morvane {

struct TOptCanAdjustTexts {
    QString Form;
    QString Close;
    QString Break;
    QString Help;
    QString AllNew;
    QString Save;
    QString Devices;
    QString Names;
};

class TOptCanAdjust : public TClosingDialog {
    Q_OBJECT

public:
    TOptCanAdjust(TProgramContext& context, QWidget* parent);

private:
    struct TRow {
        QLabel* Label = nullptr;
        QLineEdit* Edit = nullptr;
        QCheckBox* CheckBox = nullptr;
    };

    void BuildForm();
    QGroupBox* BuildRows();
    void AddRow(QGridLayout* layout, int node);
    QLayout* BuildButtons();
    void FormCreate();
    bool FormClose() override;
    void BitBtnBreakClick() override;
    void SetLanguageGerman();
    void SetLanguageEnglish();
    void SetLanguageFrench();
    void SetTexts(const TOptCanAdjustTexts& texts);
    void Edit1Change();
    void CheckBox1Click();
    void BitBtnSaveClick();
    void BtnAllNewClick();
    void SetModified(bool value);
    void LoadRows();
    void StoreRows();
    bool WriteRows();
    void ClearRows();
    void DisableRowsNotInUse();

    TProgramContext& context;
    QGroupBox* GroupBoxDvcs = nullptr;
    QLabel* LabelNames = nullptr;
    std::array<TRow, LastNode + 1> rows; // by node number; row 0 unused
    QPushButton* BtnAllNew = nullptr;
    QPushButton* BitBtnSave = nullptr;
    QPushButton* BitBtnClose = nullptr;
    QPushButton* BitBtnBreak = nullptr;
    QPushButton* BitBtnHelp = nullptr;
    bool modified = false;
};

} // namespace morvane
