/*
 * Writes references as readable text, with the none form spelled out for players and entities.
 */
#include "platform/lockstep/refs.h"

namespace platform::lockstep {

std::ostream& operator<<(std::ostream& out, PlayerRef ref) {
  if (ref.isNone()) return out << "None";
  return out << "Player " << ref.number();
}

std::ostream& operator<<(std::ostream& out, EntityRef ref) {
  if (ref.isNone()) return out << "None";
  return out << "Entity " << ref.index << ':' << ref.version;
}

// A reference that is none prints as Asset 0.
std::ostream& operator<<(std::ostream& out, AssetRef ref) { return out << "Asset " << ref.id; }

}  // namespace platform::lockstep
