/*
 * Guards changes to the asset map: put and remove both ask writable first, which refuses while any
 * lock is held.
 */
#include "platform/lockstep/assets.h"

#include "platform/base/format.h"
#include "platform/base/log.h"

namespace platform::lockstep {

bool AssetStore::writable(AssetRef ref) const {
  if (locked()) {
    log::write(log::Level::Warning, concat("Asset ", ref.id, " not written: a simulation is running"));
    return false;
  }
  return !ref.isNone();
}

bool AssetStore::remove(AssetRef ref) {
  if (!writable(ref)) return false;
  return entries_.erase(ref.id) != 0;
}

// Ignored at zero, keeping the count from going negative.
void AssetStore::unlock() {
  if (locks_ > 0) --locks_;
}

}  // namespace platform::lockstep
