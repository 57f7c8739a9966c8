// A device over bytes that remembers the largest read it was asked for:
// sequential like a pipe, or with its size known like a file.
#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace morvane::test {

class TRecordingDevice : public QIODevice {
public:
    TRecordingDevice(const QByteArray& bytes, bool sequential) : content(bytes), sequential(sequential) {}

    bool isSequential() const override { return sequential; }
    qint64 size() const override { return sequential ? QIODevice::size() : content.size(); }

    qint64 LargestRead = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        LargestRead = std::max(LargestRead, maxSize);
        const qint64 count = std::min<qint64>(maxSize, content.size() - offset);
        std::memcpy(data, content.constData() + offset, static_cast<size_t>(count));
        offset += count;
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray content;
    bool sequential;
    qint64 offset = 0;
};

} // namespace morvane::test
