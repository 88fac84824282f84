/*
 * Drives the view layer from layout to pixels on an offscreen screen, with no window. Each test
 * builds scene objects in a runtime, lets the driver step it and draws through the view, then
 * checks rectangles, captured pixels or what the control callbacks recorded. Layout numbers are in
 * reference units of 1280 x 720 and the picture has 640 x 360 pixels, so a length on screen is
 * usually half the number in the layout. The canvas learns the screen size from a draw, which is
 * why tests draw once before they send touches or compare rectangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/base/format.h"
#include "platform/runtime/runtime.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"
#include "platform/view/screen_size.h"
#include "platform/view/scroll_list.h"
#include "platform/view/ui_tweens.h"
#include "platform/view/utf8.h"
#include "platform/view/view.h"
#include "support/runtime_driver.h"
#include "view_fixture.h"

using namespace platform;

namespace {

// Tests also use this colour to recognise places where nothing was drawn.
constexpr Color kBackground = Color::hex(0x101418);
constexpr Color kRed = Color::hex(0xE53935);
constexpr Color kBlue = Color::hex(0x1E88E5);
constexpr Color kGreen = Color::hex(0x43A047);

// A runtime with an offscreen view of 640 x 360 (half the 1280 x 720 reference).
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ViewOptions options;
    options.mode = ViewOptions::Mode::Offscreen;
    options.width = 640;
    options.height = 360;
    std::string error;
    view = View::create(options, &error);
    ASSERT_TRUE(view) << error;
    view->background = kBackground;
    view->attach(runtime);
  }
  // The view is detached while the runtime it was attached to still exists.
  void TearDown() override { view->detach(runtime); }

  // The order is part of the name, so paths such as "Canvas0/Popup/Above" lead to the right
  // canvas. Two canvases of the same order in one test would share a name.
  SceneObject& canvasRoot(int order = 0) {
    SceneObject& root = runtime.createObject(concat("Canvas", order));
    root.addComponent<Canvas>().setOrder(order);
    return root;
  }
  // An ImageView with an empty image shows as a plain rectangle of the given colour, which makes
  // it easy to find again in the captured pixels.
  SceneObject& box(SceneObject& parent, std::string name, RectLayout rect, Color color) {
    SceneObject& object = runtime.createObject(std::move(name), &parent);
    object.addComponent<UiRect>(rect);
    object.addComponent<ImageView>(Image{}, color);
    return object;
  }
  // Draws the scene as it stands and reads the pixels back. It doesn't step the runtime, so input
  // and component updates still waiting for a step need driver.step() first.
  Image frame() {
    view->draw(runtime);
    return view->capture();
  }
  // The point is in screen pixels, not in reference units. Press and release are handled in
  // separate steps, as a real tap would span frames.
  void click(Vec2 point) {
    runtime.input().pointerDown(point);
    driver.step();
    runtime.input().pointerUp(point);
    driver.step();
  }

  // The order matters: the driver refers to the runtime, and members are destroyed in reverse, so
  // the view and the driver go before the runtime.
  Runtime runtime;
  RuntimeDriver driver{runtime};
  std::unique_ptr<View> view;
};

TEST_F(CanvasTest, AnchorsOffsetsScaleAndSafeArea) {
  SceneObject& root = canvasRoot();
  SceneObject& panel = box(root, "Panel", RectLayout{{0.5f, 0}, {1, 1}, {10, 20}, {-10, -20}}, kRed);
  SceneObject& corner = box(panel, "Corner", RectLayout::centredAt({1, 1}, {100, 50}), kBlue);
  driver.step();
  view->draw(runtime);  // the view tells the canvas the screen size
  EXPECT_FLOAT_EQ(root.getComponent<Canvas>()->scale(), 0.5f);
  // The anchors span the right half of the screen at its full height, and the offsets are halved
  // by the scale. Left is 320 + 5 = 325 and right 640 - 5 = 635, so the width is 310; top is 10
  // and bottom 350, so the height is 340.
  EXPECT_EQ(panel.getComponent<UiRect>()->screenRect(), (Rect{325, 10, 310, 340}));
  // Centred on the panel's bottom right corner at (635, 350) with half of 100 x 50 as its size:
  // 635 - 25 = 610 and 350 - 12.5 = 337.5.
  EXPECT_EQ(corner.getComponent<UiRect>()->screenRect(), (Rect{610, 337.5f, 50, 25}));
  root.getComponent<Canvas>()->setSafeArea({40, 0, 0, 0});
  // The safe area is in pixels and leaves the scale alone. The layout now covers 40 to 640, its
  // middle is 340, and the offset of 10 units adds 5.
  EXPECT_EQ(panel.getComponent<UiRect>()->screenRect().x, 345) << "a notch on the left pushes the layout in";
  panel.transform().setLocalPosition({-100, 0, 0});  // a slide in reference units
  // The slide of -100 units is 50 pixels at this scale: 345 - 50 = 295.
  EXPECT_EQ(panel.getComponent<UiRect>()->screenRect().x, 295);
}

TEST_F(CanvasTest, AReservedBottomShrinksTheLayoutSoThatTheWholeReferenceFitsAboveIt) {
  SceneObject& root = canvasRoot();
  SceneObject& panel = box(root, "Panel", RectLayout::centredAt({0.5f, 0.5f}, {1200, 700}), kRed);
  SceneObject& overlay = canvasRoot(1);
  // This canvas opts out of the reserved area, as an overlay that may cover the banner would.
  overlay.getComponent<Canvas>()->avoidsReservedArea = false;
  driver.step();
  view->draw(runtime);
  ScreenSize* screen = runtime.service<ScreenSize>();
  ASSERT_NE(screen, nullptr);
  screen->reservedBottom = 45;  // a banner
  // 360 - 45 leaves 315 pixels of height. The width would still allow 640 / 1280 = 0.5, but the
  // smaller ratio wins, so that the whole reference fits. The change shows at the next read of the
  // scale, with no draw in between.
  EXPECT_FLOAT_EQ(root.getComponent<Canvas>()->scale(), 315.0f / 720);
  const Rect rect = panel.getComponent<UiRect>()->screenRect();
  EXPECT_GE(rect.y, 0);
  // At 0.4375 the panel's 700 units are about 306 pixels and fit into 315. At the old scale of 0.5
  // they would be 350 and reach under the banner.
  EXPECT_LE(rect.bottom(), 315.0f + 0.01f) << "nothing of the panel under the banner";
  EXPECT_FLOAT_EQ(overlay.getComponent<Canvas>()->scale(), 0.5f) << "an overlay drawn there keeps its size";
  screen->reservedBottom = 0;
  EXPECT_FLOAT_EQ(root.getComponent<Canvas>()->scale(), 0.5f);
}

TEST_F(CanvasTest, APicturePreparedAheadIsUploadedASliceAFrameAndDrawnTheSame) {
  // Three full slices and ten rows more, so a fourth, short slice is needed. The blue stripe fills
  // just those last ten rows and shows later whether that slice arrived.
  Image picture(200, View::kRowsAheadPerFrame * 3 + 10, kGreen);
  picture.fillRect(0, picture.height() - 10, 200, 10, kBlue);
  int frames = 0;
  // prepare() is asked again in each frame and answers false until the whole picture is ready. The
  // limit of ten frames ends the test if that never happens.
  while (!view->prepare(picture)) {
    ASSERT_LT(frames, 10);
    driver.step();
    ++frames;
  }
  EXPECT_EQ(frames, 4) << "a slice of rows in each frame";
  EXPECT_TRUE(view->painter().uploaded(picture));
  // Many frames go by in which the picture isn't shown. It must not be dropped from the uploaded
  // ones meanwhile, or preparing it ahead would be wasted.
  for (int i = 0; i < 200; ++i) view->draw(runtime);
  EXPECT_TRUE(view->painter().uploaded(picture)) << "kept while its owner holds it, not yet drawn";

  SceneObject& root = canvasRoot();
  // White as the tint leaves the picture's own colours unchanged, so its pixels can be compared
  // exactly.
  box(root, "Picture", RectLayout::filling(), Color::white()).getComponent<ImageView>()->setImage(picture);
  const Image shown = frame();
  EXPECT_EQ(shown.pixel(320, 2), kGreen);
  EXPECT_EQ(shown.pixel(320, 358), kBlue) << "the last slice too";
}

// Puts the controls side by side on one canvas, takes a single picture and then checks each
// control's own region of it. The regions must not overlap, except where one object is meant to
// lie on another, or a check would count a neighbour's pixels.
TEST_F(CanvasTest, EveryControlDrawn) {
  SceneObject& root = canvasRoot();
  box(root, "Panel", RectLayout::filling(20), Color::hex(0x263238));
  SceneObject& title = runtime.createObject("Title", &root);
  // A band across the full width: both anchors are at the top, and the offsets give 40 units of
  // margin on each side and a height from 30 to 110.
  title.addComponent<UiRect>(Vec2{0, 0}, Vec2{1, 0}, Vec2{40, 30}, Vec2{-40, 110});
  TextStyle big;
  big.size = 56;
  big.color = Color::white();
  big.align = HorizontalAlign::Center;
  title.addComponent<TextView>("Settings  Настройки  Ayarlar", big);

  SceneObject& persian = runtime.createObject("Persian", &root);
  persian.addComponent<UiRect>(Vec2{0, 0}, Vec2{1, 0}, Vec2{40, 120}, Vec2{-40, 190});
  TextStyle rtl = big;
  rtl.size = 44;
  rtl.align = HorizontalAlign::Left;  // mirrored to the right by right-to-left display
  rtl.rightToLeft = true;
  persian.addComponent<TextView>("تنظیمات بازی", rtl);

  SceneObject& button = box(root, "Button", RectLayout::centredAt({0.15f, 0.45f}, {240, 90}), kBlue);
  button.addComponent<Button>();
  SceneObject& label = runtime.createObject("Label", &button);
  label.addComponent<UiRect>(RectLayout::filling());
  TextStyle labelStyle;
  labelStyle.size = 36;
  labelStyle.color = Color::white();
  labelStyle.align = HorizontalAlign::Center;
  label.addComponent<TextView>("OK", labelStyle);

  SceneObject& toggle = box(root, "Toggle", RectLayout::centredAt({0.35f, 0.45f}, {70, 70}), Color::white());
  toggle.addComponent<Toggle>();
  SceneObject& mark = box(toggle, "Check", RectLayout::filling(14), kGreen);
  toggle.getComponent<Toggle>()->setCheckmark(&mark);
  toggle.getComponent<Toggle>()->setIsOn(true);

  SceneObject& slider = runtime.createObject("Slider", &root);
  slider.addComponent<UiRect>(RectLayout::centredAt({0.6f, 0.45f}, {360, 40}));
  slider.addComponent<Slider>().setValue(0.7f);

  SceneObject& input = runtime.createObject("Input", &root);
  input.addComponent<UiRect>(RectLayout::centredAt({0.5f, 0.62f}, {600, 70}));
  auto& field = input.addComponent<InputField>();
  field.placeholder = "Your name";
  field.style.size = 32;

  // A ring filled a quarter of the way, clockwise from the top.
  SceneObject& ring = runtime.createObject("Ring", &root);
  ring.addComponent<UiRect>(RectLayout::centredAt({0.15f, 0.82f}, {160, 160}));
  // The function needs its namespace here: the new variable has the same name and already hides it
  // in its own initialiser.
  auto& ringImage = ring.addComponent<ImageView>(platform::ringImage(128, 0.3f), Color::hex(0xFFB300));
  ringImage.setFillAmount(0.25f);

  SceneObject& bar = box(root, "Bar", RectLayout::centredAt({0.45f, 0.82f}, {300, 30}), kRed);
  FillOptions horizontal;
  horizontal.method = FillMethod::Horizontal;
  // Half of the bar is filled. The checks look at a quarter and at three quarters of its width,
  // well away from the edge in between.
  horizontal.amount = 0.5f;
  bar.getComponent<ImageView>()->setFill(horizontal);

  SceneObject& waiting = runtime.createObject("Waiting", &root);
  waiting.addComponent<UiRect>(RectLayout::centredAt({0.7f, 0.82f}, {100, 100}));
  waiting.addComponent<WaitingIndicator>();

  SceneObject& hidden = box(root, "Hidden", RectLayout::centredAt({0.88f, 0.82f}, {150, 150}), kRed);
  hidden.addComponent<ViewGroup>().hide();
  box(hidden, "Inside", RectLayout::filling(20), kGreen);

  SceneObject& veiled = box(root, "Veiled", RectLayout::centredAt({0.88f, 0.45f}, {150, 120}), Color::white());
  SceneObject& veil = runtime.createObject("Veil", &veiled);
  veil.addComponent<UiRect>(RectLayout::filling());
  veil.addComponent<Overlay>(Overlay::Mode::Dim, Color{0, 0, 0, 128});

  driver.step();
  const Image shot = frame();
  // The picture is saved before the pixel checks, so it is there to look at when one of them
  // fails.
  ASSERT_TRUE(shot.savePng(viewtest::screenshotPath("canvas_controls")));

  // Gives the object's place in screen pixels, so the checks below follow the layout instead of
  // repeating its numbers.
  auto rectOf = [](SceneObject& o) { return o.getComponent<UiRect>()->screenRect(); };
  auto count = [&](const Rect& r, auto predicate) {
    return viewtest::countPixels(shot, int(r.x), int(r.y), int(r.right()), int(r.bottom()), predicate);
  };
  // Not pure white, because the edges of letters are blended with what lies behind them.
  auto whiteish = [](Color c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  // Texts are drawn: white glyph pixels inside the title and the button label.
  EXPECT_GT(count(rectOf(title), whiteish), 200);
  EXPECT_GT(count(rectOf(label), whiteish), 40);
  // The Persian text stands at the right end of its box (right-to-left display).
  const Rect p = rectOf(persian);
  EXPECT_GT(count({p.x + p.width / 2, p.y, p.width / 2, p.height}, whiteish), 100);
  // The left third must be empty: text that ignored the right-to-left setting would begin there.
  EXPECT_EQ(count({p.x, p.y, p.width / 3, p.height}, whiteish), 0);
  // The placeholder shows in grey while the field is empty.
  EXPECT_GT(count(rectOf(input), [](Color c) { return viewtest::near(c, Color::hex(0x9E9E9E), 40); }), 50);
  // The toggle's check mark is on.
  const Rect t = rectOf(toggle);
  // The toggle's own box is white, so green at its centre can only come from the check mark.
  EXPECT_TRUE(viewtest::near(shot.pixel(int(t.centerX()), int(t.centerY())), kGreen));
  // The hidden group and its child are not drawn.
  const Rect h = rectOf(hidden);
  // Inside the hidden rectangle just the canvas background and the big panel's colour may appear;
  // any other pixel would belong to the group or its child.
  EXPECT_EQ(count(h, [](Color c) { return c != kBackground && c != Color::hex(0x263238); }), 0);
  // The quarter ring: on at 45 degrees (upper right), off at 135, 225 and 315.
  const Rect r = rectOf(ring);
  // Turns an angle, clockwise from the top, into a point on the ring. Screen y grows downwards, so
  // the cosine is subtracted. The ring is 80 pixels wide, which makes the radius 33.6, and 45
  // degrees lies about 24 pixels right of the centre and 24 above it.
  auto onRing = [&](float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180, radius = r.width * 0.42f;
    const Color c =
        shot.pixel(int(r.centerX() + std::sin(radians) * radius), int(r.centerY() - std::cos(radians) * radius));
    return viewtest::near(c, Color::hex(0xFFB300), 30);
  };
  EXPECT_TRUE(onRing(45));
  // 10 and 80 degrees lie just inside the two ends of the quarter and 100 just past it, so a wrong
  // start, direction or amount shows up.
  EXPECT_TRUE(onRing(10));
  EXPECT_TRUE(onRing(80));
  EXPECT_FALSE(onRing(100));
  EXPECT_FALSE(onRing(180));
  EXPECT_FALSE(onRing(300));
  // The bar is half filled from the left.
  const Rect b = rectOf(bar);
  EXPECT_TRUE(viewtest::near(shot.pixel(int(b.x + b.width * 0.25f), int(b.centerY())), kRed));
  EXPECT_FALSE(viewtest::near(shot.pixel(int(b.x + b.width * 0.75f), int(b.centerY())), kRed));
  // The dim overlay halves the white below it.
  const Rect v = rectOf(veiled);
  const Color dimmed = shot.pixel(int(v.centerX()), int(v.centerY()));
  // Black with alpha 128 leaves 127 of 255 of the white below it.
  EXPECT_NEAR(dimmed.r, 127, 8);
}

TEST_F(CanvasTest, TouchesReachTheTopmostShownControl) {
  SceneObject& root = canvasRoot();
  std::vector<std::string> clicks;
  // Makes a button that adds its name to the list when clicked, so the list tells which control
  // took each touch. The listener keeps the pointer to the name, which is a string literal in each
  // call and so outlives the button.
  auto button = [&](SceneObject& parent, const char* name, RectLayout rect) -> Button& {
    SceneObject& object = box(parent, name, rect, kBlue);
    auto& b = object.addComponent<Button>();
    b.addClickListener([&clicks, name] { clicks.push_back(name); });
    return b;
  };
  button(root, "Below", RectLayout::centredAt({0.5f, 0.5f}, {400, 400}));
  SceneObject& popup = runtime.createObject("Popup", &root);
  popup.addComponent<UiRect>(RectLayout::filling());
  auto& group = popup.addComponent<ViewGroup>();
  button(popup, "Above", RectLayout::centredAt({0.5f, 0.5f}, {200, 200}));
  driver.step();
  view->draw(runtime);
  const Vec2 centre{320, 180};

  click(centre);
  EXPECT_EQ(clicks, std::vector<std::string>{"Above"}) << "the later sibling is drawn on top and takes it";
  group.hide();
  click(centre);
  EXPECT_EQ(clicks.back(), "Below") << "a hidden group lets the touch through";
  // The popup is shown again so that the front canvas has to win against it and not merely against
  // the button below.
  group.show();

  // A higher canvas order is on top whatever the hierarchy says.
  SceneObject& front = canvasRoot(5);
  button(front, "Front", RectLayout::centredAt({0.5f, 0.5f}, {100, 100}));
  driver.step();
  click(centre);
  EXPECT_EQ(clicks.back(), "Front");

  // The touch block swallows every touch below it.
  SceneObject& block = runtime.createObject("Block", &front);
  block.addComponent<UiRect>();
  block.addComponent<TouchBlocker>();
  driver.step();
  // The number of clicks so far. The checks below compare with it, because the last name alone
  // can't show that a touch was swallowed.
  const std::size_t before = clicks.size();
  click(centre);
  click({10, 10});
  EXPECT_EQ(clicks.size(), before);
  // Switching the block off takes effect for the next touch.
  block.setActive(false);
  click(centre);
  EXPECT_EQ(clicks.back(), "Front");

  // A button that is not interactable takes the touch but does nothing.
  auto* frontButton = runtime.find("Canvas5/Front")->getComponent<Button>();
  frontButton->setInteractable(false);
  click(centre);
  // The one extra click came after the block was switched off. The disabled button added none, and
  // the touch did not fall through to the popup's button either.
  EXPECT_EQ(clicks.size(), before + 1);
  // The button can still be pressed by its path although the front button lies over its middle.
  EXPECT_TRUE(driver.press("Canvas0/Popup/Above"));
}

// Listeners see the group in a settled order: the old toggle reports off before the new one
// reports on, so code that reacts to "on" doesn't find two chosen at once.
TEST_F(CanvasTest, ToggleGroupTurnsTheOthersOffBeforeTheNewOneReportsOn) {
  SceneObject& root = canvasRoot();
  auto& group = root.addComponent<ToggleGroup>();
  std::vector<std::string> heard;
  Toggle* toggles[3];
  for (int i = 0; i < 3; ++i) {
    SceneObject& object =
        box(root, concat("T", i), RectLayout::centredAt({0.2f + 0.3f * float(i), 0.5f}, {100, 100}), kBlue);
    toggles[i] = &object.addComponent<Toggle>();
    toggles[i]->setGroup(&group);
    // The index is captured by value because the loop variable is gone by the time the listener
    // runs.
    toggles[i]->addChangeListener([&heard, i](bool on) { heard.push_back(concat("T", i, on ? " on" : " off")); });
  }
  // The second argument keeps the listeners quiet, which is why "T0 on" is missing from what was
  // heard.
  toggles[0]->setIsOn(true, false);  // set up quietly
  driver.step();
  EXPECT_TRUE(driver.press("Canvas0/T2"));
  EXPECT_EQ(heard, (std::vector<std::string>{"T0 off", "T2 on"}));
  EXPECT_EQ(group.activeToggle(), toggles[2]);
  // Pressing the toggle that is already on changes nothing and must not be reported: the list
  // still has two entries.
  EXPECT_TRUE(driver.press("Canvas0/T2"));
  EXPECT_TRUE(toggles[2]->isOn()) << "the toggle that is on stays on in a group";
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(CanvasTest, InputFieldKeepsItsLimitAndIsReadWhenOkIsPressed) {
  SceneObject& root = canvasRoot();
  SceneObject& input = runtime.createObject("Input", &root);
  input.addComponent<UiRect>(RectLayout::centredAt({0.5f, 0.3f}, {600, 80}));
  auto& field = input.addComponent<InputField>();
  field.characterLimit = 5;
  field.setText("Anna");
  std::string readAtOk = "-";
  SceneObject& ok = box(root, "OK", RectLayout::centredAt({0.5f, 0.7f}, {200, 80}), kBlue);
  // The listener reads the field at the moment of the click, while the field is still being
  // edited.
  ok.addComponent<Button>().addClickListener([&] { readAtOk = field.text(); });
  driver.step();

  EXPECT_TRUE(driver.press("Canvas0/Input"));
  EXPECT_TRUE(field.isEditing());
  runtime.input().text("lenaXYZ\n");  // the field takes five characters at most, on one line
  driver.step();
  // "Anna" leaves room for one more character, so of the typed text just the "l" is taken.
  EXPECT_EQ(field.text(), "Annal");
  runtime.input().key(keys::Backspace);
  runtime.input().text("ü");
  driver.step();
  // Backspace removes the "l" and makes room for the "ü". Both arrive in the same step and are
  // handled in the order they were sent.
  EXPECT_EQ(field.text(), "Annaü");
  // The limit counts characters, not bytes: the "ü" takes two bytes in UTF-8, so this text has
  // six.
  EXPECT_EQ(utf8::length(field.text()), 5u);
  EXPECT_TRUE(driver.press("Canvas0/OK"));
  EXPECT_EQ(readAtOk, "Annaü") << "the text as it stands when OK is pressed, editing not ended";
  field.setText(std::string("\xff\xfe<b>x</b>"));  // broken bytes from outside
  // The two broken bytes become two replacement characters, and "<b>" fills the remaining three
  // places. The tag is kept as plain text, not interpreted.
  EXPECT_EQ(field.text(), "\xEF\xBF\xBD\xEF\xBF\xBD<b>") << "each broken byte one character, cut at five";
}

TEST_F(CanvasTest, AMaskedFieldDrawsOneDotPerCharacterAndNeverItsText) {
  SceneObject& root = canvasRoot();
  SceneObject& input = runtime.createObject("Input", &root);
  input.addComponent<UiRect>(RectLayout::centredAt({0.5f, 0.3f}, {600, 80}));
  auto& field = input.addComponent<InputField>();
  field.style.size = 32;
  field.style.color = Color::hex(0x202020);
  field.masked = true;
  // This name hides the fixture's box() for the rest of the test.
  const Rect box = input.getComponent<UiRect>()->screenRect();
  // Sets the text, lets the field take it in during a step and returns the frame drawn afterwards.
  auto drawnWith = [&](const std::string& text) {
    field.setText(text);
    driver.step();
    return frame();
  };
  // Counts the dark pixels inside the field, a simple measure of how much is written there.
  auto ink = [&](const Image& shot) {
    return viewtest::countPixels(shot, int(box.x), int(box.y), int(box.right()), int(box.bottom()),
                                 [](Color c) { return c.r < 100 && c.g < 100 && c.b < 100; });
  };
  const Image first = drawnWith("Secret1");
  // Seven characters like the first text but eight bytes, because of the "ö". A dot for each byte
  // would draw one more and give the length of the encoding away.
  const Image other = drawnWith("Wxyzöq9");  // other letters, as many characters
  const Image longer = drawnWith("Secret1234");
  EXPECT_GT(ink(first), 20) << "the dots are drawn";
  EXPECT_EQ(ink(first), ink(other)) << "what is drawn tells nothing but the length";
  EXPECT_GT(ink(longer), ink(first));
  EXPECT_EQ(field.text(), "Secret1234") << "the field itself still holds what was typed";
  field.masked = false;
  // The same text unmasked gives another count, which shows that the measure can tell letters from
  // dots and that the equal counts above mean something.
  EXPECT_NE(ink(drawnWith("Wxyzöq9")), ink(other));
}

// Shows that a list of a thousand items works with a handful of row objects, which are filled anew
// as other items come into view.
TEST_F(CanvasTest, ScrollListRecyclesRows) {
  SceneObject& root = canvasRoot();
  SceneObject& listObject = runtime.createObject("List", &root);
  listObject.addComponent<UiRect>(RectLayout::centredAt({0.5f, 0.5f}, {600, 400}));
  auto& list = listObject.addComponent<ScrollList>();
  // The list is 400 units high, so four rows of 100 fill it, and a fifth is needed when the first
  // is partly scrolled out.
  list.rowHeight = 100;
  int made = 0;
  std::vector<int> clicked;
  // The adapter has two parts. The first makes an empty row object, and the second fills a row for
  // an index and may get the same row again later for another item.
  list.setAdapter({[&](SceneObject& parent) -> SceneObject& {
                     SceneObject& row = runtime.createObject(concat("Row", made++), &parent);
                     row.addComponent<UiRect>();
                     row.addComponent<ImageView>(Image{}, kBlue);
                     row.addComponent<TextView>();
                     row.addComponent<Button>();
                     return row;
                   },
                   [&](SceneObject& row, int index) {
                     row.getComponent<TextView>()->setText(concat("Item ", index));
                     // A reused row still has the listener of the item it showed before. Without
                     // this line one click would report the old index as well as the new one.
                     row.getComponent<Button>()->removeAllListeners();
                     row.getComponent<Button>()->addClickListener([&clicked, index] { clicked.push_back(index); });
                   }});
  // The adapter is in place before the count is set, so there is a way to make rows once the list
  // wants them.
  list.setItemCount(1000);
  driver.step();
  EXPECT_LE(list.rowObjectCount(), 5) << "only the rows in view exist";
  EXPECT_EQ(list.rowFor(0)->getComponent<TextView>()->text(), "Item 0");
  list.scrollToItem(500);
  driver.step();
  EXPECT_LE(list.rowObjectCount(), 5);
  ASSERT_TRUE(list.rowFor(500));
  EXPECT_EQ(list.rowFor(500)->getComponent<TextView>()->text(), "Item 500");
  // An item out of view has no row, so callers of rowFor() must be ready for null.
  EXPECT_EQ(list.rowFor(0), nullptr);
  // A row is clicked through its own button; a row cut off below the viewport is not.
  const Rect viewport = listObject.getComponent<UiRect>()->screenRect();
  // Five pixels below the top edge of the list, which is inside item 500 because the list was
  // scrolled to start with it.
  click({viewport.centerX(), viewport.y + 5});
  EXPECT_EQ(clicked, std::vector<int>{500});
  // Dragging up by two rows scrolls two items on.
  const float scale = root.getComponent<Canvas>()->scale();
  runtime.input().pointerDown({viewport.centerX(), viewport.bottom() - 10});
  driver.step();
  runtime.input().pointerUp({viewport.centerX(), viewport.bottom() - 10 - 200 * scale});
  driver.step();
  // Item 500 starts at 500 * 100 = 50000, and the drag adds 200.
  EXPECT_NEAR(list.scrollOffset(), 50200, 0.01);
  // A target far past the end is cut to the largest offset, where the last row ends at the bottom
  // of the list: 100000 - 400 = 99600.
  list.scrollTo(1e9f);
  EXPECT_FLOAT_EQ(list.scrollOffset(), list.maxScrollOffset());
  EXPECT_FLOAT_EQ(list.maxScrollOffset(), 1000 * 100 - 400);
}

TEST_F(CanvasTest, FadesAndSlidesRunOnTheTweenService) {
  // A local of the test, so it is gone before the fixture's runtime that it was given.
  TweenService tweens(runtime);
  SceneObject& root = canvasRoot();
  SceneObject& panel = box(root, "Panel", RectLayout::centredAt({0.5f, 0.5f}, {200, 200}), kRed);
  auto& group = panel.addComponent<ViewGroup>();
  group.setAlpha(0);
  tweens.tweener().start(fadeLeg(group, 1, 0.5f));
  panel.transform().setLocalPosition({500, 0, 0});
  tweens.tweener().start(moveLeg(panel, {0, 0, 0}, 1.0f, Ease::BounceOut));
  // Half of the fade's 0.5 s. The tolerance below allows for the frame steps not landing exactly
  // on that time.
  driver.loop().runFor(0.25);
  EXPECT_NEAR(group.alpha(), 0.5f, 0.05f);
  // 1.25 s have run by now, more than either tween needs, so both must stand exactly at their
  // ends.
  driver.loop().runFor(1.0);
  EXPECT_FLOAT_EQ(group.alpha(), 1);
  EXPECT_TRUE(nearlyEqual(panel.transform().localPosition(), {0, 0, 0}));
  panel.destroy();
  tweens.tweener().start(moveLeg(panel, {9, 9, 9}, 0.1f));
  driver.loop().runFor(0.2);  // a tween on a destroyed object does nothing
}

TEST_F(CanvasTest, SceneObjectsDriveThe3DSceneAndTakeTouches) {
  SceneObject& cameraObject = runtime.createObject("Camera");
  cameraObject.transform().setPosition({0, 3, -4});
  cameraObject.transform().lookAt({0, 0, 0});
  cameraObject.addComponent<CameraView>().fieldOfView = 50;
  auto boardMesh = std::make_shared<Mesh>(Mesh::box({4, 0.2f, 2.5f}));
  auto dieMesh = std::make_shared<Mesh>(Mesh::die(0.6f));
  auto dieMaterial = std::make_shared<Material>();
  dieMaterial->texture = dieAtlas();
  SceneObject& board = runtime.createObject("Board");
  board.addComponent<MeshView>(boardMesh, std::make_shared<Material>(Material{kGreen, {}, true, false}), 0);
  board.transform().setPosition({0, -0.1f, 0});
  SceneObject& die = runtime.createObject("Die", &board);
  // A world position, although the die is a child of the board. The board's top face is at y = 0,
  // so a die 0.6 high with its centre at 0.3 rests on it.
  die.transform().setPosition({0.8f, 0.3f, 0});
  die.addComponent<MeshView>(dieMesh, dieMaterial, 1);
  int dieClicks = 0;
  // The touch box has the size of the die's mesh; a mesh view alone has no click callback in this
  // scene.
  die.addComponent<BoxTarget>(Vec3{0.6f, 0.6f, 0.6f}).onClicked = [&] { ++dieClicks; };
  // And a canvas above it with a button in the top left corner.
  SceneObject& root = canvasRoot();
  box(root, "Menu", RectLayout::centredAt({0.1f, 0.1f}, {160, 80}), kBlue).addComponent<Button>();
  driver.step();
  const Image shot = frame();
  ASSERT_TRUE(shot.savePng(viewtest::screenshotPath("scene_objects")));
  const Camera camera = cameraObject.getComponent<CameraView>()->camera();
  // Projects a point in the upper part of the die with the camera that drew the frame. The size
  // passed in must be that of the view, or the point would fall elsewhere in the picture.
  const auto dieCentre = camera.project({0.8f, 0.5f, 0}, 640, 360);
  ASSERT_TRUE(dieCentre);
  // Blue tells the white face from the board, whose colour has a blue part of just 71.
  EXPECT_GT(shot.pixel(int(dieCentre->x) + 6, int(dieCentre->y)).b, 150) << "the die's white face";
  // The button's centre: a tenth of 640 and of 360.
  EXPECT_TRUE(viewtest::near(shot.pixel(64, 36), kBlue)) << "the canvas is drawn over the scene";
  EXPECT_TRUE(driver.press("Die"));
  EXPECT_EQ(dieClicks, 1);
  click({64, 36});
  // The count stays at one: the touch ended at the canvas button and did not reach the scene.
  EXPECT_EQ(dieClicks, 1) << "the canvas button is above the scene";
}

TEST_F(CanvasTest, ABlurOverlayKeepsWhatLiesBelowVisibleAndSoftWithoutBlocks) {
  // Sharp content below the overlay: a light half, a dark red half and thin white bars.
  SceneObject& below = canvasRoot(0);
  box(below, "Light", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}}, Color::hex(0xD8C8A0));
  box(below, "Red", {{0.5f, 0}, {1, 1}, {0, 0}, {0, 0}}, kRed);
  // The bars are 3 units wide, about 1.5 pixels, which makes them the finest detail that the blur
  // has to smooth away.
  for (int i = 0; i < 6; ++i)
    box(below, concat("Bar", i), RectLayout::centredAt({0.55f + 0.07f * float(i), 0.5f}, {3, 200}), Color::white());
  // Taken before the overlay exists, so the two pictures differ by the overlay alone.
  const Image sharp = frame();
  SceneObject& above = canvasRoot(1);
  SceneObject& blur = runtime.createObject("Blur", &above);
  blur.addComponent<UiRect>(RectLayout::filling());
  // Alpha 110 leaves 145 of 255, about 57 percent of the light. That is why the check below can
  // ask for more than half.
  blur.addComponent<Overlay>(Overlay::Mode::Blur, Color{0, 0, 0, 110});
  const Image soft = frame();
  ASSERT_TRUE(soft.savePng(viewtest::screenshotPath("canvas_blur")));

  // The sum of the three channels, from 0 for black to 765 for white.
  auto brightness = [](Color c) { return int(c.r) + int(c.g) + int(c.b); };
  long long sharpSum = 0, softSum = 0;
  int largestStep = 0;
  for (int y = 20; y < soft.height() - 20; y += 3)
    for (int x = 20; x < soft.width() - 20; ++x) {
      // Sums the light of both pictures over the same pixels. The outer 20 pixels are left out,
      // which also keeps the neighbour at x + 1 inside the picture.
      sharpSum += brightness(sharp.pixel(x, y));
      softSum += brightness(soft.pixel(x, y));
      // Remembers the hardest edge between two pixels side by side. This is why x moves by single
      // pixels while y can skip rows.
      largestStep = std::max(largestStep, std::abs(brightness(soft.pixel(x, y)) - brightness(soft.pixel(x + 1, y))));
    }
  // Softened and dimmed, not darkened to black: more than half the light stays.
  EXPECT_GT(double(softSum), 0.5 * double(sharpSum));
  // Soft: no edge left whose step between neighbours comes near the sharp one (about 300),
  // as the edges of enlarged blocks would.
  EXPECT_LT(largestStep, 45);
  // The two halves still read: light on the left, red on the right.
  const Color left = soft.pixel(soft.width() / 4, soft.height() / 5), right = soft.pixel(soft.width() * 9 / 10, 20);
  // The light half has a brightness of 576, and dimming takes it to about 327, so 250 leaves some
  // room.
  EXPECT_GT(brightness(left), 250);
  // This point is above the bars, so it shows the red half without any white mixed in.
  EXPECT_GT(int(right.r), int(right.g) + 40);
}

// Compares the same scene with and without a popup over it. The blur has to take in the 3D scene
// too, not just other canvases, or the board would vanish behind the popup.
TEST_F(CanvasTest, APanelAndABlurOverTheSceneLeaveTheSceneVisibleAroundThePanel) {
  SceneObject& cameraObject = runtime.createObject("Camera");
  cameraObject.transform().setPosition({0, 3, -4});
  cameraObject.transform().lookAt({0, 0, 0});
  cameraObject.addComponent<CameraView>().fieldOfView = 50;
  SceneObject& board = runtime.createObject("Board");
  board.addComponent<MeshView>(std::make_shared<Mesh>(Mesh::box({6, 0.2f, 4})),
                               std::make_shared<Material>(Material{kGreen, {}, true, false}), 0);
  driver.step();
  // The scene alone, as the measure for the covered picture.
  const Image plain = frame();
  // A popup: blur over everything, then a small panel in the middle.
  SceneObject& popup = canvasRoot(10);
  SceneObject& blur = runtime.createObject("Blur", &popup);
  blur.addComponent<UiRect>(RectLayout::filling());
  blur.addComponent<Overlay>(Overlay::Mode::Blur, Color{0, 0, 0, 110});
  box(popup, "Panel", RectLayout::centredAt({0.5f, 0.5f}, {300, 120}), kBlue);
  driver.step();
  const Image covered = frame();
  ASSERT_TRUE(covered.savePng(viewtest::screenshotPath("canvas_panel_over_scene")));
  int greenBefore = 0, greenAfter = 0;
  for (int y = 0; y < 360; y += 4)
    for (int x = 0; x < 640; x += 4) {
      // The panel covers 150 x 60 pixels in the middle. The area skipped is wider, so that the
      // panel's colour has no part in the count.
      if (x > 160 && x < 480 && y > 120 && y < 240) continue;  // the panel
      const Color a = plain.pixel(x, y), b = covered.pixel(x, y);
      // The comparison counts as 1 or 0. A pixel is taken as board when its green clearly exceeds
      // its red.
      greenBefore += a.g > a.r + 30;
      // A smaller margin than before, because the overlay's dimming shrinks the distance between
      // the channels as well.
      greenAfter += b.g > b.r + 20;
    }
  ASSERT_GT(greenBefore, 200) << "the board is in view";
  EXPECT_GT(greenAfter, greenBefore * 8 / 10) << "the board shows, softened, around the panel";
}

// A frame in which nothing changed is skipped. Each kind of change is tried by itself, because one
// that went unnoticed would leave an old picture on the screen.
TEST_F(CanvasTest, AFrameIsDrawnAgainOnlyWhenWhatItShowsChanged) {
  SceneObject& cameraObject = runtime.createObject("Camera");
  cameraObject.transform().setPosition({0, 3, -4});
  cameraObject.transform().lookAt({0, 0, 0});
  cameraObject.addComponent<CameraView>();
  SceneObject& board = runtime.createObject("Board");
  board.addComponent<MeshView>(std::make_shared<Mesh>(Mesh::box({4, 0.2f, 2})),
                               std::make_shared<Material>(Material{kGreen, {}, true, false}), 0);
  SceneObject& root = canvasRoot();
  SceneObject& panel = box(root, "Panel", RectLayout::centredAt({0.5f, 0.2f}, {200, 60}), kBlue);
  SceneObject& label = runtime.createObject("Label", &panel);
  label.addComponent<UiRect>(RectLayout::filling());
  TextView& text = label.addComponent<TextView>("12");
  // Long enough that the redraw after an idle time can't come in between and be taken for a
  // noticed change.
  view->longestIdleSeconds = 1000;
  driver.step();
  EXPECT_TRUE(view->drawIfChanged(runtime)) << "the first frame";
  driver.step();
  EXPECT_FALSE(view->drawIfChanged(runtime)) << "nothing changed";
  // The second argument asks for a draw even though nothing changed.
  EXPECT_TRUE(view->drawIfChanged(runtime, true)) << "an event came";
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes run in this order, each on top of the ones before. The new text is as long as the
  // old one, so comparing lengths would not be enough to notice it.
  const std::vector<Change> changes = {
      {"a text", [&] { text.setText("13"); }},
      {"a colour", [&] { panel.getComponent<ImageView>()->setColor(kRed); }},
      {"a rectangle",
       [&] {
         panel.transform().setLocalPosition({5, 0, 0});
       }},
      {"an object shown", [&] { label.setActive(false); }},
      {"a mesh moved",
       [&] {
         board.transform().setPosition({0.1f, 0, 0});
       }},
      {"the camera moved",
       [&] {
         cameraObject.transform().setPosition({0, 3.1f, -4});
       }},
  };
  for (const Change& change : changes) {
    change.make();
    // The step comes before the draw, so that components can take the change in first.
    driver.step();
    EXPECT_TRUE(view->drawIfChanged(runtime)) << change.what;
    // Asked again without a change, the view must refuse. This shows that the draw before it took
    // note of the new state, and it gives the next change a clean start.
    EXPECT_FALSE(view->drawIfChanged(runtime)) << "after " << change.what;
  }
  // With no idle time allowed, the same unchanged scene is drawn again.
  view->longestIdleSeconds = 0;
  EXPECT_TRUE(view->drawIfChanged(runtime)) << "drawn again once the longest idle time is over";
}

}  // namespace
