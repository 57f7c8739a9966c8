/*
 * Turns the library's raw bit-rate code and version text into what the CAN diagnosis displays,
 * without keeping any state.
 */
#include "dialogs/candiagnosisformat.h"

#include "messages/hexcode.h"

#include <algorithm>
#include <iterator>

namespace morvane {

namespace {

struct TBaudRate {
    uint16_t Code;
    const char* Text;
};

// Codes are compared as a whole, so a rate set through another register pair is shown in
// hexadecimal.
constexpr TBaudRate BaudRates[] = {
    {0x0014, "1 MBit/s"},   {0x001C, "500 kBit/s"}, {0x011C, "250 kBit/s"},
    {0x031C, "125 kBit/s"}, {0x432F, "100 kBit/s"}, {0x472F, "50 kBit/s"},
    {0x532F, "20 kBit/s"},  {0x672F, "10 kBit/s"},  {0x7F7F, "5 kBit/s"},
};

// Blanks and every control character count as space at either end.
bool IsSpaceOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

QString TrimSpaceAndControl(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && IsSpaceOrControl(text.at(first))) {
        ++first;
    }
    while (end > first && IsSpaceOrControl(text.at(end - 1))) {
        --end;
    }
    // For a text of nothing but blanks, first has reached end and the result is empty.
    return text.mid(first, end - first);
}

} // namespace

QString BaudRateText(uint16_t code)
{
    const auto* found = std::find_if(std::begin(BaudRates), std::end(BaudRates),
                                     [code](const TBaudRate& rate) { return rate.Code == code; });
    return found == std::end(BaudRates) ? FormatHexCode(code) : QString::fromLatin1(found->Text);
}

QStringList VersionInfoLines(const QString& versionText, const QString& missing)
{
    if (versionText.isEmpty()) {
        return {missing};
    }
    QStringList parts = versionText.split(QLatin1Char('\n'));
    // The last part has no line feed after it, so it is handled apart. "V1\r\nA\n" splits into
    // "V1\r", "A" and an empty rest: the lines are "V1" and "A", with no blank line at the end.
    const QString rest = parts.takeLast();
    QStringList lines;
    for (const QString& part : parts) {
        lines.append(TrimSpaceAndControl(part));
    }
    if (!rest.isEmpty()) {
        lines.append(TrimSpaceAndControl(rest));
    }
    return lines;
}

} // namespace morvane
