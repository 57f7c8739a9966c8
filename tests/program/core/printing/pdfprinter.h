// A printer that prints into a PDF file, as the print tests use it, and a
// look at what it wrote.
#pragma once

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QString>

namespace morvane::test {

constexpr int PdfResolution = 600;

inline void SetUpPdfPrinter(QPrinter& printer, const QString& fileName,
                            QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setResolution(PdfResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation);
}

inline QByteArray ReadPdf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Page objects of the document ("/Type /Page", not the "/Type /Pages" tree).
inline qsizetype PdfPageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return QString::fromLatin1(pdf).count(page);
}

} // namespace morvane::test
