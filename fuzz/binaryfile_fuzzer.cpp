// The binary spectrum file's reader on any bytes. It answers with one of its
// codes and, when it reads a file, with one that writes back to the same
// header and counts and reads again to the same comment.
#include "fuzzcheck.h"
#include "spectrumfiles/binaryspectrumfile.h"

#include <cstddef>
#include <cstdint>

using namespace morvane;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TBinaryDecodeResult read = DecodeBinarySpectrumFile(bytes);
    Check(read.Code == 0 || read.Code == FileTooShort || read.Code == ChannelCountRefused, "a code of the reader");
    if (read.Code != 0) {
        return 0;
    }
    const int channels = static_cast<int>(read.File.Counts.size());
    Check(IsReadableChannelCount(channels), "a readable channel count");
    const qsizetype counted = SpectrumFileHeaderSize + 4 * channels;
    Check(bytes.size() >= counted, "counts that the file holds");

    const QByteArray written = EncodeBinarySpectrumFile(read.File);
    Check(written.size() == BinarySpectrumFileSize(channels), "the size of a written file");
    Check(QByteArrayView(written).first(counted) == bytes.first(counted), "header and counts written as read");
    const TBinaryDecodeResult again = DecodeBinarySpectrumFile(written);
    Check(again.Code == 0 && again.File.Counts == read.File.Counts, "counts read back");
    Check(again.File.Comment == read.File.Comment, "the comment read back");
    return 0;
}
