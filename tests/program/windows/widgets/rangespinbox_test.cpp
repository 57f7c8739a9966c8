#include "widgets/rangespinbox.h"

#include "program/windows/typing.h"

#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct TTypedCase {
    int Minimum;
    int Maximum;
    int Digits;
    const char* Typed;
    int Value;         // while the field still has the focus
    const char* Shown; // after the focus has left it
};

// Up to the field's digits anything numeric is taken as typed, leading zeros
// not counted; the value is in range at once, the text once the focus leaves.
// Keys that are no digits, and digits past the width, are refused.
const TTypedCase TypedCases[] = {
    {10, 4000, 4, "5000", 4000, "4000"},
    {10, 4000, 4, "", 10, "10"},
    {10, 20, 2, "", 10, "10"},
    {10, 4000, 4, "5", 10, "10"},
    {10, 4000, 4, "0250", 250, "250"},
    {10, 4000, 4, "12345", 1234, "1234"},
    {1, 60, 2, "99", 60, "60"},
    {1, 60, 2, "0", 1, "1"},
    {1, 600, 3, "x-7", 7, "7"},
    {0, 400, 3, "0450", 400, "400"},
    {0, 16777216, 8, "020000000", 16777216, "16777216"},
    {0, 16777216, 8, "0123456789", 12345678, "12345678"},
    {0, 400, 3, "000", 0, "0"},
};

TEST(RangeSpinBox, TakesATypedValueAndBringsItIntoRangeWhenTheFocusLeaves)
{
    for (const TTypedCase& c : TypedCases) {
        QWidget window;
        auto* field = new TRangeSpinBox(c.Minimum, c.Maximum, c.Digits);
        auto* other = new QLineEdit;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        field->setValue(c.Maximum / 2);
        ASSERT_TRUE(test::ShowActive(window));
        test::TypeInto(*field, QString::fromLatin1(c.Typed));
        EXPECT_EQ(field->value(), c.Value) << c.Typed;
        other->setFocus();
        EXPECT_EQ(field->text(), QString::fromLatin1(c.Shown)) << c.Typed;
        EXPECT_EQ(field->value(), c.Value) << c.Typed;
    }
}

// Whatever digits the system's locale writes, the field shows the plain ones
// it takes, so that leaving it keeps its value.
TEST(RangeSpinBox, ShowsPlainDigitsInEveryLocaleAndKeepsItsValueWhenLeft)
{
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Bangla, QLocale::Bangladesh)};
    for (const QLocale& locale : locales) {
        QWidget window;
        auto* field = new TRangeSpinBox(0, 16777216, 8);
        auto* other = new QLineEdit;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        field->setLocale(locale);
        field->setValue(12345678);
        ASSERT_TRUE(test::ShowActive(window));
        EXPECT_EQ(field->text(), QStringLiteral("12345678")) << locale.name().toStdString();
        field->setFocus();
        other->setFocus();
        EXPECT_EQ(field->value(), 12345678) << locale.name().toStdString();
        test::TypeInto(*field, QStringLiteral("4321"));
        other->setFocus();
        EXPECT_EQ(field->value(), 4321) << locale.name().toStdString();
        EXPECT_EQ(field->text(), QStringLiteral("4321")) << locale.name().toStdString();
    }
}

TEST(RangeSpinBox, ReportsEachTypedChangeAsItsValueChanges)
{
    TRangeSpinBox field(10, 4000, 4);
    field.setValue(200);
    ASSERT_TRUE(test::ShowActive(field));
    QSignalSpy changes(&field, &QSpinBox::valueChanged);
    test::TypeInto(field, QStringLiteral("5000"));
    const QList<int> expected = {10, 50, 500, 4000}; // the emptied field reads 10, then "5" does too
    QList<int> seen;
    for (const QList<QVariant>& change : changes) {
        seen.append(change.at(0).toInt());
    }
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace morvane
