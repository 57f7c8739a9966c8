// Typed access to one settings file through the profile layer: integers as
// decimal text (hexadecimal after "0x" when read), Booleans as "1" and "0",
// strings as they are, all in UTF-8.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvane {

// Decimal with an optional sign, within 32 bits; nothing for other text.
std::optional<int32_t> ParseDecimalInteger(const QString& text);

// A decimal integer as above, or "0x"/"0X" and one to
// eight hexadecimal digits taken as a 32-bit pattern; nothing for other text.
std::optional<int32_t> ParseIniInteger(const QString& text);

class TIniValues {
public:
    explicit TIniValues(const QString& fileName);

    QString ReadString(std::string_view section, std::string_view key, const QString& defaultValue) const;
    // The default for a missing key and for text that is not a number.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    // Any number other than 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    void WriteString(std::string_view section, std::string_view key, const QString& value);
    void WriteInteger(std::string_view section, std::string_view key, int64_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // True once any write has failed; the writes after it are still tried.
    bool WriteFailed() const;

private:
    QByteArray file;
    bool writeFailed = false;
};

} // namespace morvane
