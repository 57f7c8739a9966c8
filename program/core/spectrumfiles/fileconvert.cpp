#include "fileconvert.h"

#include "language.h"
#include "programcontext.h"
#include "spectrumfiles/binaryspectrumfile.h"
#include "spectrumfiles/filebytes.h"
#include "spectrumfiles/littleendian.h"

#include <QFileInfo>

namespace morvane {

namespace {

const QString GermanCommentPrefix = QStringLiteral("Konvertierte Datei: ");
const QString CommentPrefix = QStringLiteral("Convert file: ");
const QChar Separator = QLatin1Char('/');

struct TOldSpectrumFileHeader {
    uint8_t Address = 0;
    uint8_t Group = 0;
    uint8_t DeviceType = 0;
    uint16_t SerialNumber = 0;
    TWideDateTime Start;
    TWideDateTime Save;
    int16_t EnergyMin = 0;
    int16_t EnergyMax = 0;
    uint32_t RecordingTime = 0;
    uint16_t ChannelCount = 0;
};

TWideDateTime ReadWideDateTime(TByteReader& reader)
{
    TWideDateTime time;
    time.Year = reader.U16();
    time.Month = reader.U16();
    time.Day = reader.U16();
    time.Hour = reader.U16();
    time.Minute = reader.U16();
    time.Second = reader.U16();
    return time;
}

TOldSpectrumFileHeader ReadOldHeader(TByteReader& reader)
{
    TOldSpectrumFileHeader header;
    header.Address = reader.U8();
    header.Group = reader.U8();
    header.DeviceType = reader.U8();
    header.SerialNumber = reader.U16();
    header.Start = ReadWideDateTime(reader);
    header.Save = ReadWideDateTime(reader);
    header.EnergyMin = reader.I16();
    header.EnergyMax = reader.I16();
    header.RecordingTime = reader.U32();
    header.ChannelCount = reader.U16();
    return header;
}

// Nothing when a date field does not fit its byte.
std::optional<TSpectrumFileHeader> ConvertedHeader(const TOldSpectrumFileHeader& old)
{
    const auto start = NarrowDateTime(old.Start);
    const auto save = NarrowDateTime(old.Save);
    if (!start || !save) {
        return std::nullopt;
    }
    TSpectrumFileHeader header;
    header.Address = old.Address;
    header.Group = old.Group;
    header.DeviceType = old.DeviceType;
    header.SerialNumber = old.SerialNumber;
    header.Start = *start;
    header.Save = *save;
    header.EnergyMin = old.EnergyMin;
    header.EnergyMax = old.EnergyMax;
    header.RecordingTime = old.RecordingTime;
    return header;
}

QString ShortFileError(const QString& source, int size)
{
    return QStringLiteral("The file \"%1\" is shorter than the %2 bytes of an old spectrum file").arg(source).arg(size);
}

QString WithSeparator(const QString& directory)
{
    return directory.endsWith(Separator) ? directory : directory + Separator;
}

// The same directory by name in any letter case (as the conversion has always
// compared them), or the same directory on disk under another path.
bool SameDirectory(const QString& first, const QString& second)
{
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return first.compare(second, Qt::CaseInsensitive) == 0 ||
           (!canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath());
}

// The old header's channel count, or why it cannot be read.
std::optional<QString> ReadChannelCount(const QString& source, int& channels)
{
    const TLoadedFile loaded = LoadFileStart(source, OldSpectrumFileHeaderSize);
    if (!loaded.Loaded) {
        return loaded.Error;
    }
    TByteReader reader(loaded.Bytes);
    channels = ReadOldHeader(reader).ChannelCount;
    return reader.Complete() ? std::nullopt : std::optional(ShortFileError(source, OldSpectrumFileHeaderSize));
}

std::optional<QString> AskAndConvert(TProgramContext& context, const QString& source, const QString& dest)
{
    int channels = 0;
    if (const auto error = ReadChannelCount(source, channels)) {
        return error;
    }
    if (!IsResolutionChannelCount(channels)) {
        context.Dialogs.ShowConversionNotPossible();
        return std::nullopt;
    }
    if (!context.Dialogs.AskConvert(source, dest, channels)) {
        context.Dialogs.ShowNoConversion();
        return std::nullopt;
    }
    return ConvertOldFile(source, dest, channels, context.Settings.Language);
}

} // namespace

QString ConvertCommentPrefix(uint8_t language)
{
    return language == LanguageGerman ? GermanCommentPrefix : CommentPrefix;
}

std::optional<QString> ConvertOldFile(const QString& source, const QString& dest, int channels,
                                      uint8_t language)
{
    const TLoadedFile loaded = LoadFileStart(source, OldSpectrumFileSize(channels));
    if (!loaded.Loaded) {
        return loaded.Error;
    }
    TByteReader reader(loaded.Bytes);
    const auto header = ConvertedHeader(ReadOldHeader(reader));
    TBinarySpectrumFile file;
    file.Counts.resize(static_cast<size_t>(channels));
    for (int32_t& count : file.Counts) {
        count = reader.I32();
    }
    if (!reader.Complete()) {
        return ShortFileError(source, OldSpectrumFileSize(channels));
    }
    if (!header) {
        return QStringLiteral("The file \"%1\" holds a date value above 255").arg(source);
    }
    file.Header = *header;
    file.Comment = ConvertCommentPrefix(language) + QFileInfo(source).fileName();
    return StoreFile(dest, EncodeBinarySpectrumFile(file));
}

void ConvertOldSpectrumFile(TProgramContext& context, const QString& source)
{
    const QString sourceDirectory = WithSeparator(QFileInfo(source).path());
    const QString destDirectory = WithSeparator(context.Settings.ConvertDataPath);
    if (SameDirectory(sourceDirectory, destDirectory)) {
        context.Dialogs.ShowConvertPathsEqual(sourceDirectory, destDirectory);
        return;
    }
    const QString dest = destDirectory + QFileInfo(source).fileName();
    if (const auto error = AskAndConvert(context, source, dest)) {
        context.Dialogs.ShowErrorReport(*error);
    }
}

} // namespace morvane
