/*
 * Caches character widths, asking the font metrics only the first time a character is met.
 * Surrogate pairs go to a hash map, all other UTF-16 units to a flat table, and a cache is good
 * for one font only.
 */
#include "textwindow/charadvances.h"

#include "spectrumfiles/textlines.h"

#include <QChar>
#include <QString>

namespace morvane {

namespace {

constexpr qsizetype BasicCharacters = 0x10000;

} // namespace

TCharAdvances::TCharAdvances(const QFont& font) : metrics(font), basic(BasicCharacters, -1)
{
}

qreal TCharAdvances::At(QStringView text, qsizetype index)
{
    const QChar character = text[index];
    if (character.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) {
        return Supplementary(QChar::surrogateToUcs4(character, text[index + 1]));
    }
    // A low half without its high half is no part of a pair and is measured as a character by
    // itself.
    if (character.isLowSurrogate() && index > 0 && text[index - 1].isHighSurrogate()) {
        return 0;
    }
    return Basic(character.unicode());
}

qreal TCharAdvances::Basic(char16_t character)
{
    float& advance = basic[character];
    // A width of 0 counts as measured.
    if (advance < 0) {
        advance = static_cast<float>(metrics.horizontalAdvance(QChar(ShownCharacter(character))));
    }
    return advance;
}

qreal TCharAdvances::Supplementary(char32_t character)
{
    const auto [entry, added] = supplementary.try_emplace(character, 0);
    if (added) {
        entry->second = metrics.horizontalAdvance(QString::fromUcs4(&character, 1));
    }
    return entry->second;
}

} // namespace morvane
