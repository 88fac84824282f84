#pragma once
// What the popups need from the rest of the app: the hub's blur, flags and
// last input text, the table's controls and the backend's booking of an online
// game. The hub provides the real one; tests provide their own.
#include <string>
#include <vector>

#include "simulation/enums.h"

class PopupHub {
 public:
  virtual ~PopupHub() = default;

  virtual void SetBlur(bool on) = 0;
  // Render every frame while an alert is open.
  virtual void SetForceFastRendering(bool on) = 0;
  // The table's in-game controls.
  virtual void HideTableControls() = 0;
  virtual void ShowTableControls() = 0;
  // Whether a game's table is what the player sees (not the main menu).
  virtual bool TableInView() const { return false; }
  // The text of the last input popup.
  virtual void SetUserInput(std::string text) = 0;

  // The match shown: online or not, over or not, how it ended and what it was worth.
  virtual bool Online() const = 0;
  virtual bool GameOver() const = 0;
  virtual sim::EndReason EndReason() const = 0;
  virtual int GameValue() const = 0;

  // The backend: whether the player is logged in, and the booking of a
  // finished online game (white's points, then black's).
  virtual bool LoggedIn() const = 0;
  virtual void ReportPoints(const std::vector<int>& points) = 0;
};
