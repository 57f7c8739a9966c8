// What a printed PDF holds, read with the poppler tools (pdftotext,
// pdftoppm) as a reader of the print-out would see it.
#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace morvane::test {

inline QByteArray RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return {};
    }
    return process.readAllStandardOutput();
}

// The text of each page, in reading order.
inline QStringList PdfPages(const QString& pdf)
{
    QStringList pages =
        QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty()) {
        pages.removeLast(); // after the last page's form feed
    }
    return pages;
}

// A word on a page, its left edge and top in points from the page's top-left corner.
struct TPdfWord {
    int Page;
    double Left;
    double Top;
    QString Text;
};

inline std::vector<TPdfWord> PdfWords(const QString& pdf)
{
    static const QRegularExpression pageStart(QStringLiteral("<page "));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    const QString xml =
        QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    std::vector<TPdfWord> words;
    int page = 0;
    for (const QString& line : xml.split(QLatin1Char('\n'))) {
        if (line.contains(pageStart)) {
            ++page;
        }
        const QRegularExpressionMatch found = word.match(line);
        if (found.hasMatch()) {
            words.push_back({page, found.captured(1).toDouble(), found.captured(2).toDouble(), found.captured(3)});
        }
    }
    return words;
}

// The first word that reads text, or nullptr.
inline const TPdfWord* FindWord(const std::vector<TPdfWord>& words, const QString& text)
{
    for (const TPdfWord& word : words) {
        if (word.Text == text) {
            return &word;
        }
    }
    return nullptr;
}

// The first page rendered at dotsPerInch into png (written beside the PDF).
inline QImage RenderFirstPage(const QString& pdf, const QString& png, int dotsPerInch)
{
    QString stem = png;
    stem.chop(4); // ".png", which pdftoppm adds
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                         QString::number(dotsPerInch), pdf, stem});
    return QImage(png);
}

} // namespace morvane::test
