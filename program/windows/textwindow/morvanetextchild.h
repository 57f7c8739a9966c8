// The MDI child that shows a text file read-only: tagged text spectrum files
// and text exports opened as text. It loads the file while it is created and
// frees itself when it is closed.
#pragma once

#include "spectrumfiles/textlines.h"
#include "startup/programcontext.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class QFrame;
class QLabel;
class QStatusBar;

namespace morvane {

class TTextMemo;

class TMorvaneTextChild : public QWidget {
    Q_OBJECT

public:
    static constexpr int32_t TextWindowTag = -1;

    // Loads the file named by the system state's CurrentFileName; a file that
    // cannot be read is reported, and the window stays empty (Loaded() false).
    explicit TMorvaneTextChild(TProgramContext& context, QWidget* parent = nullptr);

    int32_t Tag() const { return TextWindowTag; }
    // The file's name without its directory, upper-cased.
    const QString& Title() const { return title; }
    bool Loaded() const { return loaded; }
    // The lines the window shows, as they are printed.
    const TTextLines& Lines() const;

signals:
    // The window has closed and frees itself.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildForm();
    void FormCreate();
    bool LoadFile(const QString& fileName);

    TProgramContext& context;
    QString title;
    bool loaded = false;

    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 3> statusPanels{};
    QFrame* Panel1 = nullptr;
    TTextMemo* Memo1 = nullptr;
};

} // namespace morvane
