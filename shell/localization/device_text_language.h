#pragma once
// Which game text language suits the device: asked by the start-up text load
// and the first run of the settings. The share-text manager answers it; it
// registers itself here when it is created.
namespace DeviceTextLanguage {

class Source {
 public:
  virtual ~Source() = default;
  // The game's text language number for the device's language (0 English ... 7 Turkish).
  virtual int GetCountryCodeID() = 0;
};

// The registered source; nullptr until one registers.
inline Source*& Registered() {
  static Source* source = nullptr;
  return source;
}

// Registers the source (nullptr withdraws it).
inline void Register(Source* source) { Registered() = source; }

}  // namespace DeviceTextLanguage
