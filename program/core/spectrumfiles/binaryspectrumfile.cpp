/*
 * Converts between a spectrum window's records and the bytes of a binary spectrum file. Saving
 * checks that the values fit their fields, builds a TBinarySpectrumFile, encodes it and only then
 * stores it. Loading decodes the bytes into a result of its own and fills the caller's records
 * only when the code is 0. Writer and reader each spell out the layout, so the order and width of
 * the fields must be changed in both together.
 */
#include "spectrumfiles/binaryspectrumfile.h"

#include "spectrumfiles/ansitext.h"
#include "spectrumfiles/filebytes.h"
#include "spectrumfiles/littleendian.h"
#include "startup/programcontext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvane {

namespace {

constexpr int ChannelStep = 256;
constexpr uint16_t ByteFieldMax = 255;
constexpr int32_t LargestTag = 255;

// Takes seven bytes, five single ones and a 16-bit year. The casts drop high bits, so a second of
// 300 would be stored as 44; FitsFileDateTime has to pass first.
void WriteDateTime(TByteWriter& writer, const TDateTimeFields& time)
{
    writer.U8(static_cast<uint8_t>(time.Second));
    writer.U8(static_cast<uint8_t>(time.Minute));
    writer.U8(static_cast<uint8_t>(time.Hour));
    writer.U8(static_cast<uint8_t>(time.Day));
    writer.U8(static_cast<uint8_t>(time.Month));
    writer.U16(time.Year);
}

TDateTimeFields ReadDateTime(TByteReader& reader)
{
    TDateTimeFields time;
    time.Second = reader.U8();
    time.Minute = reader.U8();
    time.Hour = reader.U8();
    time.Day = reader.U8();
    time.Month = reader.U8();
    time.Year = reader.U16();
    return time;
}

// Must write the fields in the order ReadSpectrumFileHeader reads them, with the channel count
// last; together they take SpectrumFileHeaderSize, 29 bytes.
void WriteHeader(TByteWriter& writer, const TSpectrumFileHeader& header, uint16_t channels)
{
    writer.U8(header.Address);
    writer.U8(header.Group);
    writer.U8(header.DeviceType);
    writer.U16(header.SerialNumber);
    WriteDateTime(writer, header.Start);
    WriteDateTime(writer, header.Save);
    writer.I16(header.EnergyMin);
    writer.I16(header.EnergyMax);
    writer.U32(header.RecordingTime);
    writer.U16(channels);
}

// The first CommentAreaSize bytes after the counts, however many the file has.
QString DecodeCommentArea(QByteArrayView rest)
{
    const QByteArrayView area = rest.first(std::min<qsizetype>(rest.size(), CommentAreaSize));
    // The cast to unsigned matters where char is signed: a length of 200 would otherwise come out
    // as -56.
    const int length = area.isEmpty() ? 0 : static_cast<uint8_t>(area[0]);
    if (length == 0) {
        return NoCommentText;
    }
    // The length byte is part of the area, so ten bytes hold at most nine characters and a length
    // of 10 is refused.
    if (length >= area.size()) {
        return InvalidCommentText;
    }
    return FromAnsi(area.sliced(1, length));
}

void CopyHeaderToRecords(const TSpectrumFileHeader& header, TDeviceDescription& description, TDeviceState& state,
                         TCalibrationRecord& calibration)
{
    description.Group = header.Group;
    description.DeviceType = header.DeviceType;
    description.SerialNumber = header.SerialNumber;
    SetStartTime(state, header.Start);
    state.RecordingTime = header.RecordingTime;
    calibration.DeviceId = 0;
    calibration.EnergyFirst = header.EnergyMin;
    calibration.EnergyLast = header.EnergyMax;
}

void CopyCounts(const std::vector<int32_t>& counts, TSpectrumRecord& spectrum)
{
    spectrum.ChannelCount = static_cast<uint16_t>(counts.size());
    spectrum.StartChannel = 0;
    // Copies without a bounds check; the counts come from the decoder, which takes no more than
    // MaxChannels. Entries behind ChannelCount keep what they held.
    std::copy(counts.begin(), counts.end(), spectrum.Counts);
}

int32_t ReportedSize(qint64 size)
{
    // The message takes 32 bits: a size of 3000000000 is reported as 2147483647 instead of
    // wrapping to a negative number.
    return static_cast<int32_t>(std::min<qint64>(size, std::numeric_limits<int32_t>::max()));
}

} // namespace

// Does not check for the end of the data itself: the caller asks reader.Complete() before it uses
// the fields.
TSpectrumFileHeader ReadSpectrumFileHeader(TByteReader& reader, const TDateTimeReader& readDateTime)
{
    TSpectrumFileHeader header;
    header.Address = reader.U8();
    header.Group = reader.U8();
    header.DeviceType = reader.U8();
    header.SerialNumber = reader.U16();
    header.Start = readDateTime(reader);
    header.Save = readDateTime(reader);
    header.EnergyMin = reader.I16();
    header.EnergyMax = reader.I16();
    header.RecordingTime = reader.U32();
    return header;
}

bool IsReadableChannelCount(int channels)
{
    // The lower bound also refuses 0, which the remainder test alone would pass; 300 fails because
    // it leaves 44.
    return channels >= ChannelStep && channels <= MaxChannels && channels % ChannelStep == 0;
}

bool FitsFileDateTime(const TDateTimeFields& time)
{
    const uint16_t narrowed[] = {time.Second, time.Minute, time.Hour, time.Day, time.Month};
    return std::none_of(std::begin(narrowed), std::end(narrowed), [](uint16_t v) { return v > ByteFieldMax; });
}

