// A program context with scripted dialogs in English, a temporary folder and
// a stand-in for the device window, for the spectrum file tests.
#pragma once

#include "document/spectrumwindow.h"
#include "program/support/scripteddialogservice.h"
#include "settings/language.h"
#include "startup/programcontext.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace morvane::test {

// A stand-in for the device window: it owns its data and keeps the text in
// its comment edit until StoreComment takes it into the data, as the device
// window does before it saves.
class TTestSpectrumWindow {
public:
    void StoreComment()
    {
        if (CommentEdited) {
            Data.Comment = EditComment;
            CommentEdited = false;
        }
    }

    void EditTheComment(const QString& text)
    {
        EditComment = text;
        CommentEdited = true;
    }

    TSpectrumWindowData Data;

private:
    QString EditComment;
    bool CommentEdited = false;
};

// An instrument window on node 5 with a 12-bit resolution and channels counts
// that differ from channel to channel, some negative.
inline void FillWindow(TSpectrumWindowData& window, int channels)
{
    window.Tag = 5;
    window.DeviceDescription = {16, 3, 1201};
    window.DeviceState = {1, 1, 0, 0, 2016, 1, 27, 9, 5, 3, 3600};
    window.DeviceSetup = {12, 2, 32, 0, 0, 0};
    window.SpectrumRecord.ChannelCount = static_cast<uint16_t>(channels);
    for (int i = 0; i < channels; ++i) {
        const uint32_t spread = static_cast<uint32_t>(i) * 2654435761U; // every bit pattern, signs mixed
        window.SpectrumRecord.Counts[i] = (i % 7 == 3) ? -1 : static_cast<int32_t>(spread);
    }
    window.CalibrationRecord.EnergyFirst = 12.5F;
    window.CalibrationRecord.EnergyLast = 1460.4F;
    window.Comment = QStringLiteral("Cs-137 source");
}

class SpectrumFileFixture : public ::testing::Test {
protected:
    SpectrumFileFixture() : context(dialogs) { context.Texts.SelectMessageTexts(LanguageEnglish); }

    QString Path(const QString& name) const { return folder.filePath(name); }

    QByteArray FileBytes(const QString& name) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    void PutFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    bool Exists(const QString& name) const { return QFile::exists(Path(name)); }

    // The files the folder holds, by name.
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    const TShownDialog& LastDialog() const { return dialogs.Shown.back(); }

    QTemporaryDir folder;
    TScriptedDialogService dialogs;
    TProgramContext context;
};

// Little-endian fields at fixed offsets, for building and checking files by
// their documented layout, independent of the code under test.
inline void PutLittleEndian(QByteArray& bytes, int offset, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

inline uint32_t GetLittleEndian(const QByteArray& bytes, int offset, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    }
    return value;
}

} // namespace morvane::test
