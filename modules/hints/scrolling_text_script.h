#pragma once
// The hint ticker: one hint scrolled endlessly through a masked display field,
// drawn as two copies of the text, each after a separator, so that the strip
// never shows a gap. It moves to the left, or to the right for a
// right-to-left hint. The text boxes are as wide as the hint at its largest
// size, measured once and never wider than kMaxTextFieldWidth.
#include <string>

#include "modules/hints/hint_pick.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"

namespace HintsManager {

class ScrollingTextScript : public platform::Behaviour {
 public:
  // The widest a text box gets (a 300-character hint at its largest size fits).
  static constexpr float kMaxTextFieldWidth = 16000;

  platform::Ref<platform::SceneObject> mainObj;         // the ticker, shown once a hint is written
  platform::Ref<platform::SceneObject> maskParentObj;   // the masked display field
  platform::Ref<platform::UiRect> canvasRectTransform;  // gives the starting text width
  platform::Ref<platform::TextView> textObj1, textObj2;
  platform::Ref<platform::SceneObject> intervalObj1, intervalObj2;
  float scrollSpeed = 10;
  bool isWorking = false;
  int currentHintNr = 0;
  int lastHintId = -1;
  float displayFieldWidth = 0, displayFieldHalfWidth = 0;
  float textFieldWidth = 0, textFieldHalfWidth = 0;
  float imageWidth = 0, imageHalfWidth = 0;
  float moveStartWidth = 0, moveEndWidth = 0;
  float currentMainTextXOffset = 0;
  bool inMotion = false;
  float minTextFieldWidth = 1800;
  float textWidthChangeStep = 100;

  void RandomHint();
  void NextHint();
  // Writes the hint on display in the language of that name ("": the game's text language); keeps moving.
  void OnLanguageChange(const std::string& newLangName);
  // Writes a hint into both copies (plain, cut to 300 characters, right to left when its script is).
  void SetTexts(const std::string& text);
  // Sizes the boxes and works out the display field, the separators and the strip's start and end.
  void ReInitInternalVars();
  // Widens the text boxes to fit the hint at its largest size (bounded).
  void ResetTextBoxesSizes();
  // The largest size at which the text fits its box; 0 (logged) when it cannot be worked out.
  int ResetBestFitField(platform::TextView& textView);
  // Places the separators and the copies at the current offset.
  void SetTextObjPositions();
  // The strip moves to the right (a right-to-left hint).
  bool MovesRight() const { return movesRight_; }

  void awake() override;
  void start() override;
  void onEnable() override;
  void update() override;
  void onDestroy() override;

 private:
  void Show(int n, const std::string& languageName, bool restart);
  LoadSubscription subscription_;
  bool movesRight_ = false;
  bool showing_ = false;
};

}  // namespace HintsManager
