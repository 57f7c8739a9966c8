// The file filters of the main window's texts ("name|pattern|", several
// patterns separated by ";" as on Windows) as Qt's file dialog takes them,
// and back.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace morvane {

// The name before the bar, as the operator reads it in the dialog.
QString FilterCaption(const QString& entry);

// The patterns after the bar; "*.*" stands for every file, with or without
// an extension, as it does on Windows, and becomes "*".
QStringList FilterPatterns(const QString& entry);

// The entry with other patterns after its bar.
QString WithFilterPatterns(const QString& entry, const QStringList& patterns);

// "name (patterns)", the patterns separated by blanks. The dialog shows the
// name alone (with its blanks simplified).
QString QtNameFilter(const QString& entry);

// "name (*)": the same name for a dialog that lists every file, leaving it
// to a filter of its own which of them it shows.
QString QtNameFilterOfAll(const QString& entry);

// Which of entries, from 1, the dialog's selected filter is: Qt hands back
// the caption it shows or the whole name filter it was given, its blanks
// simplified or not; 0 for none of them.
int32_t FilterIndexOf(const QStringList& entries, const QString& selected);

// The extension of a pattern that names exactly one ("MVB" for "*.MVB");
// empty for any other pattern.
QString FilterExtension(const QString& entry);

} // namespace morvane
