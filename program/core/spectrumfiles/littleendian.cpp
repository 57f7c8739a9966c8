/*
 * Writes and reads integers low byte first, whatever the byte order of the machine. The wider
 * writes are built from U8 and U16, while the unsigned reads go through Take, which alone moves
 * the position and notes a read past the end. Signed values pass through the unsigned type of the
 * same width, so their bits are kept.
 */
#include "spectrumfiles/littleendian.h"

namespace morvane {

namespace {

constexpr int BitsPerByte = 8;
constexpr uint32_t ByteMask = 0xFF;

} // namespace

void TByteWriter::U8(uint8_t value)
{
    data.append(static_cast<char>(value));
}

void TByteWriter::U16(uint16_t value)
{
    U8(static_cast<uint8_t>(value & ByteMask));
    U8(static_cast<uint8_t>(value >> BitsPerByte));
}

void TByteWriter::I16(int16_t value)
{
    U16(static_cast<uint16_t>(value));
}

void TByteWriter::U32(uint32_t value)
{
    U16(static_cast<uint16_t>(value & 0xFFFF));
    U16(static_cast<uint16_t>(value >> (2 * BitsPerByte)));
}

void TByteWriter::I32(int32_t value)
{
    U32(static_cast<uint32_t>(value));
}

void TByteWriter::Bytes(QByteArrayView bytes)
{
    data.append(bytes);
}

TByteReader::TByteReader(QByteArrayView bytes) : bytes(bytes)
{
}

uint8_t TByteReader::U8()
{
    return static_cast<uint8_t>(Take(1));
}

uint16_t TByteReader::U16()
{
    return static_cast<uint16_t>(Take(2));
}

int16_t TByteReader::I16()
{
    return static_cast<int16_t>(U16());
}

uint32_t TByteReader::U32()
{
    return Take(4);
}

int32_t TByteReader::I32()
{
    return static_cast<int32_t>(U32());
}

QByteArrayView TByteReader::Rest() const
{
    return bytes.sliced(position);
}

uint32_t TByteReader::Take(int size)
{
    if (bytes.size() - position < size) {
        // Jumping to the end makes later reads fail too: with one byte left, U16 takes nothing
        // usable and a following U8 also yields 0.
        complete = false;
        position = bytes.size();
        return 0;
    }
    uint32_t value = 0;
    // Runs from the highest byte down: for 34h 12h, value is first 12h, then 1234h.
    for (int i = size - 1; i >= 0; --i) {
        value = (value << BitsPerByte) | static_cast<uint8_t>(bytes[position + i]);
    }
    position += size;
    return value;
}

} // namespace morvane
