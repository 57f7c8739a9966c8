// How wide each character is in the text window's font, measured once for
// each character: a long line is measured character by character instead of
// being laid out, which takes long and cannot reach past about 33 million
// pixels.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>

#include <unordered_map>
#include <vector>

namespace morvane {

class TCharAdvances {
public:
    explicit TCharAdvances(const QFont& font);

    // The advance of the character at index as it is shown; a surrogate pair
    // counts at its first half, its second half adds nothing.
    qreal At(QStringView text, qsizetype index);

private:
    qreal Basic(char16_t character);
    qreal Supplementary(char32_t character);

    QFontMetricsF metrics;
    std::vector<float> basic; // by character, negative where not yet measured; advances are 1/64ths
    std::unordered_map<char32_t, qreal> supplementary;
};

} // namespace morvane
