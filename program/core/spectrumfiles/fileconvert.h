// Conversion of the old binary spectrum files into binary spectrum files. The
// old layout has a wider header and no comment; packed, little-endian,
// 39 + 4N bytes for N channels:
//
//   offset  size  field
//        0  u8    Address
//        1  u8    Group
//        2  u8    DeviceType
//        3  u16   SerialNumber
//        5  12    start: year, month, day, hour, minute, second (u16 each)
//       17  12    save time, the same layout
//       29  u16   EnergyMin, keV
//       31  u16   EnergyMax, keV
//       33  u32   RecordingTime, seconds
//       37  u16   ChannelCount N
//       39  N i32 counts, channel 1 first
//
// The converted file keeps every field (the dates in their narrower fields,
// the energies as the same 16 bits, so that FFF6h stays -10 keV) and gets a
// comment naming the source file.
#pragma once

#include "spectrumfiles/fileresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace morvane {

class TProgramContext;

constexpr int OldSpectrumFileHeaderSize = 39;

constexpr int OldSpectrumFileSize(int channels)
{
    return OldSpectrumFileHeaderSize + 4 * channels;
}

// The comment's start in the language of the settings.
QString ConvertCommentPrefix(uint8_t language);

// The channel count in an old file's header, from the file's first bytes;
// nothing when they are fewer than the header.
std::optional<int> OldFileChannelCount(QByteArrayView bytes);

struct TConvertedFile {
    TFileResult Result = TFileResult::Done();
    QByteArray Bytes; // the binary spectrum file, when done
};

// The binary spectrum file made of an old file's bytes with channels counts,
// its comment naming source. Fails, saying why for the error report,
// when the bytes are too few or a date value does not fit its byte.
TConvertedFile ConvertOldFileBytes(QByteArrayView bytes, int channels, const QString& source, uint8_t language);

// Converts the old file source of channels channels into dest, created or
// replaced. On a failure dest is untouched.
TFileResult ConvertOldFile(const QString& source, const QString& dest, int channels, uint8_t language);

// Converts source into a file of the same name in the conversion directory
// (ConvertDataPath; the home folder when it is empty), after the operator has
// agreed; never into the source's own directory, nor onto the source itself
// through a link. Asks and reports through the message dialogs; a source that
// cannot be read or converted, or a destination that cannot be written, is
// reported as an error.
void ConvertOldSpectrumFile(TProgramContext& context, const QString& source);

} // namespace morvane
