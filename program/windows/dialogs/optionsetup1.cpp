/*
 * Adapts the shared setup form to a second set of defaults by overriding the steps the base class
 * calls. Width and offset are fixed, while preset time and auto mode are loaded and read back.
 */
#include "dialogs/optionsetup1.h"

#include "widgets/languagechoice.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace morvane {

namespace {

constexpr uint8_t WideWidth = 32;

const TSetupResultWords ResultWords = {QStringLiteral("Setup für Gerät"), QStringLiteral("ausgeführt"),
                                       QStringLiteral("Status")};

} // namespace

TOptionSetup1::TOptionSetup1(TProgramContext& context, QWidget* parent, int32_t node)
    : TOptionSetup(context, parent, node, {QStringLiteral("OptionSetup1"), QStringLiteral("Setup 73xx-1")})
{
    FormCreate();
}

const TOptionSetupTexts& TOptionSetup1::Texts() const
{
    return ByLanguage(context.Settings.Language, OptionSetupGerman, OptionSetupEnglish);
}

void TOptionSetup1::LoadDefaults()
{
    setup = context.Settings.SetupDef1;
    ShowResolution();
    ShowDelay();
    ShowChannelWidth();
    const uint32_t presetTime = setup.PresetTime;
    // The limit is applied before the cast: a stored 3000000000 does not fit an int, but becomes
    // PresetTimeMax here.
    SpinPresetTime->setValue(static_cast<int>(std::min<uint32_t>(presetTime, PresetTimeMax)));
    CheckBoxAuto->setChecked(setup.AutoMode != 0);
}

// The 73xx-1 instruments transfer 32 bit channels of the whole spectrum.
void TOptionSetup1::RestrictControls()
{
    // Must precede ShowChannelWidth, which copies setup.Offset into the spin box.
    setup.Offset = 0;
    SpinOffset->setEnabled(false);
    SpinOffset->setValue(0);
    setup.ChannelWidth = WideWidth;
    // Needed again because LoadDefaults showed the stored width; now the 32 bit button is checked.
    ShowChannelWidth();
    RaBtWid32->setEnabled(false);
    RaBtWid16->setEnabled(false);
    RaBtWid8->setEnabled(false);
}

void TOptionSetup1::ReadControls()
{
    ReadCommonControls();
    setup.ChannelWidth = WideWidth;
    setup.PresetTime = static_cast<uint32_t>(SpinPresetTime->value());
    setup.AutoMode = CheckBoxAuto->isChecked() ? 1 : 0;
    // Sending reads the controls too, so a setup sent to an instrument stays in the defaults in
    // memory even after Cancel.
    StoreDefaults();
}

void TOptionSetup1::StoreDefaults()
{
    context.Settings.SetupDef1 = setup;
}

bool TOptionSetup1::WriteDefaults()
{
    return context.Ini.WriteSetupDef1();
}

bool& TOptionSetup1::DefaultsUnsaved()
{
    return context.Settings.SetupDef1Unsaved;
}

QString TOptionSetup1::ResultText(int32_t node, int32_t result) const
{
    return SetupResultText(ResultWords, node, result);
}

} // namespace morvane
