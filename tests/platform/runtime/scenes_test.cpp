/*
 * Drives a Runtime frame by frame through a RuntimeDriver and checks when scenes appear, vanish
 * and replace each other. The fixture registers three builders, each of which puts one object with
 * a Recorder into its scene, so the shared journal shows which lifecycle calls reached that object
 * and in what order. The tests ask for loads and unloads first, step the driver, and then read the
 * outcome from load handles, object lookups, loadedNames() and the journal. Exact frame counts
 * matter throughout: a load needs two steps.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "support/runtime_driver.h"

using namespace platform;

namespace {

class Scenes : public ::testing::Test {
 protected:
  // Registration order gives the scene index: "Main" comes first, so loadScene(0) means it. The
  // builders run at activation, not here.
  Scenes() {
    runtime.registerScene("Main",
                          [this](Scene& scene) { scene.createObject("Hub").addComponent<Recorder>(journal, false); });
    runtime.registerScene("UI_Game", [this](Scene& scene) {
      ++gameBuilds;
      scene.createObject("Board").addComponent<Recorder>(journal, false);
    });
    runtime.registerScene("UI_Popup",
                          [this](Scene& scene) { scene.createObject("Popup").addComponent<Recorder>(journal, false); });
  }

  // Keeps the order of loadedScenes() and keeps duplicates, so a scene loaded twice is listed
  // twice.
  std::vector<std::string> loadedNames() {
    std::vector<std::string> names;
    for (Scene* scene : runtime.loadedScenes()) names.push_back(scene->name());
    return names;
  }

  // Members are destroyed in reverse order: the driver goes before the runtime it refers to, and
  // the runtime before the journal and counter that its objects and builders write to.
  Journal journal;
  int gameBuilds = 0;
  Runtime runtime;
  RuntimeDriver driver{runtime};
};

TEST_F(Scenes, HeldActivationStopsAtNinetyPercentWithNoObjects) {
  auto load = runtime.loadScene("UI_Game");
  // Must come before the first step, since a load that may activate is finished after two.
  load->setAllowActivation(false);
  std::vector<float> progress;
  for (int frame = 0; frame < 6; ++frame) {
    driver.step();
    progress.push_back(load->progress());
  }
  // Loading fills 0.9 in two frames, 0.45 each, and the rest is left for activation. The vectors
  // compare floats exactly, without tolerance.
  EXPECT_EQ(progress, (std::vector<float>{0.45f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(load->isDone());
  EXPECT_FALSE(runtime.isSceneLoaded("UI_Game"));
  EXPECT_EQ(driver.find("Board"), nullptr);
  EXPECT_EQ(gameBuilds, 0);

  load->setAllowActivation(true);
  // One step is enough after the release: it runs the builder, awakes the board and moves progress
  // from 0.9 to 1.
  driver.step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  ASSERT_NE(load->scene(), nullptr);
  EXPECT_EQ(load->scene()->name(), "UI_Game");
  EXPECT_NE(driver.find("Board"), nullptr);
  EXPECT_EQ(only(journal, "Board").front(), "Board:awake");
}

TEST_F(Scenes, FirstSceneLoadsByIndexZeroAndScenesListInLoadOrder) {
  auto main = runtime.loadScene(0);
  auto popup = runtime.loadScene("UI_Popup");
  auto game = runtime.loadScene("UI_Game");
  // All three loads finish in the same two steps, so they advance side by side, not one after
  // another.
  driver.step(2);
  EXPECT_TRUE(main->isDone() && popup->isDone() && game->isDone());
  EXPECT_EQ(loadedNames(), (std::vector<std::string>{"Main", "UI_Popup", "UI_Game"}));
  // Scenes loaded later do not take over the active role.
  EXPECT_EQ(runtime.activeScene()->name(), "Main");
  EXPECT_EQ(driver.find("Hub")->scene()->name(), "Main");

  // An unknown name still gives a handle, finished at once without a step, so isDone() alone does
  // not mean success.
  auto unknown = runtime.loadScene("UI_Nowhere");
  EXPECT_TRUE(unknown->isDone());
  EXPECT_TRUE(unknown->failed());
}

TEST_F(Scenes, UnloadTakesEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(driver.load("Main"));
  ASSERT_TRUE(driver.load("UI_Game"));
  bool loadedDuringFrame = false, boardFoundDuringFrame = false;
  driver.find("Hub")->getComponent<Recorder>()->onUpdate = [&](Recorder& self) {
    // The two loads above take up frames 1 to 4, so the step below is frame 5. If a load took
    // another number of frames, both flags would stay false.
    if (self.runtime().frameCount() != 5) return;
    EXPECT_TRUE(self.runtime().unloadScene("UI_Game"));
    loadedDuringFrame = self.runtime().isSceneLoaded("UI_Game");
    boardFoundDuringFrame = self.runtime().find("Board") != nullptr;
  };
  // Drops the awake entries, so that only the teardown order is left to compare.
  journal.clear();
  driver.step();
  EXPECT_TRUE(loadedDuringFrame);
  EXPECT_TRUE(boardFoundDuringFrame);
  EXPECT_FALSE(runtime.isSceneLoaded("UI_Game"));
  EXPECT_EQ(driver.find("Board"), nullptr);
  EXPECT_EQ(only(journal, "Board"), (Journal{"Board:disable", "Board:destroy"}));
  EXPECT_EQ(loadedNames(), (std::vector<std::string>{"Main"}));

  EXPECT_FALSE(runtime.unloadScene("UI_Game"));  // not loaded: harmless
  EXPECT_FALSE(runtime.unloadScene("UI_Unknown"));
  driver.step();
  EXPECT_EQ(loadedNames(), (std::vector<std::string>{"Main"}));
}

TEST_F(Scenes, ASceneCanUnloadAndReloadItselfFromInside) {
  ASSERT_TRUE(driver.load("UI_Game"));
  Recorder* first = driver.component<Recorder>("Board");
  bool asked = false;
  first->onUpdate = [&asked](Recorder& self) {
    // Sets the flag and returns its old value: the first update goes on, later ones stop here.
    if (std::exchange(asked, true)) return;
    // The order matters: an unload also cancels loads of that name asked for before it, so asking
    // the other way round would lose the reload.
    self.runtime().unloadScene("UI_Game");
    self.runtime().loadScene("UI_Game");
  };
  driver.step();
  EXPECT_FALSE(runtime.isSceneLoaded("UI_Game"));
  driver.step(2);
  EXPECT_EQ(loadedNames(), (std::vector<std::string>{"UI_Game"}));
  EXPECT_EQ(gameBuilds, 2);
  EXPECT_EQ(runtime.findAll<Recorder>().size(), 1u);
}

TEST_F(Scenes, UnloadCancelsALoadAskedForEarlier) {
  auto load = runtime.loadScene("UI_Popup");
  // Returns true although nothing is loaded yet, because a pending load counts. Its handle then
  // ends as failed and does not stay open.
  EXPECT_TRUE(runtime.unloadScene("UI_Popup"));
  driver.step(3);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_FALSE(runtime.isSceneLoaded("UI_Popup"));
}

TEST_F(Scenes, SingleLoadKeepsObjectsKeptAcrossLoadsAndADuplicateDestroysItself) {
  // A single-instance hub: the first keeps itself across loads, a later
  // duplicate (the scene loaded again) destroys its own object.
  struct Hub : Behaviour {
    // Holds a reference to the test's pointer, so all hubs share one slot, as they would a static
    // instance.
    explicit Hub(Hub*& instance) : instance_(instance) {}
    void awake() override {
      if (instance_ && instance_ != this) {
        object().destroy();
        return;
      }
      instance_ = this;
      object().keepAcrossLoads();
    }
    void onDestroy() override {
      // Only the owner clears the slot; the duplicate's destruction must leave the first hub
      // registered.
      if (instance_ == this) instance_ = nullptr;
    }
    Hub*& instance_;
  };
  Hub* instance = nullptr;
  runtime.registerScene("Start", [&](Scene& scene) {
    scene.createObject("World").addComponent<Hub>(instance);
    scene.createObject("Menu");
  });
  ASSERT_TRUE(driver.load("Start", LoadMode::Single));
  Hub* first = instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->object().scene(), &runtime.keptScene());

  ASSERT_TRUE(driver.load("Start", LoadMode::Single));
  driver.step();
  EXPECT_EQ(instance, first);
  EXPECT_EQ(runtime.findAll<Hub>().size(), 1u);
  EXPECT_EQ(runtime.findAll<Hub>().front(), first);
  int menus = 0;
  for (SceneObject* object : runtime.objects()) menus += object->name() == "Menu";
  EXPECT_EQ(menus, 1);    // the first scene's menu went with the single load
  // The fixture's runtime outlives this local pointer, and a hub destroyed only with the runtime
  // would reach through a dead reference in onDestroy().
  runtime.requestQuit();  // while instance is still in scope
  EXPECT_EQ(instance, nullptr);
}

}  // namespace

TEST_F(Scenes, UnloadingOneInstanceLeavesTheOtherAndLaterLoads) {
  auto first = runtime.loadScene("UI_Popup");
  auto second = runtime.loadScene("UI_Popup");
  driver.step(2);
  ASSERT_TRUE(first->isDone() && second->isDone());
  ASSERT_NE(first->scene(), second->scene());
  auto third = runtime.loadScene("UI_Popup");
  // Unloading by reference removes just this instance; by name it would have cancelled the pending
  // third load too.
  EXPECT_TRUE(runtime.unloadScene(*first->scene()));
  driver.step();
  EXPECT_EQ(first->scene(), nullptr);
  ASSERT_NE(second->scene(), nullptr);
  EXPECT_EQ(second->scene()->rootObjects().size(), 1u);
  // The second step since the third load was asked for, so it completes here.
  driver.step();
  EXPECT_FALSE(third->failed());
  EXPECT_EQ(loadedNames(), (std::vector<std::string>{"UI_Popup", "UI_Popup"}));

  // The reference is valid only until the next step, which destroys the scene.
  Scene& gone = *second->scene();
  EXPECT_TRUE(runtime.unloadScene(gone));
  driver.step();
  EXPECT_EQ(loadedNames(), (std::vector<std::string>{"UI_Popup"}));
}
