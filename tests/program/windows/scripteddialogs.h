// The file and print dialogs of the program's tests: the operator's answers
// scripted, every request recorded. A print dialog that is confirmed, and the
// printer set-up, point the program's printer at a PDF file; a test hears
// when a print dialog closes.
#pragma once

#include "services/filedialogprovider.h"
#include "services/printdialogprovider.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace morvane::test {

class TScriptedFileDialogs : public TFileDialogProvider {
public:
    struct TAsked {
        bool Save;
        TFileDialogRequest Request;
    };

    std::optional<TFileDialogChoice> Open(const TFileDialogRequest& request) override { return Answer(false, request); }
    std::optional<TFileDialogChoice> Save(const TFileDialogRequest& request) override { return Answer(true, request); }

    // The operator chooses fileName with the filter filterIndex next time.
    void Choose(const QString& fileName, int32_t filterIndex)
    {
        Answers.push_back(TFileDialogChoice{fileName, filterIndex});
    }
    void Cancel() { Answers.push_back(std::nullopt); }

    // Cancelled when the script has run out.
    std::deque<std::optional<TFileDialogChoice>> Answers;
    std::vector<TAsked> Asked;

private:
    std::optional<TFileDialogChoice> Answer(bool save, const TFileDialogRequest& request)
    {
        Asked.push_back({save, request});
        if (Answers.empty()) {
            return std::nullopt;
        }
        const auto answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

class TScriptedPrintDialogs : public TPrintDialogProvider {
public:
    bool Print(QPrinter& printer) override
    {
        ++PrintDialogsShown;
        if (ConfirmPrint) {
            Choose(printer);
        }
        Close();
        return ConfirmPrint;
    }

    void SetUpPrinter(QPrinter& printer) override
    {
        ++SetUpDialogsShown;
        Choose(printer);
        Close();
    }

    QString PdfFileName; // where the chosen printer prints
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    // A dialog may leave another resolution than the program's.
    int Resolution = 1200;
    bool ConfirmPrint = true;
    int PrintDialogsShown = 0;
    int SetUpDialogsShown = 0;
    std::function<void()> Closed;

private:
    void Close() const
    {
        if (Closed) {
            Closed();
        }
    }

    void Choose(QPrinter& printer) const
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfFileName);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(Orientation);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0)); // printer pixels count from the paper's corner
        printer.setResolution(Resolution);
    }
};

} // namespace morvane::test
