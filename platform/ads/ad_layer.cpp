/*
 * Draws the ad banner, the fullscreen ad and the consent dialog, each on a canvas of its own in
 * the runtime's kept scene. Banner and fullscreen are built at their first show and afterwards
 * only filled, shown and hidden, while the dialog is built anew each time. Taps and answers go
 * back to the HouseAdsKit, with the placement remembered from the latest show. The layer holds its
 * objects through Ref, and tests these before use or builds the object first.
 */
#include "platform/ads/ad_layer.h"

#include "platform/ads/consent_texts.h"
#include "platform/ads/house_ads_kit.h"
#include "platform/runtime/runtime.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"

namespace platform::ads {

namespace {

// A picture drawn as large as fits its rectangle, keeping its shape.
class Letterboxed : public Behaviour, public UiDrawable {
 public:
  Image picture;
  void draw(UiPaint& paint, const Rect& rect) override {
    // Also keeps the divisions below from meeting a picture of zero width or height.
    if (picture.empty() || rect.empty()) return;
    // The smaller ratio wins so that neither side sticks out. A 300 by 100 picture in a 600 by 400
    // rectangle has ratios 2 and 4, is drawn at 600 by 200 and gets 100 free above and below.
    const float scale = std::min(rect.width / picture.width(), rect.height / picture.height());
    const float w = picture.width() * scale, h = picture.height() * scale;
    paint.painter.drawImage(picture, {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h},
                            Color::white().fadedBy(paint.alpha));
  }
};

SceneObject& part(SceneObject& parent, const char* name, const RectLayout& layout) {
  SceneObject& made = parent.runtime().createObject(name, &parent);
  made.addComponent<UiRect>(layout);
  return made;
}

TextStyle style(int size, Color color, bool bold, bool rightToLeft) {
  TextStyle s;
  s.size = size;
  s.maxSize = size;
  // Text may shrink to half its size but not below 12: size 32 goes down to 16, size 20 only to
  // 12.
  s.minSize = std::max(12, size / 2);
  s.bestFit = true;
  s.color = color;
  s.bold = bold;
  s.align = HorizontalAlign::Center;
  s.rightToLeft = rightToLeft;
  s.richText = false;
  return s;
}

// Background and click area share one object, and the label is a child set 8 units in from its
// edges. The caller adds the listener to the returned button.
Button& textButton(SceneObject& parent, const char* name, const RectLayout& layout, Color color,
                   const std::string& label, bool rightToLeft) {
  SceneObject& made = part(parent, name, layout);
  made.addComponent<ImageView>(Image{}, color);
  auto& button = made.addComponent<Button>();
  part(made, "Label", RectLayout::filling(8))
      .addComponent<TextView>(label, style(32, Color::white(), true, rightToLeft));
  return button;
}

}  // namespace

AdLayer::AdLayer(Runtime& runtime, HouseAdsKit& kit) : runtime_(runtime), kit_(kit) {}

AdLayer::~AdLayer() {
  // The objects sit in the kept scene and their listeners capture this layer, so they must not
  // outlive it. One that is already gone gives null and is skipped.
  for (Ref<SceneObject>* object : {&banner_, &fullscreen_, &dialog_})
    if (SceneObject* alive = object->get()) alive->destroy();
}

SceneObject& AdLayer::build(const char* name, int order) {
  SceneObject& root = runtime_.createObjectIn(runtime_.keptScene(), name);
  auto& canvas = root.addComponent<Canvas>();
  canvas.setOrder(order);
  canvas.avoidsReservedArea = false;
  return root;
}

void AdLayer::showBanner(const Image& picture, const Rect& pixels, const std::string& placement) {
  if (!banner_) {
    SceneObject& root = build("HouseAds Banner", kBannerOrder);
    SceneObject& slot = part(root, "Slot", {});
    slot.addComponent<Letterboxed>();
    // The listener is added once, when the slot is built. It reads bannerPlacement_ at the moment
    // of the tap and so reports the placement shown last.
    slot.addComponent<Button>().addClickListener([this] { kit_.tapAd(bannerPlacement_); });
    banner_ = &root;
  }
  bannerPlacement_ = placement;
  SceneObject& root = *banner_;
  SceneObject* slot = root.child("Slot");
  // The caller gives screen pixels while the layout works in canvas units. At a scale of 2, an x
  // of 100 pixels becomes 50 units. This is worked out at each show, so a changed scale or place
  // is followed.
  const float scale = root.getComponent<Canvas>()->scale();
  auto* rect = slot->getComponent<UiRect>();
  // With both anchors in the same corner the offsets are plain distances from it and do not
  // stretch with the canvas.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->offsetMin = {pixels.x / scale, pixels.y / scale};
  rect->offsetMax = {pixels.right() / scale, pixels.bottom() / scale};
  auto* view = slot->getComponent<Letterboxed>();
  // The picture is assigned only when its surface differs, so repeated calls with the same ad
  // change just the place.
  if (view->picture.surface() != picture.surface()) view->picture = picture;
  if (!root.activeSelf()) root.setActive(true);
}

void AdLayer::hideBanner() {
  if (SceneObject* root = banner_.get(); root && root->activeSelf()) root->setActive(false);
}

void AdLayer::showFullscreen(const Image& picture, const std::string& placement) {
  if (!fullscreen_) {
    SceneObject& root = build("HouseAds Fullscreen", kFullscreenOrder);
    part(root, "Block", RectLayout::filling()).addComponent<TouchBlocker>().dim = 235;
    SceneObject& picturePart = part(root, "Picture", RectLayout::filling(24));
    picturePart.addComponent<Letterboxed>();
    picturePart.addComponent<Button>().addClickListener([this] { kit_.tapAd(fullscreenPlacement_); });
    // The button hangs from the top right corner. Half its side plus 12 puts its centre far enough
    // in to leave a 12 unit margin: a side of 96 would give 60 to the left and 60 down.
    SceneObject& close =
        part(root, "Close",
             RectLayout::centredAt({1, 0}, {kCloseSide, kCloseSide}, {-kCloseSide / 2 - 12, kCloseSide / 2 + 12}));
    close.addComponent<ImageView>(Image{}, Color::hex(0x202020, 230));
    close.addComponent<Button>().addClickListener([this] { kit_.closeFullscreen(); });
    part(close, "Label", RectLayout::filling(4)).addComponent<TextView>("X", style(48, Color::white(), true, false));
    fullscreen_ = &root;
  }
  // Set at every show, as the picture's listener was added at the first one and reads this member
  // when tapped.
  fullscreenPlacement_ = placement;
  fullscreen_->child("Picture")->getComponent<Letterboxed>()->picture = picture;
  fullscreen_->setActive(true);
}

void AdLayer::hideFullscreen() {
  if (SceneObject* root = fullscreen_.get()) root->setActive(false);
}

void AdLayer::showDialog(const ConsentTexts& texts) {
  // The texts and their reading direction are fixed when the parts are built, so a dialog still
  // open is replaced, not updated.
  if (SceneObject* old = dialog_.get()) old->destroy();
  SceneObject& root = build("HouseAds Consent", kDialogOrder);
  part(root, "Block", RectLayout::filling()).addComponent<TouchBlocker>().dim = 170;
  SceneObject& panel = part(root, "Panel", RectLayout::centredAt({0.5f, 0.5f}, {900, 560}));
  panel.addComponent<ImageView>(Image{}, Color::hex(0x1B2420, 245));
  part(panel, "Headline", {{0, 0}, {1, 0}, {40, 28}, {-40, 108}})
      .addComponent<TextView>(texts.headline, style(44, Color::hex(0xE2B65E), true, texts.rightToLeft));
  // Stretched between the headline and the buttons: in the panel of 900 by 560 it starts 120 from
  // the top and ends 150 above the bottom, which leaves 804 by 290.
  auto& body = part(panel, "Body", {{0, 0}, {1, 1}, {48, 120}, {-48, -150}})
                   .addComponent<TextView>(texts.body, style(30, Color::hex(0xF5ECD7), false, texts.rightToLeft));
  // For size 30, style would let the text shrink to 15; this raises the limit.
  body.style().minSize = 26;  // 14 px in the phone shape
  // The two buttons mirror each other around the middle. With centres at 190 and -190 and a width
  // of 340, they leave a gap of 40. Their top edge is 128 above the panel's bottom, clear of the
  // body text.
  textButton(panel, "Accept", RectLayout::centredAt({0.5f, 1}, {340, 96}, {190, -80}), Color::hex(0x356352),
             texts.accept, texts.rightToLeft)
      .addClickListener([this] { kit_.answerConsent(true); });
  textButton(panel, "Decline", RectLayout::centredAt({0.5f, 1}, {340, 96}, {-190, -80}), Color::hex(0x5A4632),
             texts.decline, texts.rightToLeft)
      .addClickListener([this] { kit_.answerConsent(false); });
  dialog_ = &root;
}

void AdLayer::hideDialog() {
  if (SceneObject* root = dialog_.get()) root->destroy();
  // Drops the reference along with the object. Without an open dialog the call changes nothing.
  dialog_.reset();
}

// Looks for a touch blocker on view on a canvas above the banner's, whoever made it. A canvas of
// the same order does not count. The visibility test leaves out blockers that exist but are
// hidden, such as that of a fullscreen ad kept for its next show.
bool AdLayer::bannerCovered() const {
  for (TouchBlocker* block : runtime_.findAll<TouchBlocker>()) {
    const Canvas* canvas = canvasOf(block->object());
    if (canvas && canvas->order() > kBannerOrder && isShownOnCanvas(block->object())) return true;
  }
  return false;
}

}  // namespace platform::ads
