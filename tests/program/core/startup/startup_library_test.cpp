// Start-up against the real library. The library brings the adapter up when
// it is loaded, so each group runs in its own process with MORVANE_CAN set by
// the test's environment: StartupOnSimulatedBus with "sim",
// StartupWithoutAdapter with an interface that does not exist.
#include "MorvaneAPI32.h"
#include "program/support/startupfixture.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

class StartupOnSimulatedBus : public test::StartupFixture {};
class StartupWithoutAdapter : public test::StartupFixture {};

TEST_F(StartupOnSimulatedBus, ReportsTheAdapterPresentAndConnected)
{
    const TProgramContext& c = Start();
    EXPECT_TRUE(c.System.CanHardwareAvailable);
    EXPECT_TRUE(c.System.CanConnected);
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST_F(StartupOnSimulatedBus, HandsTheBusTimesToTheLibrary)
{
    PutIni("[Control]\r\nCanBusInitWS=0\r\nCanBusReadTO=5000\r\n");
    const TProgramContext& c = Start();
    EXPECT_EQ(MorvaneGetCanBusInitWS(), 10);
    EXPECT_EQ(MorvaneGetCanBusReadTO(), 4000);
    EXPECT_EQ(c.Settings.CanBusReadTO, 5000);
}

TEST_F(StartupOnSimulatedBus, HandsTheLanguageToTheLibrary)
{
    const uint16_t unknownGroup = 17;
    PutIni("[System]\r\nLanguage=2\r\n");
    Start();
    EXPECT_EQ(std::u16string(MorvaneGetGroupName(unknownGroup)), u"Groupe inconnu de appareil");
    PutIni("[System]\r\nLanguage=0\r\n");
    Start();
    EXPECT_EQ(std::u16string(MorvaneGetGroupName(unknownGroup)), u"Unbekannte Gerätegruppe");
}

TEST_F(StartupWithoutAdapter, ReportsTheAdapterMissingAndShowsNothing)
{
    const TProgramContext& c = Start();
    EXPECT_FALSE(c.System.CanHardwareAvailable);
    EXPECT_FALSE(c.System.CanConnected);
    EXPECT_EQ(std::u16string(MorvaneCANUSBVersion()), u"PCAN Hardware not located");
    EXPECT_EQ(MorvaneGetCanBusInitWS(), 2000);
    EXPECT_TRUE(dialogs.Shown.empty());
}

} // namespace
} // namespace morvane
