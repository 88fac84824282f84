#pragma once
// The statistics screen ("UI_Statistic", opened from the profile hub): the
// offline games and the offline matches against the computer from the
// settings store, and the online wins and losses kept by the backend.
#include <memory>
#include <string>

#include "shell/hub/back_handler.h"
#include "shell/results/player_statistics.h"
#include "shell/results/result_services.h"

class World;

class Statistiken : public BackHandler {
 public:
  explicit Statistiken(std::shared_ptr<ResultServices> services) : services_(std::move(services)) {}

  // The open statistics screen, or none.
  static inline Statistiken* instance = nullptr;

  // The answer of the backend's statistics read ("wins" and "losses"), routed here by the hub.
  void StatsOk(const PlayerStatistics& statistics);
  // A failed read: the "no data" panel instead of the online numbers.
  void StatsError(const std::string& report);
  // Back to where the screen was opened from.
  void Back();

  void OnBack() override { Back(); }
  void awake() override;
  void start() override;
  void onDestroy() override;

  World* W = nullptr;
  int onlinewon = 0, onlinelost = 0, offlinewon = 0, offlinelost = 0, offlinewonturnier = 0, offlinelostturnier = 0;
  bool isInvited = false;

 private:
  void DrawOffline();
  void DrawOnline();
  void OnInvited();
  std::shared_ptr<ResultServices> services_;
  int invitedToken_ = 0;
  bool closing_ = false;
};
