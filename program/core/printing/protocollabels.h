// The printed protocol's title and labels. The protocol knows German and
// English only: German for language 0, English for every other value.
#pragma once

#include <QString>

#include <cstdint>

namespace morvane {

struct TProtocolLabels {
    QString ProtocolTitle; // also the print job's document name
    QString Page;
    QString DeviceHeading;
    QString Group;
    QString Type;
    QString SerialNumber;
    QString MeasurementHeading;
    QString StartTime;
    QString RecordingTime;
    QString Channels;
    QString Delay;
    QString ChannelWidth;
    QString Offset;
    QString CalibrationHeading;
};

const TProtocolLabels& ProtocolLabels(uint8_t language);

} // namespace morvane
