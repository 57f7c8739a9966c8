// The program's name and version, with the way to the library details and
// the licence agreement.
#pragma once

#include "startup/programcontext.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace morvane {

struct TAboutBoxTexts {
    QString Form;
    QString Details;
    QString Licence;
};

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    TAboutBox(TProgramContext& context, QWidget* parent);

private:
    void BuildForm();
    QWidget* BuildPanel();
    void FormCreate();
    void SetLanguageGerman();
    void SetLanguageEnglish();
    void SetLanguageFrench();
    void SetTexts(const TAboutBoxTexts& texts);
    void BtnDetailsClick();
    void BtnLicenseClick();

    TProgramContext& context;
    QLabel* ProgramIcon;
    QLabel* Heading;
    QLabel* ProductName;
    QLabel* Version;
    QPlainTextEdit* Memo1;
    QPushButton* BtnDetails;
    QPushButton* BtnLicense;
    QPushButton* OKButton;
};

} // namespace morvane
