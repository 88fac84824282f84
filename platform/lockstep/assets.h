#pragma once
// Assets by 64-bit id: configurations and entity prototypes that the systems
// read. The store is written while no simulation runs and is read-only while
// one does (a runner locks it for the length of a run), so every peer reads
// the same values for a whole match.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/lockstep/refs.h"
#include "platform/lockstep/type_tag.h"

namespace platform::lockstep {

class AssetStore {
 public:
  // Stores (or replaces) the asset under the id; refused (false) while the
  // store is locked or for the none id.
  template <class T>
  bool put(AssetRef ref, T asset) {
    if (!writable(ref)) return false;
    entries_[ref.id] = Entry{typeTag<T>(), std::make_shared<T>(std::move(asset))};
    return true;
  }

  template <class T>
  bool put(AssetRefOf<T> ref, T asset) {
    return put<T>(static_cast<AssetRef>(ref), std::move(asset));
  }
  // A typed reference only takes its own kind of asset.
  template <class T, class Other>
  bool put(AssetRefOf<T> ref, Other asset) = delete;

  // The asset for writing; none while locked, when missing or of another kind.
  template <class T>
  T* edit(AssetRef ref) {
    if (locked()) return nullptr;
    return const_cast<T*>(find<T>(ref));
  }
  template <class T>
  T* edit(AssetRefOf<T> ref) {
    return edit<T>(static_cast<AssetRef>(ref));
  }

  // The asset under the id when it is of kind T; none otherwise.
  template <class T>
  const T* find(AssetRef ref) const {
    auto it = entries_.find(ref.id);
    if (it == entries_.end() || it->second.type != typeTag<T>()) return nullptr;
    return static_cast<const T*>(it->second.value.get());
  }
  template <class T>
  const T* find(AssetRefOf<T> ref) const {
    return find<T>(static_cast<AssetRef>(ref));
  }

  bool contains(AssetRef ref) const { return entries_.count(ref.id) != 0; }
  bool remove(AssetRef ref);
  size_t size() const { return entries_.size(); }

  // A run locks the store; it is writable again when every lock is released.
  void lock() { ++locks_; }
  void unlock();
  bool locked() const { return locks_ > 0; }

 private:
  struct Entry {
    TypeTag type = nullptr;
    std::shared_ptr<void> value;
  };

  bool writable(AssetRef ref) const;

  std::unordered_map<uint64_t, Entry> entries_;
  int locks_ = 0;
};

}  // namespace platform::lockstep
