// The measurement setup dialog of the 73xx-1 instruments (7311-1, 7321-1,
// 7331-1), whose defaults are SetupDef1: 32 bit and offset 0 always, all four
// delays, a preset time and auto mode. It knows German and English only, and
// reports a setup sent to the instrument in German whatever the language.
// Created, prepared and shown like TOptionSetup.
#pragma once

#include "dialogs/optionsetup.h"

namespace morvane {

class TOptionSetup1 : public TOptionSetup {
    Q_OBJECT

public:
    TOptionSetup1(TProgramContext& context, QWidget* parent, int32_t node = 0);

protected:
    const TOptionSetupTexts& Texts() const override;
    void LoadDefaults() override;
    void RestrictControls() override;
    // Also makes the values read the defaults in memory.
    void ReadControls() override;
    void StoreDefaults() override;
    bool WriteDefaults() override;
    bool& DefaultsUnsaved() override;
    QString ResultText(int32_t node, int32_t result) const override;
};

} // namespace morvane
