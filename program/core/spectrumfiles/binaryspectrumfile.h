// The binary spectrum file (".MVB"): one spectrum with the instrument's
// identity, the start and length of the measurement, the energy range of its
// calibration and a comment. No magic number, no version; little-endian,
// no padding; 285 + 4N bytes for N channels:
//
//   offset  size  field
//        0  u8    Address (the window's tag)
//        1  u8    Group
//        2  u8    DeviceType
//        3  u16   SerialNumber
//        5  6     start: second, minute, hour, day, month (u8 each), year (u16)
//       12  6     save time, the same layout (the program writes zeros)
//       19  i16   EnergyMin, keV
//       21  i16   EnergyMax, keV
//       23  u32   RecordingTime, seconds
//       27  u16   ChannelCount N
//       29  N i32 counts, channel 1 first
//   29+4N   256   comment: length byte L, L characters (Windows-1252), zeros
#pragma once

#include "document/calibrationrecord.h"
#include "document/spectrumrecord.h"
#include "document/spectrumwindow.h"
#include "morvane_datetime.h"
#include "morvane_records.h"
#include "spectrumfiles/fileresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace morvane {

class TProgramContext;

constexpr int SpectrumFileHeaderSize = 29;
constexpr int CommentAreaSize = 256;
constexpr int MaxCommentLength = CommentAreaSize - 1;

// Result codes of the reader.
constexpr int32_t FileNotLoaded = -1;
constexpr int32_t FileTooShort = -2;
constexpr int32_t ChannelCountRefused = -3;

// The comment of a file whose comment area does not hold what its length byte
// promises.
inline const QString InvalidCommentText = QStringLiteral("invalide eqf-comment");

// The header's fields but its channel count, which is the number of counts
// that follow it. The file keeps a date's second to month in one byte each:
// only dates that fit them (FitsFileDateTime) are encoded.
struct TSpectrumFileHeader {
    uint8_t Address = 0;
    uint8_t Group = 0;
    uint8_t DeviceType = 0;
    uint16_t SerialNumber = 0;
    TDateTimeFields Start;
    TDateTimeFields Save;
    int16_t EnergyMin = 0;      // keV
    int16_t EnergyMax = 0;      // keV
    uint32_t RecordingTime = 0; // seconds
};

class TByteReader;

// How a layout keeps a date: the binary file narrow, the old layout wide.
using TDateTimeReader = TDateTimeFields (*)(TByteReader&);

// A header's fields in the order of both layouts, up to its channel count;
// the dates read by readDateTime.
TSpectrumFileHeader ReadSpectrumFileHeader(TByteReader& reader, const TDateTimeReader& readDateTime);

struct TBinarySpectrumFile {
    TSpectrumFileHeader Header;
    std::vector<int32_t> Counts;
    // From a file: NoCommentText when it has none, InvalidCommentText when its
    // length byte promises more than the file holds.
    QString Comment;
};

struct TBinaryDecodeResult {
    int32_t Code = 0; // 0, FileTooShort or ChannelCountRefused
    TBinarySpectrumFile File;
};

// The size of a file with channels counts.
constexpr int BinarySpectrumFileSize(int channels)
{
    return SpectrumFileHeaderSize + 4 * channels + CommentAreaSize;
}

// 256 to 4096 channels in steps of 256: what the reader takes.
bool IsReadableChannelCount(int channels);

// Second, minute, hour, day and month each fit the file's byte.
bool FitsFileDateTime(const TDateTimeFields& time);

// Whole keV, halves rounded up, as the file keeps them: a value beyond the
// field's -32768 to 32767 is held at its end instead of wrapping; nothing when
// the value is not a number.
std::optional<int16_t> FileEnergy(float keV);

// The comment cut to MaxCommentLength bytes behind its length byte, zeros after.
QByteArray EncodeCommentArea(const QString& comment);

QByteArray EncodeBinarySpectrumFile(const TBinarySpectrumFile& file);
TBinaryDecodeResult DecodeBinarySpectrumFile(QByteArrayView bytes);

// What a binary file keeps of a window; nothing when a value does not fit its field.
std::optional<TBinarySpectrumFile> BinarySpectrumFileOf(const TSpectrumWindowData& window);

// Writes the window's spectrum to fileName; fails when a value does not fit
// the format or the file cannot be written.
TFileResult WriteBinarySpectrumFile(const TSpectrumWindowData& window, const QString& fileName);

// Reads the file named by the system state's CurrentFileName into a new file
// window's records. On failure it shows the no-data-access message, returns
// the code and leaves the records as they were, but for Comment ("-") and
// Address (0). The state's flags and the calibration's other fields are
// never touched.
int32_t ReadBinarySpectrumFile(TProgramContext& context, TSpectrumRecord& spectrum, TDeviceDescription& description,
                               TDeviceState& state, uint16_t& address, QString& comment,
                               TCalibrationRecord& calibration);

} // namespace morvane
