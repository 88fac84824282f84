#pragma once
// Popups asked for and not yet started: each keeps the copy of its parameter
// block that was asked for, tied to the scene load that shows it. The popup of
// that scene takes its own block when it starts, so popups asked for in one
// frame never share or overwrite each other's texts and answers.
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/scenes.h"

template <class Block>
class PopupRequests {
 public:
  void add(std::shared_ptr<platform::SceneLoad> load, Block block) {
    prune();
    requests_.push_back({std::move(load), std::move(block)});
  }

  // The block asked for with the load that made this scene, taken out; none
  // for a scene loaded some other way.
  std::optional<Block> take(const platform::Scene& scene) {
    prune();
    const auto found = std::find_if(requests_.begin(), requests_.end(),
                                    [&](const Request& request) { return request.load->scene() == &scene; });
    if (found == requests_.end()) return std::nullopt;
    std::optional<Block> block(std::move(found->block));
    requests_.erase(found);
    return block;
  }

  // The block of this scene's request, else the shared block (a scene loaded directly).
  Block takeOr(const platform::Scene& scene, const Block& shared) {
    std::optional<Block> block = take(scene);
    return block ? std::move(*block) : shared;
  }

  // Some asked-for popup has not started yet (its scene is loading or just built).
  bool anyWaiting() {
    prune();
    return !requests_.empty();
  }

 private:
  struct Request {
    std::shared_ptr<platform::SceneLoad> load;
    Block block;
  };

  // Drops requests whose load was cancelled or whose scene went before its popup started.
  void prune() {
    std::erase_if(requests_, [](const Request& request) {
      return request.load->failed() || (request.load->isDone() && !request.load->scene());
    });
  }

  std::vector<Request> requests_;
};
