#pragma once
// Holds the text table in the first scene; reads the language files from
// the packaged resources. A second host destroys its own object.
#include <memory>

#include "platform/runtime/component.h"
#include "shell/localization/localization_manager.h"

class LocalizationHost : public platform::Behaviour {
 public:
  void awake() override;
  LocalizationManager* manager() const { return manager_.get(); }

 private:
  std::unique_ptr<LocalizationManager> manager_;
};
