// The device window's texts in one language: status bar words, region and
// timer labels, sheet names, pop-up menu captions and the hints of its
// controls (by object name).
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace morvane {

struct TDeviceWindowTexts {
    QString TimerHintText;
    QString ChannelsLabel;
    QString RoiStartLabel;
    QString RoiEndLabel;
    QString NoAccessText;
    QString ValidText;
    QString InvalidText;
    QString FileText;
    QString OnText;
    QString OffText;
    std::array<QString, 4> SheetNames; // also the captions of the four sheet items
    QString MenuTools;
    QString MenuControl;
    QString MenuRoiDisplay;
    QString MenuRuler;
    QString MenuInfo;
    std::vector<std::pair<const char*, QString>> Hints;
};

// What a field or panel shows while it has no value.
inline const QString NoValueText = QStringLiteral("-");

// 0 German, 2 French, any other value English.
const TDeviceWindowTexts& DeviceWindowTexts(uint8_t language);

} // namespace morvane
