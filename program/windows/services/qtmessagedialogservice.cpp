/*
 * Translates the program's own dialog types, button sets and results to and from QMessageBox
 * through three constant tables. Show looks up the icon and buttons, runs the box modally and
 * looks its answer up again, so it returns only once the operator has answered.
 */
#include "services/qtmessagedialogservice.h"

#include <QApplication>
#include <QMessageBox>

#include <map>

namespace morvane {

namespace {

const std::map<TDialogType, QMessageBox::Icon> Icons = {
    {TDialogType::Warning, QMessageBox::Warning},
    {TDialogType::Error, QMessageBox::Critical},
    {TDialogType::Information, QMessageBox::Information},
    {TDialogType::Confirmation, QMessageBox::Question},
    {TDialogType::Plain, QMessageBox::NoIcon},
};

const std::map<TDialogButtons, QMessageBox::StandardButtons> Buttons = {
    {TDialogButtons::Ok, QMessageBox::Ok},
    {TDialogButtons::YesNo, QMessageBox::Yes | QMessageBox::No},
};

const std::map<int, TModalResult> Results = {
    {QMessageBox::Ok, TModalResult::Ok},
    {QMessageBox::Yes, TModalResult::Yes},
    {QMessageBox::No, TModalResult::No},
};

QString ForDisplay(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

TQtMessageDialogService::TQtMessageDialogService(QWidget* parent) : parent(parent)
{
}

TModalResult TQtMessageDialogService::Show(TDialogType type, TDialogButtons buttons, const QString& text)
{
    // at() throws std::out_of_range for a value without a row, so a new dialog type or button set
    // needs one in the tables above.
    QMessageBox box(Icons.at(type), QString(), ForDisplay(text), Buttons.at(buttons), parent);
    box.setTextFormat(Qt::PlainText);
    const auto result = Results.find(box.exec());
    // An answer without a row in Results counts as Cancel.
    return result != Results.end() ? result->second : TModalResult::Cancel;
}

void TQtMessageDialogService::Beep()
{
    QApplication::beep();
}

} // namespace morvane
