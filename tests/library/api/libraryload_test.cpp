// What the library shows right after it is loaded, its texts and its timing.
#include "library/api/simulatedlibrary.h"

#include "wire/wireformat.h"

namespace morvane {
namespace {

using LibraryLoadTest = SimulatedLibraryTest;

// Plain TEST rather than the fixture, because the fixture's SetUp sets the read time-out to 15 ms
// and would hide the loaded value of 200.
TEST(LibraryDefaultsTest, TimingAsLoaded)
{
    EXPECT_EQ(MorvaneGetCanBusInitWS(), 2000);
    EXPECT_EQ(MorvaneGetCanBusReadTO(), 200);
}

// Neither this case nor the fixture calls init or connect, so every state checked here was set by
// loading alone.
TEST_F(LibraryLoadTest, ChannelIsOpenAfterLoad)
{
    EXPECT_EQ(MorvaneCANUSBHwAvailable(), 0);
    EXPECT_EQ(MorvaneCANUSBIsConnected(), 0);
    EXPECT_EQ(Text(MorvaneGetCANNetName()), u"MorvaneCANUSB");
    EXPECT_EQ(Text(MorvaneGetCANDriverName()), u"PCAN_USB.SYS");
    // Loading ends with the version query as the last CAN function, whereas MorvaneCANUSBConnect
    // leaves "init()" here, as CloseAndConnectAgain shows.
    EXPECT_EQ(Text(MorvaneGetCANFunction()), u"versioninfo()");
    EXPECT_EQ(MorvaneGetCANResult(), 0);
    EXPECT_EQ(MorvaneGetCANBusState(), 0);
    EXPECT_EQ(MorvaneGetCANBaudrate(), 0x001C);
    EXPECT_FALSE(Text(MorvaneCANUSBVersion()).empty());
    // Loading opens the channel but does not scan, so the count stays 0 until MorvaneNetScan has
    // run.
    EXPECT_EQ(MorvaneGetNumofDevices(), 0);
}

TEST_F(LibraryLoadTest, LibraryTexts)
{
    EXPECT_EQ(Text(MorvaneDLLFullName()), u"MORVANE API32 DLL.- 2.0.1.015.- 27.01.2016");
    EXPECT_EQ(Text(MorvaneDLLVersion()), u"2.0.1.015");
    // Copied at once, since the next text export writes into the same buffer.
    const std::u16string about = Text(MorvaneDLLAbout());
    EXPECT_FALSE(about.empty());
    EXPECT_LE(about.size(), 45U);
    EXPECT_EQ(about.find_first_of(u"\r\n"), std::u16string::npos);
}

// A returned text is valid only until the next text export that uses the shared buffer. Callers
// that need two texts at once must copy the first.
TEST_F(LibraryLoadTest, TextExportsShareOneBuffer)
{
    const char16_t* first = MorvaneDLLVersion();
    const char16_t* second = MorvaneGetCANDriverName();
    // Compares the addresses, not the characters, as both sides are plain pointers.
    EXPECT_EQ(first, second);
    // The pointer came from MorvaneDLLVersion but now reads the driver name, the text written
    // last.
    EXPECT_EQ(Text(first), u"PCAN_USB.SYS");
    EXPECT_EQ(MorvaneGetDeviceName(0), first);
}

// The version text outlives a call that fills the shared buffer. The copy in held is what the text
// is compared with after MorvaneDLLAbout has run.
TEST_F(LibraryLoadTest, VersionTextHasABufferOfItsOwn)
{
    const char16_t* version = MorvaneCANUSBVersion();
    const std::u16string held = Text(version);
    EXPECT_NE(MorvaneDLLAbout(), version);
    EXPECT_EQ(Text(version), held);
}

struct LanguageCase {
    uint8_t language;
    std::u16string unknownGroup;
    std::u16string unknownDevice;
};

// The braces turn the byte into an int; streamed as uint8_t it would come out as a character, for
// language 0 a NUL.
void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << "language" << int{c.language};
}

class LanguageTest : public SimulatedLibraryTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTest, NamesInTheChosenLanguage)
{
    const uint8_t language = GetParam().language;
    // The byte comes back as it was given, even one with no texts of its own: 7 returns 7, and the
    // names then are English.
    EXPECT_EQ(MorvaneDLLSelectLanguage(&language), language);
    EXPECT_EQ(Text(MorvaneGetGroupName(17)), GetParam().unknownGroup);
    // Types 0 to 5 have names, so 6 is the first unknown one.
    EXPECT_EQ(Text(MorvaneGetDeviceName(6)), GetParam().unknownDevice);
    // Names of known groups and types are not translated: "Serie" stays in the English and French
    // cases too.
    EXPECT_EQ(Text(MorvaneGetGroupName(wire::SeriesGroup)), u"MORVANE 73xx-Serie");
    EXPECT_EQ(Text(MorvaneGetDeviceName(4)), u"MORVANE 7321-1");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest,
                         testing::Values(LanguageCase{0, u"Unbekannte Gerätegruppe", u"Unbekanntes Gerät"},
                                         LanguageCase{1, u"Unknown device group", u"Unknown device"},
                                         LanguageCase{2, u"Groupe inconnu de appareil", u"Appareil inconnu"},
                                         LanguageCase{7, u"Unknown device group", u"Unknown device"}));

