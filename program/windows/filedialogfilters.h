// The file filters of the main window's texts ("name|pattern|") as Qt's file
// dialog takes them, and back.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace morvane {

// "name (pattern)", the pattern after the bar; "*.*" stands for every file,
// with or without an extension, as it does on Windows. The dialog shows the
// name alone (with its blanks simplified).
QString QtNameFilter(const QString& entry);

// Which of entries, from 1, the dialog's selected filter is: Qt hands back
// the name it shows or the whole filter; 0 for none of them.
int32_t FilterIndexOf(const QStringList& entries, const QString& selected);

// The extension of a pattern that names exactly one ("MVB" for "*.MVB");
// empty for any other pattern.
QString FilterExtension(const QString& entry);

} // namespace morvane
