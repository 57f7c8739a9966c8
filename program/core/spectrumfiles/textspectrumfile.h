// The tagged text spectrum file (".MVA"): one tag and value per line, fields
// separated by one TAB, lines ended by CR LF, Windows-1252:
//
//   ADR <tag>, GROUP, TYPE, NUMBER, START y/m/d.- h:m:s, SAVE (empty),
//   E_min, E_max (whole keV), SAMPLE <seconds>, SIZE <N>, an empty line,
//   CHANNEL COUNTS, an empty line, N lines <channel> <count> (channel 1 to N;
//   "0 0" when N is 0), an empty line, INFO <comment> ("-" when empty).
//
// The program writes this file but never reads it back as a spectrum.
#pragma once

#include "document/spectrumwindow.h"
#include "spectrumfiles/fileresult.h"

#include <QString>

namespace morvane {

// Rounded to whole keV, halves away from zero; at most five significant
// digits, so that 100000 keV and more come out in scientific notation
// ("1.2346E5").
QString FormatTextEnergy(float keV);

// The file's whole text, "\r\n" after every line.
QString FormatTextSpectrumFile(const TSpectrumWindowData& window);

// Writes the window's spectrum to fileName. A failure carries why the file
// could not be written, for the error report: the format has no code.
TFileResult WriteTextSpectrumFile(const TSpectrumWindowData& window, const QString& fileName);

} // namespace morvane
