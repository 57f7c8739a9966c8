// The measurement setup dialog of the 73xx-0 instruments (7311-0, 7321-0,
// 7331-0), whose defaults are SetupDef. It opens on the stored defaults, never
// on what the instrument holds. Mode 0 (from the main menu) edits the defaults
// only; mode 1 (from a device window) can also send the setup to that window's
// instrument. TOptionSetup1 serves the 73xx-1 instruments with the same form.
// Defaults the settings file refused stay not saved when the dialog opens
// again.
//
// The caller creates it, calls SetMode, exec()s it and frees it.
#pragma once

#include "dialogs/optionsetuptexts.h"
#include "startup/programcontext.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace morvane {

class TOptionSetup : public QDialog {
    Q_OBJECT

public:
    static constexpr int32_t DefaultsMode = 0; // from the main menu
    static constexpr int32_t DeviceMode = 1;   // from a device window

    // node: the device window's node that mode 1 sends the setup to; the main
    // menu's dialog has none.
    TOptionSetup(TProgramContext& context, QWidget* parent, int32_t node = 0);

    // 1: device mode, the send button enabled and the caption extended by the
    // device-mode suffix; any other value: the defaults only.
    void SetMode(int32_t mode);
    // Modified and not saved: closing asks whether to store the defaults.
    void SetModified(bool a);

protected:
    // What tells the forms of the two dialogs apart.
    struct TFormName {
        QString ObjectName;
        QString Caption;
    };

    // Builds the form and connects its handlers, but leaves FormCreate to the
    // most derived class, whose steps it runs.
    TOptionSetup(TProgramContext& context, QWidget* parent, int32_t node, const TFormName& form);

    void FormCreate();

    virtual const TOptionSetupTexts& Texts() const;
    virtual void LoadDefaults();
    virtual void RestrictControls();
    virtual void ReadControls();
    virtual void StoreDefaults();
    // False when the settings file did not take the section.
    virtual bool WriteDefaults();
    // Set while the defaults in memory hold values the settings file refused.
    virtual bool& DefaultsUnsaved();
    virtual QString ResultText(int32_t node, int32_t result) const;

    void ShowResolution();
    void ShowDelay();
    void ShowChannelWidth();
    // Resolution, delay and offset, which both dialogs read alike.
    void ReadCommonControls();

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    TProgramContext& context;
    TDeviceSetup setup{};

    std::array<QRadioButton*, 5> resolutionButtons{}; // RaBtRes8..RaBtRes12
    std::array<QRadioButton*, 4> delayButtons{};      // RaBtDel1..RaBtDel4
    QRadioButton* RaBtWid8 = nullptr;
    QRadioButton* RaBtWid16 = nullptr;
    QRadioButton* RaBtWid32 = nullptr;
    QSpinBox* SpinOffset = nullptr;
    QSpinBox* SpinPresetTime = nullptr;
    QCheckBox* CheckBoxAuto = nullptr;

private:
    void BuildForm();
    QGroupBox* BuildResolutionGroup();
    QGroupBox* BuildDelayGroup();
    QGroupBox* BuildChannelWidthGroup();
    QLayout* BuildOffsetRow();
    QGroupBox* BuildAutoGroup();
    QGroupBox* BuildSaveAsGroup();
    QLayout* BuildCloseButtons();
    void ConnectHandlers();
    void ApplyTexts(const TOptionSetupTexts& texts);

    void RaBtRes8Click();
    void RaBtDel1Click();
    void RaBtWid8Click();
    void CheckBoxAutoClick();
    void SpinOffsetChange();
    void SpinPresetTimeChange();
    void BitBtnSaveClick();
    void BitBtnDeviceClick();
    void FormClose();
    bool WriteSection();

    int32_t node;
    bool modified = false;
    bool saved = false;

    QGroupBox* ResolutionGrp = nullptr;
    QGroupBox* DelayGrp = nullptr;
    QGroupBox* ChannelWGrp = nullptr;
    QGroupBox* AutoGrp = nullptr;
    QGroupBox* GroupBoxSaveas = nullptr;
    QPushButton* BitBtnSave = nullptr;
    QPushButton* BitBtnDevice = nullptr;
    QPushButton* BitBtnClose = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    QPushButton* BitBtnHelp = nullptr;
};

} // namespace morvane
