// The main window's filter entries as Qt's file dialog takes them, and the
// dialog's answer back as the entry's index.
#include "mainwindow/filedialogfilters.h"
#include "mainwindow/texts.h"
#include "program/support/qtprinters.h"
#include "settings/language.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// One row follows an entry through all the helpers. The caption keeps its own bracketed pattern,
// and the patterns that really filter follow in a second pair of brackets, separated by blanks
// instead of semicolons. The pattern *.* turns into *, since as a plain glob it would demand a dot
// in the name.
TEST(FileDialogFilters, EntriesBecomeQtNameFilters)
{
    const struct {
        const char* Entry;
        const char* Caption;
        QStringList Patterns;
        const char* Filter;
        const char* Extension;
    } cases[] = {
        {"Morvane73 Binär (*.MVB)|*.MVB|",
         "Morvane73 Binär (*.MVB)",
         {"*.MVB"},
         "Morvane73 Binär (*.MVB) (*.MVB)",
         "MVB"},
        {"Morvane73 ASCII (*.MVA)|*.MVA",
         "Morvane73 ASCII (*.MVA)",
         {"*.MVA"},
         "Morvane73 ASCII (*.MVA) (*.MVA)",
         "MVA"},
        {"Morvane data as grafic  (*.MVC)|*.MVC|",
         "Morvane data as grafic  (*.MVC)",
         {"*.MVC"},
         "Morvane data as grafic  (*.MVC) (*.MVC)",
         "MVC"},
        {"Morvane data as grafic  (*.MVC)|*.MVC;*.ASC|",
         "Morvane data as grafic  (*.MVC)",
         {"*.MVC", "*.ASC"},
         "Morvane data as grafic  (*.MVC) (*.MVC *.ASC)",
         ""},
        {"All files (*.*)|*.*", "All files (*.*)", {"*"}, "All files (*.*) (*)", ""},
    };
    for (const auto& c : cases) {
        const QString entry = QString::fromUtf8(c.Entry);
        EXPECT_EQ(FilterCaption(entry), QString::fromUtf8(c.Caption)) << c.Entry;
        EXPECT_EQ(FilterPatterns(entry), c.Patterns) << c.Entry;
        EXPECT_EQ(QtNameFilter(entry), QString::fromUtf8(c.Filter)) << c.Entry;
        // This form keeps the caption but lets every name through, whatever patterns the entry
        // has.
        EXPECT_EQ(QtNameFilterOfAll(entry), QString::fromUtf8(c.Caption) + QStringLiteral(" (*)")) << c.Entry;
        // An extension is taken from a single pattern, as *.MVB gives MVB; with *.MVC;*.ASC there
        // is no single one to take.
        EXPECT_EQ(FilterExtension(entry), QString::fromUtf8(c.Extension)) << c.Entry;
    }
}

// The caption stays as it is, and an entry closed by a bar stays closed.
TEST(FileDialogFilters, AnEntryTakesOtherPatterns)
{
    const QStringList exports{QStringLiteral("*.MVC"), QStringLiteral("*.ASC")};
    // The caption still reads (*.MVC) although *.ASC is now accepted too, so a caption can't be
    // used to learn an entry's patterns.
    EXPECT_EQ(WithFilterPatterns(QStringLiteral("Morvane-Daten als Grafik  (*.MVC)|*.MVC|"), exports),
              QStringLiteral("Morvane-Daten als Grafik  (*.MVC)|*.MVC;*.ASC|"));
    EXPECT_EQ(WithFilterPatterns(QStringLiteral("Morvane73 ASCII (*.MVA)|*.MVA"), exports),
              QStringLiteral("Morvane73 ASCII (*.MVA)|*.MVC;*.ASC"));
}

// Qt hands back the caption it shows or the whole filter, its blanks
// simplified or not, as its version has it.
TEST(FileDialogFilters, TheSelectedFilterIsFoundByWhatQtHandsBack)
{
    // The German entries are searched, which is why the English caption in the last row is not
    // found.
    const QStringList entries = MainTexts(LanguageGerman).OpenFilters;
    const struct {
        const char* Selected;
        // Counted from 1 in the order of the entries, with 0 for no match. Entries 3 and 4 are
        // told apart by caption, and a caption with its double blank reduced to one must still
        // find its entry.
        int32_t Index;
    } cases[] = {
        {"Morvane73 Binär (*.MVB)", 1},
        {"Morvane73 ASCII (*.MVA) (*.MVA)", 2},
        {"Morvane-Daten als Grafik  (*.MVC)", 3},
        {"Morvane-Daten als Grafik (*.MVC)", 3},
        {"Morvane-Daten als Text (*.MVC) (*.MVC)", 4},
        {"Morvane-Daten als Text  (*.MVC) (*)", 4},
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
