// The program with its File commands at hand: data files that the tests make
// in a folder of their own (the settings' measurement folder), opened, saved
// and printed through the scripted dialogs; the calibration panel beside them.
#pragma once

#include "program/windows/calibrationfixture.h"
#include "settings/language.h"
#include "spectrumfiles/binaryspectrumfile.h"
#include "textwindow/morvanetextchild.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

#include <vector>

namespace morvane::test {

class FileFixture : public CalibrationFixture {
protected:
    TMorvaneMain& StartIn(uint8_t language = LanguageEnglish)
    {
        PutIni(QStringLiteral("[System]\r\nLanguage=%1\r\nMeasureDataPath=%2\r\n")
                   .arg(language)
                   .arg(data.path())
                   .toUtf8());
        return Start();
    }

    QString DataPath(const QString& name) const { return data.filePath(name); }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = DataPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The operator opens path with the open dialog's filter, and a spectrum
    // window that opens has painted once before the operator goes on.
    void OpenFile(const QString& path, int32_t filter)
    {
        fileDialogs.Choose(path, filter);
        Item("FileItemOpen")->trigger();
        if (const auto* window = ActiveWindow<TCanDvcChild>()) {
            EXPECT_TRUE(QTest::qWaitFor([window] { return !Part<QLineEdit>(*window, "EditComment")->isReadOnly(); }));
        }
    }

    void OpenFileMenu() const { emit Find<QMenu>("MenuFile")->aboutToShow(); }

    QMdiSubWindow* Active() const { return Frame()->currentSubWindow(); }

    template <typename T>
    T* ActiveWindow() const
    {
        return Active() != nullptr ? qobject_cast<T*>(Active()->widget()) : nullptr;
    }

    int OpenWindowCount() const
    {
        int open = 0;
        for (const QMdiSubWindow* child : Frame()->subWindowList()) {
            open += child->isHidden() ? 0 : 1;
        }
        return open;
    }

    // The lines a text window shows and prints.
    static QStringList ShownLines(const TMorvaneTextChild& window)
    {
        QStringList lines;
        for (qsizetype i = 0; i < window.Lines().Count(); ++i) {
            lines << window.Lines().Line(i).toString();
        }
        return lines;
    }

    // The window of an instrument, its spectrum taken after seconds of measuring.
    TCanDvcChild& MeasuredWindow(int32_t node, int seconds)
    {
        mainWindow->ScanNet();
        EXPECT_EQ(MorvaneDeviceStart(node), 0);
        AdvanceSeconds(seconds);
        TCanDvcChild& window = OpenWindow(node == WideNode ? 1 : node == NarrowNode ? 2 : 3, node);
        Button(window, "ToolBRecall")->click();
        return window;
    }

    // A binary spectrum file whose channel c (from 1) counts c % 97 + 3.
    static QByteArray BinaryFile(int channels, int16_t energyMin = 100, int16_t energyMax = 1100,
                                 const QString& comment = QStringLiteral("Probe 7"))
    {
        TBinarySpectrumFile file;
        file.Header.Address = 3;
        file.Header.Group = 16;
        file.Header.DeviceType = 5;
        file.Header.SerialNumber = 4711;
        file.Header.Start = {2016, 1, 27, 9, 5, 3};
        file.Header.EnergyMin = energyMin;
        file.Header.EnergyMax = energyMax;
        file.Header.RecordingTime = 600;
        for (int c = 1; c <= channels; ++c) {
            file.Counts.push_back(c % 97 + 3);
        }
        file.Comment = comment;
        return EncodeBinarySpectrumFile(file);
    }

    // A ".MVC" export: two head lines, then channels from first with their counts.
    static QByteArray TextExport(int first, const std::vector<int>& counts)
    {
        QByteArray text = "Morvane export\r\nCHANNEL\tCOUNTS\r\n";
        for (size_t i = 0; i < counts.size(); ++i) {
            text += QByteArray::number(first + static_cast<int>(i)) + '\t' + QByteArray::number(counts[i]) + "\r\n";
        }
        return text;
    }

    QTemporaryDir data;
};

} // namespace morvane::test
