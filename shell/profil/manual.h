#pragma once
// The manual ("UI_Manual"): the rules of the game as this game plays them,
// page by page; back returns to the screen it was opened from.
#include "shell/hub/back_handler.h"

class World;

class Manual : public BackHandler {
 public:
  // The number of pages; page n shows the keys "Manual_Page<n>_Title" and "Manual_Page<n>_Text".
  static constexpr int kPages = 8;
  // The open manual, or none.
  static inline Manual* instance = nullptr;

  // Back by World::oldscreen (1 main menu, 2 profile hub, 3 settings); after an
  // accepted invitation to the main menu. Also the back key and a closing alert.
  void backNonStatic();
  // Turns the page (clamped to the first and last).
  void NextPage();
  void PrevPage();
  void ShowPage(int page);
  int page() const { return page_; }

  void OnBack() override { backNonStatic(); }
  void awake() override;
  void start() override;
  void onDestroy() override;

  World* W = nullptr;
  bool isInvited = false;

 private:
  int invitedToken_ = 0;
  int page_ = 1;
  bool leaving_ = false;
};
