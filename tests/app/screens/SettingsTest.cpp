/*
 * Checks that the settings popup offers only what has a service behind it, that its buttons reach
 * those services, and that leaving it gives the taps back to home. Services are taken away by
 * destroying their scene objects, or replaced by one fake that logs the calls.
 */
#include "app/screens/HomeScreenTest.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/ServiceEvents.h"
#include "platform/Addresses.h"
#include "platform/Platform.h"
#include "ui/ports/ConsentPort.h"
#include "ui/ports/HelpDeskPort.h"

namespace quorvel {
namespace {

using SettingsTest = HomeScreenTest;
using testing::ElementsAre;

// One object plays several services, so Calls also proves the order between them.
struct FakeServices : Lifetime, AddressOpener, ConsentPort, HelpDeskPort {
    void OpenWebAddress(const std::string& address) override { Calls.push_back(address); }
    ConsentFlowType FlowType() const override { return ConsentFlowType::Detailed; }
    void ShowConsentFlow(Action) override { Calls.emplace_back("consent"); }
    void Show() override { Calls.emplace_back("help"); }

    std::vector<std::string> Calls;
};

TEST_F(SettingsTest, OffersNothingWhoseServiceIsAbsent)
{
    // As on a build without a help desk or a store.
    Scene::Root().Find("HelpDeskManager")->Destroy();
    Scene::Root().Find("IAPManager")->Destroy();
    device.Step();
    player.Tap("Settings");
    // Waiting for the version line makes sure the popup is up; otherwise the checks for missing
    // texts would pass on an empty screen.
    player.Expect("Version: 0.");
    for (const char* text : {"Privacy Choices", "Restore Purchases", "Contact Us"})
        EXPECT_FALSE(Sight().Shows(text)) << text;
}

TEST_F(SettingsTest, EachButtonReachesItsService)
{
    // The store answers with a popup of its own, which would cover the next button.
    Scene::Root().Find("IAPManager")->Destroy();
    device.Step();
    const auto services = std::make_shared<FakeServices>();
    Platform().addressOpener = services;
    Bind<ConsentPort>(*services);
    Bind<HelpDeskPort>(*services);
    ServiceE().RequestRestorePurchase.Add(owner, [&] { services->Calls.emplace_back("restore"); });

    // Six taps give five calls, because "Settings" only opens the popup.
    for (const char* target :
         {"Settings", "Terms of Service", "Privacy Policy", "Privacy Choices", "Restore Purchases", "Contact Us"})
        player.Tap(target);
    const Addresses addresses = Addresses::Load();
    EXPECT_THAT(services->Calls, ElementsAre(addresses.Terms, addresses.Privacy, "consent", "restore", "help"));
}

TEST_F(SettingsTest, ARecordedPurchaseIsRestoredWithoutTheStore)
{
    Preferences::SetInt("RemoveAdsByPurchased", 1);
    // Fails the test if the store is asked at all: the saved purchase has to be enough to reach
    // the message with "OK".
    ServiceE().RequestRestorePurchase.Add(owner, [] { ADD_FAILURE(); });
    for (const char* target : {"Settings", "Restore Purchases", "OK"})
        player.Tap(target);
}

TEST_F(SettingsTest, ClosingItOnTheWayHomeStillFreesTheTaps)
{
    player.Tap("Settings");
    player.Tap("Home");
    // The back key comes while the popup is already on its way home; afterwards "Play" must still
    // respond and enter level 1.
    player.Press(Key::Escape);
    player.Tap("Play");
    EXPECT_EQ(EnteredLevel(), 1);
}

} // namespace
} // namespace quorvel
