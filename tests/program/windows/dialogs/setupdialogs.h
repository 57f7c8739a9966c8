// What the tests of the two measurement setup dialogs share: either dialog
// made on demand, and an operator's edits of its controls.
#pragma once

#include "dialogs/optionsetup.h"
#include "dialogs/optionsetup1.h"
#include "program/support/setupfields.h"
#include "program/windows/dialogfixture.h"

#include <QAbstractButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace morvane::test {

enum class TVariant { Narrow, Wide }; // the 73xx-0 and the 73xx-1 dialog

inline const char* VariantName(TVariant variant)
{
    return variant == TVariant::Narrow ? "73xx-0" : "73xx-1";
}

inline std::unique_ptr<TOptionSetup> MakeSetup(TVariant variant, TProgramContext& context, int32_t node = 0)
{
    if (variant == TVariant::Narrow) {
        return std::make_unique<TOptionSetup>(context, nullptr, node);
    }
    return std::make_unique<TOptionSetup1>(context, nullptr, node);
}

// Opened as a device window opens it: device mode, for that node.
inline std::unique_ptr<TOptionSetup> OpenForDevice(TVariant variant, TProgramContext& context, int32_t node)
{
    auto dialog = MakeSetup(variant, context, node);
    dialog->SetMode(TOptionSetup::DeviceMode);
    dialog->show();
    return dialog;
}

inline std::unique_ptr<TOptionSetup> OpenForDefaults(TVariant variant, TProgramContext& context)
{
    auto dialog = MakeSetup(variant, context);
    dialog->SetMode(TOptionSetup::DefaultsMode);
    dialog->show();
    return dialog;
}

inline void Click(const QWidget& dialog, const char* name)
{
    QTest::mouseClick(&Child<QAbstractButton>(dialog, name), Qt::LeftButton);
}

inline void Enter(const QWidget& dialog, const char* name, int value)
{
    QSpinBox& spin = Child<QSpinBox>(dialog, name);
    spin.selectAll();
    QTest::keyClicks(&spin, QString::number(value));
}

inline bool Checked(const QWidget& dialog, const char* name)
{
    return Child<QAbstractButton>(dialog, name).isChecked();
}

inline bool Enabled(const QWidget& dialog, const char* name)
{
    return Child<QWidget>(dialog, name).isEnabled();
}

} // namespace morvane::test
