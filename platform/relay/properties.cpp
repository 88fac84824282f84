/*
 * Reads and writes property keys and values through one codec path for both directions, and
 * applies property changes.
 */
#include "platform/relay/properties.h"

namespace platform::relay {

// Code 0 announces a name, so a name read back empty is refused.
void PropertyKey::io(Codec& codec) {
  codec.io(code);
  if (code == 0) {
    codec.io(name);
    if (!codec.writing() && codec.ok() && name.empty()) codec.fail();
  } else if (!codec.writing()) {
    name.clear();
  }
}

void PropertyValue::io(Codec& codec) {
  // The tag is the variant's index, so reordering the alternatives changes the wire format.
  uint8_t tag = static_cast<uint8_t>(value.index());
  codec.io(tag);
  if (!codec.ok()) return;
  if (!codec.writing()) {
    // Selects the alternative first, so that the visit below reads into the right type.
    switch (tag) {
      case 0: value = std::monostate{}; break;
      case 1: value = false; break;
      case 2: value = uint8_t{0}; break;
      case 3: value = int32_t{0}; break;
      case 4: value = 0.0; break;
      case 5: value = std::string(); break;
      default: return codec.fail();
    }
  }
  std::visit(
      [&](auto& held) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) codec.io(held);
      },
      value);
}

void merge(Properties& into, const Properties& changes) {
  for (const auto& [key, value] : changes) {
    if (value.isNull()) into.erase(key);
    else into[key] = value;
  }
}

}  // namespace platform::relay
