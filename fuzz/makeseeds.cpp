// Writes the fuzz targets' seed files into the folder it is given, one
// subfolder per target: a few small files of each kind, made by the
// program's own writers where it has them.
#include "spectrumfiles/binaryspectrumfile.h"
#include "spectrumfiles/fileconvert.h"

#include "platform/pcanbasic/linkreplies.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <linux/can/netlink.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>

#include <cstdio>
#include <utility>
#include <vector>

using namespace morvane;

namespace {

using TSeeds = std::vector<QByteArray>;

QByteArray LittleEndian(uint32_t value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

QByteArray BinaryFile(int channels, const QString& comment)
{
    TBinarySpectrumFile file;
    file.Header = {5, 16, 3, 1201, {2016, 1, 27, 9, 5, 3}, {}, 13, 1460, 3600};
    for (int i = 0; i < channels; ++i) {
        file.Counts.push_back(i % 5 == 0 ? -1 : i * 37);
    }
    file.Comment = comment;
    return EncodeBinarySpectrumFile(file);
}

TSeeds BinaryFiles()
{
    const QByteArray plain = BinaryFile(256, QStringLiteral("Cs-137 source"));
    return {plain, BinaryFile(512, QString()), BinaryFile(768, QStringLiteral("Müller €")),
            plain.left(SpectrumFileHeaderSize + 4 * 256), plain.left(20)};
}

// The old layout: the header with its dates year first in 16 bits each, the
// counts, no comment; behind a first byte that picks the comment's language.
QByteArray OldFile(char language, int channels)
{
    QByteArray bytes(1, language);
    bytes += LittleEndian(9, 1) + LittleEndian(16, 1) + LittleEndian(4, 1) + LittleEndian(4711, 2);
    for (const uint32_t field : {2009, 12, 31, 23, 59, 58, 2010, 2, 3, 4, 5, 6}) {
        bytes += LittleEndian(field, 2);
    }
    bytes += LittleEndian(10, 2) + LittleEndian(2990, 2) + LittleEndian(86400, 4) + LittleEndian(channels, 2);
    for (int i = 0; i < channels; ++i) {
        bytes += LittleEndian(static_cast<uint32_t>(10 * (i + 1)), 4);
    }
    return bytes;
}

TSeeds OldFiles()
{
    return {OldFile(0, 256), OldFile(1, 512), OldFile(2, 300).left(60)};
}

// The kernel's replies about a link, built as the tests of their reading
// build them.
TSeeds LinkReplies()
{
    using namespace can::test;
    const auto seed = [](const Bytes& bytes) {
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    };
    const Bytes errorPassive = joined({bitTiming(), stateOf(CAN_STATE_ERROR_PASSIVE)});
    // The message ends where the controller's data does, its last attribute
    // not padded.
    const Bytes unpaddedEnd = unpaddedAttributeOf(
        IFLA_LINKINFO,
        joined({attributeOf(IFLA_INFO_KIND, textOf("can")),
                unpaddedAttributeOf(IFLA_INFO_DATA,
                                    joined({bitTiming(), unpaddedAttributeOf(IFLA_CAN_RESTART_MS, {100, 0})}))}));
    return {seed(messageOf(RTM_NEWLINK, canLinkWith(errorPassive))),
            seed(messageOf(RTM_NEWLINK, linkInfoOf("can", stateOf(CAN_STATE_BUS_OFF), NLA_F_NESTED))),
            seed(messageOf(RTM_NEWLINK, unpaddedEnd)),
            seed(messageOf(RTM_NEWLINK, attributeOf(IFLA_LINKINFO, attributeOf(IFLA_INFO_KIND, textOf("vcan"))))),
            seed(messageOf(NLMSG_ERROR, canLinkWith(errorPassive)))};
}

QByteArray DataLines(int first, int count, const char* lineEnd)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i) {
        lines += QByteArray::number(first + i) + "\t" + QByteArray::number(1000 + 7 * i) + lineEnd;
    }
    return lines;
}