// German is chosen first because the texts are English after loading. Only a language kept through
// the null call gives the German name below.
TEST_F(LibraryLoadTest, NoLanguageByteChangesNothing)
{
    const uint8_t german = 0;
    MorvaneDLLSelectLanguage(&german);
    EXPECT_EQ(MorvaneDLLSelectLanguage(nullptr), -1);
    EXPECT_EQ(Text(MorvaneGetDeviceName(255)), u"Unbekanntes Gerät");
}

TEST_F(LibraryLoadTest, DeviceNamesByType)
{
    // The index is the device type: 0 to 2 are the models ending in -0, 3 to 5 the same models
    // ending in -1, so type 4 is the 7321-1.
    const std::u16string names[] = {u"MORVANE 7311-0", u"MORVANE 7321-0", u"MORVANE 7331-0",
                                    u"MORVANE 7311-1", u"MORVANE 7321-1", u"MORVANE 7331-1"};
    for (uint16_t type = 0; type < 6; ++type) {
        EXPECT_EQ(Text(MorvaneGetDeviceName(type)), names[type]);
    }
}

// One row serves both timing settings, which share their limits of 10 and 4000 ms. Only a negative
// request is refused, with -2; 0 and 5 are raised to 10, and 4001 and 5000 are lowered to 4000,
// all with result 0.
struct TimingCase {
    int32_t requested;
    int32_t result;
    int32_t stored; // -1: the value before the call stays
};

void PrintTo(const TimingCase& c, std::ostream* out)
{
    *out << "ms" << c.requested;
}

class TimingTest : public SimulatedLibraryTest, public testing::WithParamInterface<TimingCase> {};

TEST_P(TimingTest, InitWaitClampedOrRefused)
{
    // 1234 is neither a limit nor the loaded value, so a refused request is told apart from a
    // clamped one.
    ASSERT_EQ(MorvaneSetCanBusInitWS(1234), 0);
    EXPECT_EQ(MorvaneSetCanBusInitWS(GetParam().requested), GetParam().result);
    // For the request of -5 stored is -1, so 1234 is expected; for 4001 it is 4000.
    EXPECT_EQ(MorvaneGetCanBusInitWS(), GetParam().stored < 0 ? 1234 : GetParam().stored);
}

TEST_P(TimingTest, ReadTimeoutClampedOrRefused)
{
    ASSERT_EQ(MorvaneSetCanBusReadTO(1234), 0);
    EXPECT_EQ(MorvaneSetCanBusReadTO(GetParam().requested), GetParam().result);
    EXPECT_EQ(MorvaneGetCanBusReadTO(), GetParam().stored < 0 ? 1234 : GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Values, TimingTest,
                         testing::Values(TimingCase{-5, -2, -1}, TimingCase{0, 0, 10}, TimingCase{5, 0, 10},
                                         TimingCase{10, 0, 10}, TimingCase{4000, 0, 4000}, TimingCase{4001, 0, 4000},
                                         TimingCase{5000, 0, 4000}));

TEST_F(LibraryLoadTest, CloseAndConnectAgain)
{
    EXPECT_EQ(MorvaneCANUSBClose(), 0);
    EXPECT_EQ(MorvaneCANUSBIsConnected(), -1);
    // A closed channel reads "NO NET", while one whose initialisation failed reads "NET INVALID".
    EXPECT_EQ(Text(MorvaneGetCANNetName()), u"NO NET");
    EXPECT_EQ(Text(MorvaneGetCANFunction()), u"close()");
    EXPECT_EQ(MorvaneCANUSBConnect(), 0);
    EXPECT_EQ(MorvaneCANUSBIsConnected(), 0);
    EXPECT_EQ(Text(MorvaneGetCANNetName()), u"MorvaneCANUSB");
    EXPECT_EQ(Text(MorvaneGetCANFunction()), u"init()");
    // Connecting a channel that is already open succeeds as well.
    EXPECT_EQ(MorvaneCANUSBConnect(), 0);
}

// No close comes first: initialising an open channel is allowed and leaves it connected.
TEST_F(LibraryLoadTest, InitialiseAgain)
{
    EXPECT_EQ(MorvaneCANUSBInit(), 0);
    EXPECT_EQ(MorvaneCANUSBHwAvailable(), 0);
    EXPECT_EQ(MorvaneCANUSBIsConnected(), 0);
}

// MorvaneGetCANBusState returns the stored state, and MorvaneCheckCANBusState asks the adapter and
// stores the answer. The heavy bus therefore shows only from the check onwards.
TEST_F(LibraryLoadTest, BusStateAskedNowOrAsStored)
{
    bus->setBusStatus(CanStatusBusHeavy);
    EXPECT_EQ(MorvaneGetCANBusState(), 0);
    EXPECT_EQ(MorvaneCheckCANBusState(), static_cast<int32_t>(CanStatusBusHeavy));
    EXPECT_EQ(MorvaneGetCANBusState(), static_cast<int32_t>(CanStatusBusHeavy));
}

} // namespace
} // namespace morvane
