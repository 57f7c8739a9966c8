// The main window's filter entries as Qt's file dialog takes them, and the
// dialog's answer back as the entry's index.
#include "filedialogfilters.h"
#include "maintexts.h"
#include "language.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(FileDialogFilters, EntriesBecomeQtNameFilters)
{
    const struct {
        const char* Entry;
        const char* Filter;
        const char* Extension;
    } cases[] = {
        {"Morvane73 Binär (*.MVB)|*.MVB|", "Morvane73 Binär (*.MVB) (*.MVB)", "MVB"},
        {"Morvane73 ASCII (*.MVA)|*.MVA", "Morvane73 ASCII (*.MVA) (*.MVA)", "MVA"},
        {"Morvane data as grafic  (*.MVC)|*.MVC|", "Morvane data as grafic  (*.MVC) (*.MVC)", "MVC"},
        {"All files (*.*)|*.*", "All files (*.*) (*)", ""},
        {"Some (*.A;*.B)|*.A;*.B|", "Some (*.A;*.B) (*.A;*.B)", ""},
    };
    for (const auto& c : cases) {
        const QString entry = QString::fromUtf8(c.Entry);
        EXPECT_EQ(QtNameFilter(entry), QString::fromUtf8(c.Filter)) << c.Entry;
        EXPECT_EQ(FilterExtension(entry), QString::fromUtf8(c.Extension)) << c.Entry;
    }
}

// Qt shows the name with its blanks simplified and hands back what it shows,
// or the whole filter.
TEST(FileDialogFilters, TheSelectedFilterIsFoundByTheNameShownOrTheWholeFilter)
{
    const QStringList entries = MainTexts(LanguageGerman).OpenFilters;
    const struct {
        const char* Selected;
        int32_t Index;
    } cases[] = {
        {"Morvane73 Binär (*.MVB)", 1},
        {"Morvane73 ASCII (*.MVA)", 2},
        {"Morvane-Daten als Grafik (*.MVC)", 3},
        {"Morvane-Daten als Text (*.MVC)", 4},
        {"Morvane-Daten als Text (*.MVC) (*.MVC)", 4},
        {"Alle Dateien (*.*)", 5},
        {"Alle Dateien (*.*) (*)", 5},
        {"", 0},
        {"Morvane73 Binary (*.MVB)", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterIndexOf(entries, QString::fromUtf8(c.Selected)), c.Index) << c.Selected;
    }
}

} // namespace
} // namespace morvane
