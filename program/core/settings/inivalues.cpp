/*
 * Turns profile entries, which are plain text, into typed values and back. The typed reads and
 * writes all pass through ReadString and WriteString, the two places that call the profile layer,
 * so the UTF-8 conversion and the noting of failures are done once. Number parsing is strict: text
 * with anything besides the number counts as no number.
 */
#include "settings/inivalues.h"

#include "profile/profile.h"

#include <QFile>
#include <QRegularExpression>

namespace morvane {

namespace {

constexpr int HexBase = 16;
constexpr int DecimalBase = 10;

std::optional<int32_t> ParseHex(const QString& digits)
{
    // Checked first because toUInt would also take a second 0x. Eight digits at most cannot
    // overflow, so its result needs no check; FFFFFFFF becomes -1.
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
    if (!hexDigits.match(digits).hasMatch()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(digits.toUInt(nullptr, HexBase));
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

std::optional<int32_t> ParseDecimalInteger(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const int32_t value = text.toInt(&ok, DecimalBase);
    // toInt refuses 2147483648 as too large but ignores blanks around a number, which the pattern
    // refuses.
    if (!ok || !decimal.match(text).hasMatch()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> ParseIniInteger(const QString& text)
{
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        return ParseHex(text.mid(2));
    }
    return ParseDecimalInteger(text);
}

TIniValues::TIniValues(const QString& fileName) : file(QFile::encodeName(fileName))
{
}

QString TIniValues::ReadString(std::string_view section, std::string_view key, const QString& defaultValue) const
{
    return QString::fromStdString(profile::GetProfileString(section, key, Utf8(defaultValue), file.toStdString()));
}

int32_t TIniValues::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    // A missing key comes back as empty text, which does not parse, so it takes the same way to
    // the default as garbled text.
    return ParseIniInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

bool TIniValues::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniValues::WriteString(std::string_view section, std::string_view key, const QString& value)
{
    if (!profile::WriteProfileString(section, key, Utf8(value), file.toStdString())) {
        // Only set, never cleared, so a later write that succeeds does not hide the failure.
        writeFailed = true;
    }
}

void TIniValues::WriteInteger(std::string_view section, std::string_view key, int64_t value)
{
    WriteString(section, key, QString::number(value));
}

void TIniValues::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteInteger(section, key, value ? 1 : 0);
}

bool TIniValues::WriteFailed() const
{
    return writeFailed;
}

} // namespace morvane
