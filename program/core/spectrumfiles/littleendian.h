// Little-endian numbers in byte buffers, for the spectrum file layouts. The
// files are built and taken apart field by field, never by casting records.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace morvane {

class TByteWriter {
public:
    void U8(uint8_t value);
    void U16(uint16_t value);
    void I16(int16_t value);
    void U32(uint32_t value);
    void I32(int32_t value);
    void Bytes(QByteArrayView bytes);

    const QByteArray& Data() const { return data; }

private:
    QByteArray data;
};

// Reads from the front of a buffer. A read past its end yields 0 and marks the
// reader incomplete, so that a caller checks once after a group of reads.
class TByteReader {
public:
    explicit TByteReader(QByteArrayView bytes);

    uint8_t U8();
    uint16_t U16();
    int16_t I16();
    uint32_t U32();
    int32_t I32();

    // Every read so far lay inside the buffer.
    bool Complete() const { return complete; }
    // What the reads so far have not taken.
    QByteArrayView Rest() const;

private:
    uint32_t Take(int size);

    QByteArrayView bytes;
    qsizetype position = 0;
    bool complete = true;
};

} // namespace morvane
