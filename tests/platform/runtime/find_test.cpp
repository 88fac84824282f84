/*
 * Looks up objects and components in a loaded scene by name, path, tag and type, then through a
 * CachedFind and by way of prefabs. The Finding fixture registers and loads the scene before each
 * test: Canvas holds Panel, an inactive Hidden and a Button, and Panel holds another Button.
 * Lookups skip inactive objects unless given FindScope::IncludeInactive, so most checks compare
 * the two results.
 */
#include <gtest/gtest.h>

#include "recorder.h"
#include "support/runtime_driver.h"

using namespace platform;

namespace {

// Empty types that differ only in name, for searches by type. The scene has no Board, so the
// cached search below begins with a miss.
struct Board : Behaviour {};
struct Label : Behaviour {};

class Finding : public ::testing::Test {
 protected:
  // The members declared further down are already built when this body runs, so it can use runtime
  // and driver.
  Finding() {
    runtime.registerScene("UI_Menu", [](Scene& scene) {
      SceneObject& canvas = scene.createObject("Canvas");
      SceneObject& panel = scene.runtime().createObject("Panel", &canvas);
      SceneObject& button = scene.runtime().createObject("Button", &panel);
      button.addTag("Translate");
      button.addComponent<Label>();
      // Carries the same tag and component as the first Button, so that only its inactive state
      // can keep it out of a search.
      SceneObject& hidden = scene.runtime().createObject("Hidden", &canvas);
      hidden.addTag("Translate");
      hidden.addComponent<Label>();
      hidden.setActive(false);
      scene.runtime().createObject("Button", &canvas);  // same name one level up
    });
    EXPECT_TRUE(driver.load("UI_Menu"));
  }

  Runtime runtime;
  RuntimeDriver driver{runtime};
};

TEST_F(Finding, ByNameAndByPath) {
  EXPECT_EQ(runtime.find("Button")->path(), "Canvas/Panel/Button");  // the first made
  EXPECT_EQ(runtime.find("Canvas/Button")->path(), "Canvas/Button");
  // Without a leading slash a path may begin at any depth; with one, its first name must be a root
  // object.
  EXPECT_EQ(runtime.find("Panel/Button")->path(), "Canvas/Panel/Button");
  EXPECT_EQ(runtime.find("/Panel/Button"), nullptr);  // Panel is no root
  EXPECT_NE(runtime.find("/Canvas/Panel/Button"), nullptr);
  EXPECT_EQ(runtime.find("Canvas/Nothing"), nullptr);
  EXPECT_EQ(runtime.find("Hidden"), nullptr);
  EXPECT_NE(runtime.find("Canvas/Hidden", FindScope::IncludeInactive), nullptr);
  // child() takes a path relative to its own object, so Canvas is left out of it.
  EXPECT_EQ(runtime.find("Canvas")->child("Panel/Button"), runtime.find("Button"));
}

TEST_F(Finding, ByTagAndByType) {
  EXPECT_EQ(runtime.findAllWithTag("Translate").size(), 1u);
  EXPECT_EQ(runtime.findAllWithTag("Translate", FindScope::IncludeInactive).size(), 2u);
  EXPECT_EQ(runtime.findWithTag("DontRTL"), nullptr);
  EXPECT_EQ(runtime.findAll<Label>().size(), 1u);
  EXPECT_EQ(runtime.findAll<Label>(FindScope::IncludeInactive).size(), 2u);
  // The only active Label sits two levels down, on Canvas/Panel/Button, so the search has to go
  // deeper than direct children.
  EXPECT_EQ(runtime.find("Canvas")->getComponentInChildren<Label>(), runtime.findFirst<Label>());
}

TEST_F(Finding, CachedFindSearchesAgainOnlyOnceTheKeptOneIsGone) {
  CachedFind<Board> board;
  // A miss is not kept: the next get searches again and finds the board made in between.
  EXPECT_EQ(board.get(runtime), nullptr);
  Board& first = runtime.createObject("Board1").addComponent<Board>();
  Board& second = runtime.createObject("Board2").addComponent<Board>();
  EXPECT_EQ(board.get(runtime), &first);
  EXPECT_EQ(board.get(runtime), &first);
  // The cache must notice the destruction itself, as no frame runs before the next get.
  first.object().destroy();
  EXPECT_EQ(board.get(runtime), &second);  // at once, before the end of the frame
  driver.step();
  EXPECT_EQ(board.get(runtime), &second);
}

TEST_F(Finding, PrefabsMakeNamedObjects) {
  runtime.registerPrefab("ChipW", [](SceneObject& chip) {
    chip.addComponent<Board>();
    chip.runtime().createObject("Shadow", &chip);
  });
  SceneObject* table = runtime.find("Canvas");
  SceneObject* chip = runtime.instantiate("ChipW", table);
  ASSERT_NE(chip, nullptr);
  // The new object takes the prefab's name and hangs under the given parent, whose scene it
  // shares.
  EXPECT_EQ(chip->path(), "Canvas/ChipW");
  EXPECT_NE(chip->child("Shadow"), nullptr);
  EXPECT_EQ(chip->scene(), table->scene());
  EXPECT_EQ(runtime.instantiate("Nothing"), nullptr);
}

}  // namespace
