/*
 * Drives the message dialog service through real Qt message boxes and checks both sides of it:
 * what the box shows and which result comes back. Each test calls ShowAndAct, which arms a
 * callback, lets the service open its box, copies the box's properties into a TBoxSeen and then
 * clicks or closes it. The callback has to end the box, since Show returns only with an answer.
 */
#include "services/qtmessagedialogservice.h"

#include "program/support/modaldialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace morvane {
namespace {

struct TBoxSeen {
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QString Text;
    Qt::TextFormat Format = Qt::AutoText;
    // Kept for comparing addresses; it owns nothing.
    QWidget* Parent = nullptr;
};

// Shows a box through the service, with parent as its parent, and, once it
// is up, notes what it shows and acts on it.
TModalResult ShowAndAct(TDialogType type, TDialogButtons buttons, const QString& text, TBoxSeen& seen,
                        const std::function<void(QMessageBox&)>& act, QWidget* parent = nullptr)
{
    // Armed before Show, because Show does not return until the box is answered. The captures by
    // reference hold since this frame outlives the box.
    test::WhenModal<QMessageBox>([&](QMessageBox& box) {
        // Copied before act runs, as act may end the box.
        seen = {box.icon(), box.standardButtons(), box.text(), box.textFormat(), box.parentWidget()};
        act(box);
    });
    TQtMessageDialogService service(parent);
    return service.Show(type, buttons, text);
}

void Press(QMessageBox& box, QMessageBox::StandardButton button)
{
    // QMessageBox::button gives null for a button the box lacks, so button must be one of those
    // asked for.
    box.button(button)->click();
}

struct TTypeCase {
    TDialogType Type;
    QMessageBox::Icon Icon;
};

const TTypeCase TypeCases[] = {
    {TDialogType::Warning, QMessageBox::Warning},
    {TDialogType::Error, QMessageBox::Critical},
    {TDialogType::Information, QMessageBox::Information},
    {TDialogType::Confirmation, QMessageBox::Question},
    {TDialogType::Plain, QMessageBox::NoIcon},
};

TEST(QtMessageDialogService, EachTypeHasItsIconAndOkAnswersOk)
{
    for (const TTypeCase& c : TypeCases) {
        // Fresh for each case, so nothing carries over. For Plain the expected icon equals the
        // default, and the Buttons check shows that a box was seen.
        TBoxSeen seen;
        const TModalResult result = ShowAndAct(c.Type, TDialogButtons::Ok, QStringLiteral("x"), seen,
                                               [](QMessageBox& box) { Press(box, QMessageBox::Ok); });
        EXPECT_EQ(seen.Icon, c.Icon);
        EXPECT_EQ(seen.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(result, TModalResult::Ok);
    }
}

TEST(QtMessageDialogService, ShowsLineBreaksPlainlyAndNeverAsRichText)
{
    TBoxSeen seen;
    ShowAndAct(TDialogType::Error, TDialogButtons::Ok, QStringLiteral("File <B>\r\nnot saved."), seen,
               [](QMessageBox& box) { Press(box, QMessageBox::Ok); });
    // The CR LF pair arrives as a single line feed, and <B> stays as literal characters.
    EXPECT_EQ(seen.Text, QStringLiteral("File <B>\nnot saved."));
    EXPECT_EQ(seen.Format, Qt::PlainText);
}

TEST(QtMessageDialogService, QuestionsAnswerYesNoAndClosingCountsAsNo)
{
    TBoxSeen seen;
    EXPECT_EQ(ShowAndAct(TDialogType::Confirmation, TDialogButtons::YesNo, QStringLiteral("?"), seen,
                         [](QMessageBox& box) { Press(box, QMessageBox::Yes); }),
              TModalResult::Yes);
    // Checked here because the next ShowAndAct overwrites seen.
    EXPECT_EQ(seen.Buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(ShowAndAct(TDialogType::Warning, TDialogButtons::YesNo, QStringLiteral("?"), seen,
                         [](QMessageBox& box) { Press(box, QMessageBox::No); }),
              TModalResult::No);
    EXPECT_EQ(ShowAndAct(TDialogType::Warning, TDialogButtons::YesNo, QStringLiteral("?"), seen,
                         [](QMessageBox& box) { box.close(); }),
              TModalResult::No);
}

TEST(QtMessageDialogService, OpensOverItsParentWindow)
{
    QWidget mainWindow;
    TBoxSeen seen;
    ShowAndAct(
        TDialogType::Information, TDialogButtons::Ok, QStringLiteral("x"), seen,
        [](QMessageBox& box) { Press(box, QMessageBox::Ok); }, &mainWindow);
    EXPECT_EQ(seen.Parent, &mainWindow);
}

} // namespace
} // namespace morvane
