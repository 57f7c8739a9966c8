// The device information dialog: everything a device window knows of its
// instrument (description, state, setup) as read-only lines of text, in the
// language in force when it is created. It shows the window's own records as
// they are when it is shown, and asks the library for nothing but the names of
// the group and the device type.
//
// The device window creates it with references to its three records,
// exec()s it and frees it.
#pragma once

#include "dialogs/deviceinfotext.h"
#include "morvane_records.h"
#include "startup/programcontext.h"

#include <QDialog>

class QFrame;
class QTextEdit;

namespace morvane {

class TDeviceInfo : public QDialog {
    Q_OBJECT

public:
    TDeviceInfo(TProgramContext& context, QWidget* parent, const TDeviceDescription& description,
                const TDeviceState& state, const TDeviceSetup& setup);

    void setVisible(bool visible) override;

private:
    void BuildForm();
    void FillInfo();
    void ShowLines(const QStringList& lines);
    void FitToText();

    const TDeviceInfoTexts& texts;
    TDeviceInfoRecords records;
    QFrame* Panel1 = nullptr;
    QTextEdit* InfoText = nullptr;
};

} // namespace morvane
