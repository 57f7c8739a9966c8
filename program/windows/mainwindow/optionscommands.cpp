// The main window's Options menu: the program's modal dialogs, each created,
// shown and freed here, with what runs before and after it.
#include "mainwindow/morvanemain.h"

#include "dialogs/aboutbox.h"
#include "dialogs/candiagnosis.h"
#include "dialogs/optcanadjust.h"
#include "dialogs/optionsetup1.h"
#include "dialogs/optparameter.h"

namespace morvane {

// The names show in the device box from the next scan on.
void TMorvaneMain::OptionItemDevicesClick()
{
    TOptCanAdjust dialog(context, this);
    dialog.exec();
}

void TMorvaneMain::SetupSubitem73xx0Click()
{
    TOptionSetup dialog(context, this);
    dialog.SetMode(TOptionSetup::DefaultsMode);
    dialog.exec();
}

void TMorvaneMain::SetupSubitem73xx1Click()
{
    TOptionSetup1 dialog(context, this);
    dialog.SetMode(TOptionSetup::DefaultsMode);
    dialog.exec();
}

// The dialog has already refilled the message texts and told the library
// whenever it stored the language; the main window follows here.
void TMorvaneMain::OptionItemParameterClick()
{
    {
        TOptParameter dialog(context, this);
        dialog.exec();
    }
    if (!context.System.LanguageChanged) {
        return;
    }
    context.System.LanguageChanged = false;
    ApplyLanguage();
    UpdateNetStatus();
    UpdateDeviceCountAndDate();
}

void TMorvaneMain::OptionItemCANDiagnosisClick()
{
    TCANDiagnosis dialog(context, this);
    dialog.exec();
}

void TMorvaneMain::HelpItemAboutClick()
{
    TAboutBox box(context, this);
    box.exec();
}

} // namespace morvane
