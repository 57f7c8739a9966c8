#include "spectrumfiles/filebytes.h"

#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace morvane {

namespace {

const QString NotARegularFile = QStringLiteral("It is not a regular file.");

QString OpenFailure(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason);
}

// Why path could not be opened; a socket, which cannot be opened at all,
// is told as what it is.
QString CannotOpenReason(const QByteArray& path, int error)
{
    struct stat status {};
    if (::stat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return NotARegularFile;
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Opened without waiting, as a pipe would have it wait for a writer; the
// kind is then asked of what was opened, not of the name, so that nothing
// put in the file's place between a look and the open can block.
TFileResult OpenRegularFile(const QString& fileName, QFile& file)
{
    const QByteArray path = QFile::encodeName(fileName);
    const int handle = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        return TFileResult::Failed(OpenFailure(fileName, CannotOpenReason(path, errno)));
    }
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        return TFileResult::Failed(OpenFailure(fileName, NotARegularFile));
    }
    // A file system that takes the flag for its reads as well gets plain ones.
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return TFileResult::Failed(OpenFailure(fileName, file.errorString()));
    }
    return TFileResult::Done();
}

TLoadedFile LoadFileStart(const QString& fileName, qint64 maxBytes)
{
    TLoadedFile loaded;
    QFile file;
    if (const TFileResult opened = OpenRegularFile(fileName, file); !opened.IsDone()) {
        loaded.Result = opened;
        return loaded;
    }
    loaded.Bytes = ReadUpTo(file, maxBytes);
    if (file.error() != QFileDevice::NoError) {
        loaded.Result = TFileResult::Failed(ReadFailure(fileName, file));
        loaded.Bytes.clear();
        return loaded;
    }
    loaded.Size = file.size();
    return loaded;
}

QByteArray ReadUpTo(QIODevice& device, qint64 maxBytes)
{
    QByteArray bytes;
    if (!device.isSequential()) {
        bytes.reserve(std::clamp<qint64>(device.size() - device.pos(), 0, maxBytes));
    }
    while (bytes.size() < maxBytes) {
        const QByteArray piece = device.read(std::min(ReadPieceSize, maxBytes - bytes.size()));
        if (piece.isEmpty()) {
            break;
        }
        bytes += piece;
    }
    return bytes;
}

QString ReadFailure(const QString& fileName, const QIODevice& device)
{
    return QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, device.errorString());
}

// The flush is checked before the commit, since a commit does not tell when
// its own flush runs out of room: it would put a cut file in place of the old.
TFileResult StoreFile(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        return TFileResult::Failed(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    }
    return TFileResult::Done();
}

} // namespace morvane
