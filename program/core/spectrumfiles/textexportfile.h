// Spectrum exports in text form that the program reads but never writes:
// ".MVC" (a table of channels and counts after two head lines) and ".ASC"
// (terminal data: thirteen head lines, the table, four closing lines). Every
// data line is a channel number, a TAB and a count.
#pragma once

#include "document/spectrumrecord.h"
#include "spectrumfiles/fileresult.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace morvane {

class TProgramContext;

// Result code when the file cannot be read or does not parse.
constexpr int32_t TextExportNotRead = -1;
// No export is read from a file larger than this.
constexpr qint64 MaxTextExportSize = 64 * 1024 * 1024;

struct TTextExportLayout {
    int HeadLines = 0;
    int TailLines = 0;
};

// The names of the exports' files: "*.MVC" and "*.ASC".
QStringList TextExportPatterns();

// By the file name's extension, in any letter case; nothing for a file that
// is no text export.
std::optional<TTextExportLayout> TextExportLayoutOf(const QString& fileName);

// Reads an export of layout from device into spectrum: ChannelCount (at
// most 4096 data lines are read), StartChannel from the first data line, the
// counts. The device is read piece by piece, and only the lines that are used
// are held. A failure says what could not be read or did not parse, for the
// file fileName, and spectrum stays as it was.
TFileResult ReadTextExport(QIODevice& device, const QString& fileName, const TTextExportLayout& layout,
                           TSpectrumRecord& spectrum);

// Reads the file named by the system state's CurrentFileName into spectrum
// when its extension is one of the exports' (else leaves it and returns 0).
// A file that cannot be read or does not parse is reported as an error, and
// the result is TextExportNotRead with spectrum as it was.
int32_t ReadTextSpectrumFile(TProgramContext& context, TSpectrumRecord& spectrum);

} // namespace morvane
