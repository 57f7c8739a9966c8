// The converter of old binary spectrum files on any bytes. A file it takes
// becomes a binary spectrum file that reads back with the old file's
// identity, times, energies (the same 16 bits) and counts, and
// a comment that names the source.
#include "fuzzcheck.h"
#include "spectrumfiles/binaryspectrumfile.h"
#include "spectrumfiles/fileconvert.h"

#include <cstddef>
#include <cstdint>

using namespace morvane;
using fuzz::Check;

namespace {

// The input's first byte picks the language and the rest is the old file. Its channel count
// decides whether a conversion is tried; what comes out is decoded again and compared with the old
// file's raw bytes, read here at fixed offsets so that the expected values don't come from the
// converter itself. A refusal is a valid outcome and need only yield no bytes.
const QString SourceName = QStringLiteral("/old/SPEK1.DAT");

// Starts at the highest byte, so 0x34 0x12 gives 0x1234. The cast to uint8_t keeps a byte of 0x80
// or more from being sign-extended over the others. The caller must keep offset + size within the
// view, and size at 4 or less.
uint32_t LittleEndianAt(QByteArrayView bytes, qsizetype offset, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    }
    return value;
}

// Reads up to byte 36, so old must hold at least 37 bytes. Of each 12-byte time only the first and
// last fields, year and second, are compared.
void CheckHeader(QByteArrayView old, const TSpectrumFileHeader& header)
{
    Check(header.Address == LittleEndianAt(old, 0, 1) && header.Group == LittleEndianAt(old, 1, 1) &&
              header.DeviceType == LittleEndianAt(old, 2, 1) && header.SerialNumber == LittleEndianAt(old, 3, 2),
          "the identity carried over");
    Check(header.Start.Year == LittleEndianAt(old, 5, 2) && header.Start.Second == LittleEndianAt(old, 15, 2) &&
              header.Save.Year == LittleEndianAt(old, 17, 2) && header.Save.Second == LittleEndianAt(old, 27, 2),
          "the times carried over");
    // Cut to 16 bits because a negative energy would widen to 32 bits: -1 has to compare as
    // 0xFFFF.
    Check(static_cast<uint16_t>(header.EnergyMin) == LittleEndianAt(old, 29, 2) &&
              static_cast<uint16_t>(header.EnergyMax) == LittleEndianAt(old, 31, 2),
          "the energies carried over bit for bit");
    Check(header.RecordingTime == LittleEndianAt(old, 33, 4), "the recording time carried over");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const uint8_t language = data[0] % 3;
    const QByteArrayView old(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    const auto channels = OldFileChannelCount(old);
    Check(channels.has_value() == (old.size() >= OldSpectrumFileHeaderSize), "a channel count from a whole header");
    if (!channels || !IsResolutionChannelCount(*channels)) {
        return 0;
    }
    const TConvertedFile converted = ConvertOldFileBytes(old, *channels, SourceName, language);
    if (!converted.Result.IsDone()) {
        Check(converted.Bytes.isEmpty(), "nothing made of a file that is refused");
        return 0;
    }
    // Has to hold before the loop below, which reads four bytes of old for each channel.
    Check(old.size() >= OldSpectrumFileSize(*channels), "counts that the old file holds");
    const TBinaryDecodeResult back = DecodeBinarySpectrumFile(converted.Bytes);
    Check(back.Code == 0 && back.File.Counts.size() == static_cast<size_t>(*channels), "a file the reader takes");
    CheckHeader(old, back.File.Header);
    for (int i = 0; i < *channels; ++i) {
        // Compared as unsigned 32-bit patterns, so a count with its top bit set still matches.
        // Channel 2 lies 8 bytes after the header.
        Check(static_cast<uint32_t>(back.File.Counts[i]) == LittleEndianAt(old, OldSpectrumFileHeaderSize + 4 * i, 4),
              "the counts carried over");
    }
    // Only the file name of SourceName is expected, without its folder.
    Check(back.File.Comment == ConvertCommentPrefix(language) + QStringLiteral("SPEK1.DAT"), "the comment");
    return 0;
}
