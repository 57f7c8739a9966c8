/*
 * Turns an old spectrum file into a binary spectrum file of the same name in the conversion
 * directory, reading the source twice. ConvertOldSpectrumFile settles the paths and refuses equal
 * ones. AskAndConvert then reads just the header to learn the channel count and asks the operator,
 * and ConvertOldFile loads that many counts, encodes them in memory and stores the result. Nothing
 * is written until the whole source has been decoded, and failures travel up as a TFileResult that
 * ConvertOldSpectrumFile shows.
 */
#include "spectrumfiles/fileconvert.h"

#include "settings/language.h"
#include "spectrumfiles/binaryspectrumfile.h"
#include "spectrumfiles/filebytes.h"
#include "spectrumfiles/littleendian.h"
#include "startup/programcontext.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>

namespace morvane {

namespace {

const QString GermanCommentPrefix = QStringLiteral("Konvertierte Datei: ");
const QString CommentPrefix = QStringLiteral("Convert file: ");
const QChar Separator = QLatin1Char('/');

// An old file's header: its fields, and whether every date field fits the
// binary file's byte.
struct TOldSpectrumFile {
    TSpectrumFileHeader Header;
    int Channels = 0;
    bool DatesFit = true;
};

// Passed to ReadSpectrumFileHeader as its date reader, which is how the shared header code copes
// with the old 12-byte dates. The order of the reads is the order in the file.
TDateTimeFields ReadWideDateTime(TByteReader& reader)
{
    TDateTimeFields time;
    time.Year = reader.U16();
    time.Month = reader.U16();
    time.Day = reader.U16();
    time.Hour = reader.U16();
    time.Minute = reader.U16();
    time.Second = reader.U16();
    return time;
}

// Leaves the reader at the first count, offset 39. A buffer that is too short gives zeros here, so
// the caller must ask reader.Complete() before it trusts any field.
TOldSpectrumFile ReadOldHeader(TByteReader& reader)
{
    TOldSpectrumFile old;
    old.Header = ReadSpectrumFileHeader(reader, ReadWideDateTime);
    old.DatesFit = FitsFileDateTime(old.Header.Start) && FitsFileDateTime(old.Header.Save);
    old.Channels = reader.U16();
    return old;
}

QString ShortFileError(const QString& source, int size)
{
    return QStringLiteral("The file \"%1\" is shorter than the %2 bytes of an old spectrum file").arg(source).arg(size);
}

// Gives both directories the same ending, so that they can be compared as text and a file name can
// be appended: "/data" becomes "/data/", while "/" stays as it is.
QString WithSeparator(const QString& directory)
{
    return directory.endsWith(Separator) ? directory : directory + Separator;
}

// The conversion directory, the home folder when none is set (as every data
// folder's default).
QString ConversionDirectory(const QString& convertDataPath)
{
    return WithSeparator(convertDataPath.isEmpty() ? QDir::homePath() : convertDataPath);
}

// The same file or directory on disk, whatever the paths or links lead there.
bool SameOnDisk(const QString& first, const QString& second)
{
    std::error_code error;
    // A path that does not exist sets error and counts as different, so a destination not yet
    // created does not stop the conversion.
    return std::filesystem::equivalent(QFileInfo(first).filesystemFilePath(), QFileInfo(second).filesystemFilePath(),
                                       error) &&
           !error;
}

// The same directory by name in any letter case (as the conversion has always
// compared them), or the same directory on disk under another path.
bool SameDirectory(const QString& first, const QString& second)
{
    return first.compare(second, Qt::CaseInsensitive) == 0 || SameOnDisk(first, second);
}

// The old header's channel count into channels.
TFileResult ReadChannelCount(const QString& source, int& channels)
{
    const TLoadedFile loaded = LoadFileStart(source, OldSpectrumFileHeaderSize);
    if (!loaded.Result.IsDone()) {
        return loaded.Result;
    }
    // An empty result means a short file, whereas a header that states 0 channels gives 0 and is
    // turned down later by the caller's IsResolutionChannelCount check.
    const auto counted = OldFileChannelCount(loaded.Bytes);
    channels = counted.value_or(0);
    return counted ? TFileResult::Done() : TFileResult::Failed(ShortFileError(source, OldSpectrumFileHeaderSize));
}

// Done as well when the operator is told why nothing was converted.
TFileResult AskAndConvert(TProgramContext& context, const QString& source, const QString& dest)
{
    int channels = 0;
    if (const TFileResult read = ReadChannelCount(source, channels); !read.IsDone()) {
        return read;
    }
    if (!IsResolutionChannelCount(channels)) {
        context.Dialogs.ShowConversionNotPossible();
        return TFileResult::Done();
    }
    if (!context.Dialogs.AskConvert(source, dest, channels)) {
        context.Dialogs.ShowNoConversion();
        return TFileResult::Done();
    }
    return ConvertOldFile(source, dest, channels, context.Settings.Language);
}

} // namespace

QString ConvertCommentPrefix(uint8_t language)
{
    return language == LanguageGerman ? GermanCommentPrefix : CommentPrefix;
}

std::optional<int> OldFileChannelCount(QByteArrayView bytes)
{
    TByteReader reader(bytes);
    const int channels = ReadOldHeader(reader).Channels;
    // The count is the header's last field, so a complete reader proves that all 39 bytes were
    // there.
    return reader.Complete() ? std::optional<int>(channels) : std::nullopt;
}

TConvertedFile ConvertOldFileBytes(QByteArrayView bytes, int channels, const QString& source, uint8_t language)
{
    TByteReader reader(bytes);
    const TOldSpectrumFile old = ReadOldHeader(reader);
    TBinarySpectrumFile file;
    file.Header = old.Header;
    // A negative count would become a huge size_t in the cast, hence the lower bound of 0.
    file.Counts.resize(static_cast<size_t>(std::max(channels, 0)));
    for (int32_t& count : file.Counts) {
        count = reader.I32();
    }
    // One check covers the header and all counts. It comes before the date check, so a file with
    // both faults is reported as too short.
    if (!reader.Complete()) {
        return {TFileResult::Failed(ShortFileError(source, OldSpectrumFileSize(channels))), {}};
    }
    if (!old.DatesFit) {
        return {TFileResult::Failed(QStringLiteral("The file \"%1\" holds a date value above 255").arg(source)), {}};
    }
    file.Comment = ConvertCommentPrefix(language) + QFileInfo(source).fileName();
    return {TFileResult::Done(), EncodeBinarySpectrumFile(file)};
}

TFileResult ConvertOldFile(const QString& source, const QString& dest, int channels, uint8_t language)
{
    // For 1024 channels this asks for 39 + 4 * 1024 = 4135 bytes; anything after them in the
    // source is ignored.
    const TLoadedFile loaded = LoadFileStart(source, OldSpectrumFileSize(channels));
    if (!loaded.Result.IsDone()) {
        return loaded.Result;
    }
    const TConvertedFile converted = ConvertOldFileBytes(loaded.Bytes, channels, source, language);
    return converted.Result.IsDone() ? StoreFile(dest, converted.Bytes) : converted.Result;
}

void ConvertOldSpectrumFile(TProgramContext& context, const QString& source)
{
    const QString sourceDirectory = WithSeparator(QFileInfo(source).path());
    const QString destDirectory = ConversionDirectory(context.Settings.ConvertDataPath);
    const QString dest = destDirectory + QFileInfo(source).fileName();
    // Comparing the directories is not enough: dest may be a link to the source in another
    // directory, and storing there would replace the source's content.
    if (SameDirectory(sourceDirectory, destDirectory) || SameOnDisk(source, dest)) {
        context.Dialogs.ShowConvertPathsEqual(sourceDirectory, destDirectory);
        return;
    }
    if (const TFileResult converted = AskAndConvert(context, source, dest); !converted.IsDone()) {
        context.Dialogs.ShowErrorReport(converted.Reason());
    }
}

} // namespace morvane