std::optional<int16_t> FileEnergy(float keV)
{
    if (std::isnan(keV)) {
        return std::nullopt;
    }
    // In double, so that the half added cannot round the sum up (0.49999997f
    // + 0.5f is 1 in float).
    const double rounded = std::floor(static_cast<double>(keV) + 0.5);
    // Clamped before the cast, since converting a double outside the target's range is undefined.
    // 2.5 becomes 3, -2.5 becomes -2 and 40000 becomes 32767.
    return static_cast<int16_t>(
        std::clamp<double>(rounded, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

QByteArray EncodeCommentArea(const QString& comment)
{
    // Cut after the encoding, so that the limit counts bytes and the size fits the length byte.
    const QByteArray text = ToAnsi(comment).left(MaxCommentLength);
    QByteArray area(CommentAreaSize, '\0');
    area[0] = static_cast<char>(text.size());
    // Overwrites as many bytes as it inserts, so the area keeps its 256 bytes: a comment of 3
    // characters leaves 252 zeros behind it.
    area.replace(1, text.size(), text);
    return area;
}

QByteArray EncodeBinarySpectrumFile(const TBinarySpectrumFile& file)
{
    TByteWriter writer;
    WriteHeader(writer, file.Header, static_cast<uint16_t>(file.Counts.size()));
    for (const int32_t count : file.Counts) {
        writer.I32(count);
    }
    writer.Bytes(EncodeCommentArea(file.Comment));
    return writer.Data();
}

TBinaryDecodeResult DecodeBinarySpectrumFile(QByteArrayView bytes)
{
    TBinaryDecodeResult result;
    TByteReader reader(bytes);
    result.File.Header = ReadSpectrumFileHeader(reader, ReadDateTime);
    const int channels = reader.U16();
    // Asked before the count is judged, so that a cut-off header is reported as too short and not
    // as a refused channel count.
    if (!reader.Complete()) {
        result.Code = FileTooShort;
        return result;
    }
    if (!IsReadableChannelCount(channels)) {
        result.Code = ChannelCountRefused;
        return result;
    }
    result.File.Counts.resize(static_cast<size_t>(channels));
    for (int32_t& count : result.File.Counts) {
        count = reader.I32();
    }
    if (!reader.Complete()) {
        result.Code = FileTooShort;
        return result;
    }
    // A file that ends after its counts is still accepted; it only has no comment.
    result.File.Comment = DecodeCommentArea(reader.Rest());
    return result;
}

std::optional<TBinarySpectrumFile> BinarySpectrumFileOf(const TSpectrumWindowData& window)
{
    const TDateTimeFields start = StartTimeOf(window.DeviceState);
    const auto energyMin = FileEnergy(window.CalibrationRecord.EnergyFirst);
    const auto energyMax = FileEnergy(window.CalibrationRecord.EnergyLast);
    // The tag becomes the one-byte address, hence its upper limit. One value that does not fit
    // refuses the whole file, so nothing is stored cut or wrapped.
    if (window.Tag < 0 || window.Tag > LargestTag || !FitsFileDateTime(start) || !energyMin || !energyMax) {
        return std::nullopt;
    }
    TBinarySpectrumFile file;
    file.Header.Address = static_cast<uint8_t>(window.Tag);
    file.Header.Group = window.DeviceDescription.Group;
    file.Header.DeviceType = window.DeviceDescription.DeviceType;
    file.Header.SerialNumber = window.DeviceDescription.SerialNumber;
    file.Header.Start = start;
    file.Header.EnergyMin = *energyMin;
    file.Header.EnergyMax = *energyMax;
    file.Header.RecordingTime = window.DeviceState.RecordingTime;
    const auto counts = HeldCounts(window.SpectrumRecord);
    file.Counts.assign(counts.begin(), counts.end());
    file.Comment = window.Comment;
    return file;
}

TFileResult WriteBinarySpectrumFile(const TSpectrumWindowData& window, const QString& fileName)
{
    const auto file = BinarySpectrumFileOf(window);
    if (!file) {
        return TFileResult::Failed(QStringLiteral("The data do not fit the binary spectrum file \"%1\"").arg(fileName));
    }
    return StoreFile(fileName, EncodeBinarySpectrumFile(*file));
}

int32_t ReadBinarySpectrumFile(TProgramContext& context, TSpectrumRecord& spectrum, TDeviceDescription& description,
                               TDeviceState& state, uint16_t& address, QString& comment,
                               TCalibrationRecord& calibration)
{
    comment = NoCommentText;
    address = 0;
    // The limit is the size of the largest file the decoder takes: 285 + 4 x 4096 = 16669 bytes.
    const TLoadedFile loaded = LoadFileStart(context.System.CurrentFileName, BinarySpectrumFileSize(MaxChannels));
    // A failed load is given a code as well, so both kinds of failure leave through the one branch
    // below.
    const TBinaryDecodeResult result =
        loaded.Result.IsDone() ? DecodeBinarySpectrumFile(loaded.Bytes) : TBinaryDecodeResult{FileNotLoaded, {}};
    if (result.Code != 0) {
        context.Dialogs.ShowNoDataAccess(result.Code, ReportedSize(loaded.Size));
        return result.Code;
    }
    address = result.File.Header.Address;
    CopyCounts(result.File.Counts, spectrum);
    CopyHeaderToRecords(result.File.Header, description, state, calibration);
    comment = result.File.Comment;
    return 0;
}

} // namespace morvane
