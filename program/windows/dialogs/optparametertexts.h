// The program parameter dialog's texts in German, English and French. The
// unit labels "min" and "sec" are the same in every language.
#pragma once

#include <QString>

namespace morvane {

struct TOptParameterTexts {
    QString Caption;
    QString Close;
    QString Cancel;
    QString Help;
    QString Save;
    QString PageCanBus;
    QString Network;
    QString AutoScan;
    QString TimeNet;
    QString BusControl;
    QString InitWait;
    QString AdjustInitWait;
    QString ReadTimeout;
    QString AdjustReadTimeout;
    QString Devices;
    QString ActualView;
    QString TimeDvc;
    QString PageDataDir;
    QString MeasureDir;
    QString ChangeMeasureDir;
    QString ConvertDir;
    QString ChangeConvertDir;
    QString PageSystem;
    QString UserData;
    QString User;
    QString Name;
    QString Language;
    QString German;
    QString English;
    QString French;
    QString Tones;
    QString MessageBeep;
    QString WarningBeep;
    QString ErrorBeep;
    // Hints of the identity edits: tooltips only, each ends in the bar.
    QString HintUser;
    QString HintUserAddon;
    QString HintName;
};

extern const TOptParameterTexts OptParameterGerman;
extern const TOptParameterTexts OptParameterEnglish;
extern const TOptParameterTexts OptParameterFrench;

} // namespace morvane