// A first byte that picks the layout (even ".MVC", odd ".ASC") and a second
// that sizes the pieces the text is read in, then the text.
TSeeds TextExports()
{
    QByteArray ascHead;
    for (int i = 0; i < 13; ++i) {
        ascHead += "Terminal line " + QByteArray::number(i) + "\r\n";
    }
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray marked = utf16.encode(QString::fromLatin1("Morvane\r\n\r\n" + DataLines(1, 8, "\r\n")));
    return {QByteArray("\x00\x07", 2) + "Morvane data\r\n\r\n" + DataLines(17, 20, "\r\n"),
            QByteArray("\x01\x03", 2) + ascHead + DataLines(1, 10, "\r\n") + "a\r\nb\r\nc\r\nd\r\n",
            QByteArray("\x02\x01", 2) + "h\rh\r" + DataLines(0, 5, "\r") + "  6 \t  42 ",
            QByteArray("\x04\x0f", 2) + marked};
}

// A settings file as a Windows editor saves it as Unicode.
QByteArray Utf16SettingsFile(QStringConverter::Encoding encoding, const QString& text)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// Section, key and value, each ended by a backslash and one more character,
// then the settings file.
TSeeds SettingsFiles()
{
    const QString unicode = QStringLiteral("[System]\r\nUserName=Jörg\r\n\r\n[CANDevices]\r\nCAN03=Zähler 😀\r\n");
    return {QByteArray("System\\;Organisation\\;M\xC3\xBCller\\;[System]\r\nOrganisation=Labor\r\nLanguage=1\r\n"),
            QByteArray("Control\\;Net\\; \"MorvaneNet\" \\;[System]\r\nOrganisation=M\xFCller\r\n\r\n[Control]\r\n"),
            QByteArray("CANDevices\\;CAN05\\;Kühlraum\\;\xEF\xBB\xBF; comment\n[candevices]\ncan05=5\ncanbc05=1"),
            QByteArray("Calibration\\;CalDev07\\;1024,<100,662>,<900,1460>\\;"),
            QByteArray("Common\\;Version\\;2.0.1.004\\;[System]\r\nUserName=J\xC3\xB6rg\r\n\r\n[CANDevices]\r\n"
                       "CAN03=Z\xC3\xA4hler\r\n\r\n[Notes]\r\nText=\xA7 5 \xB0"
                       "C\r\n"),
            QByteArray("System\\;UserName\\;Jürgen\\;") + Utf16SettingsFile(QStringConverter::Utf16LE, unicode),
            QByteArray("Common\\;Version\\;2.0.1.004\\;") + Utf16SettingsFile(QStringConverter::Utf16BE, unicode),
            QByteArray("Control\\;RefreshTime\\;20\\;[System]\r\r\nLanguage=1\r\r\n\r\r\n[Control]\r\r\n"
                       "RefreshTime=30\r\r\n")};
}

bool WriteSeeds(const QDir& folder, const char* target, const TSeeds& seeds)
{
    if (!folder.mkpath(QLatin1String(target))) {
        return false;
    }
    for (size_t i = 0; i < seeds.size(); ++i) {
        QFile file(folder.filePath(QStringLiteral("%1/seed%2").arg(QLatin1String(target)).arg(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(seeds[i]) != seeds[i].size()) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeseeds FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const std::pair<const char*, TSeeds> seeds[] = {{"binaryfile_fuzzer", BinaryFiles()},
                                                    {"oldfile_fuzzer", OldFiles()},
                                                    {"textexport_fuzzer", TextExports()},
                                                    {"linkreply_fuzzer", LinkReplies()},
                                                    {"profile_fuzzer", SettingsFiles()}};
    for (const auto& [target, files] : seeds) {
        if (!WriteSeeds(folder, target, files)) {
            std::fprintf(stderr, "makeseeds: cannot write the seeds of %s into %s\n", target, argv[1]);
            return 1;
        }
    }
    return 0;
}
