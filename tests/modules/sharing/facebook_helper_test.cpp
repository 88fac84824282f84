/*
 * Builds a FacebookHelper inside a started app and compares the titles, paragraphs and addresses
 * it gives with expected ones. The helper method chooses the source: an empty assets folder leads
 * to the built-in defaults, while the fixture's own folder supplies the packaged texts. The device
 * language and files put into the empty folder have to be in place before that call, because it
 * starts the app.
 */
#include "modules/sharing/facebook_helper.h"

#include <gtest/gtest.h>

#include "modules/sharing/share_language_manager.h"
#include "platform/runtime/scene_object.h"
#include "sharing_fixture.h"

namespace {

class FacebookHelperTest : public SharingApp {
 protected:
  // The assets folder is switched before the app starts, and the language manager is created
  // before the helper that takes its texts from it. The runtime's scene object holds the
  // component, so the reference is good only while the app runs.
  FacebookHelper& helper(bool withTexts) {
    if (!withTexts) assets = emptyAssets.path();
    startApp();
    app->runtime().createObject("ShareLanguageManager").addComponent<ShareModule::ShareLanguageManager>();
    return app->runtime().createObject("FacebookHelper").addComponent<FacebookHelper>();
  }
  // A member rather than a local, so the folder outlives the helper call and a test can write
  // files into it beforehand.
  TempFolder emptyAssets;
};

TEST_F(FacebookHelperTest, AnEmptyTableGivesTheDefaultParagraphsWithTheNamesFilledIn) {
  DeviceLanguage device("en_US.UTF-8");
  FacebookHelper& facebook = helper(false);
  EXPECT_EQ(facebook.GetInviteDescription("Player7"),
            "Install the free app and play against me in multiplayer mode.\n"
            "You will find me in the app under the username Player7.\n"
            "Can\u2019t wait to see you there!");
  EXPECT_EQ(facebook.GetShareTitle(), "I\u2019ve just discovered Backgammon by Zelvo Games!");
  EXPECT_EQ(facebook.GetInviteTitle(), "Hello, I\u2019ve just discovered Backgammon!");
  EXPECT_EQ(facebook.GetShareDescription("Player7"),
            "Play against me in multiplayer mode if you dare!\nYou will find me in the app under the username Player7");
  EXPECT_EQ(facebook.GetInviteCaption(), "PS: You\u2019ll find other great games at https://www.zelvogames.example");
  EXPECT_EQ(facebook.GetStoreURL(), facebook.addresses().androidStorePage);
}

TEST_F(FacebookHelperTest, ThePackagedTextsOfTheDeviceLanguageAreUsedAndReplacementsKeepTheirCase) {
  DeviceLanguage device("de_DE.UTF-8");
  FacebookHelper& facebook = helper(true);
  EXPECT_EQ(facebook.GetInviteTitle(), "Hallo, ich habe gerade Backgammon entdeckt!");
  // Only the token as written is replaced: a user name holding a token stays as it is.
  EXPECT_EQ(facebook.GetShareDescription("@GAMETITLE"),
            "Spiel im Mehrspielermodus gegen mich, wenn du dich traust!\n"
            "Du findest mich in der App unter dem Namen @GAMETITLE");
}

TEST_F(FacebookHelperTest, TheAddressesComeFromTheConfigurationAndOnlyHttpsIsTaken) {
  // Each entry is judged on its own: the https address is taken, while the javascript link and the
  // number given for iosAppId leave their defaults standing.
  emptyAssets.write("Sharing/ShareAddresses.json",
                    R"j({"makerSite": "https://maker.example", "appLink": "javascript:alert(1)", "iosAppId": 12})j");
  FacebookHelper& facebook = helper(false);
  EXPECT_EQ(facebook.addresses().makerSite, "https://maker.example");
  EXPECT_EQ(facebook.addresses().appLink, ShareModule::ShareAddresses{}.appLink);
  EXPECT_EQ(facebook.addresses().iosAppId, ShareModule::ShareAddresses{}.iosAppId);
}

}  // namespace
