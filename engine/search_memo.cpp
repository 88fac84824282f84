/*
 * Remembers positions in a fixed hash table whose entries carry the number of their search.
 * startSearch must run before seen, since it creates the table and moves the stamp on.
 */
#include "engine/search_memo.h"

#include <algorithm>

namespace sim {
namespace {

constexpr uint64_t kStampMask = uint64_t{0xFFFFFF} << 40;

uint64_t mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  return x ^ (x >> 33);
}

}  // namespace

void SearchMemo::startSearch() {
  if (table_.empty()) table_.assign(kSlots, Key{});
  // The stamp has 24 bits. On overflow the table is wiped, or old entries would look current, and
  // counting restarts at 1 because 0 means free.
  if (++stamp_ > 0xFFFFFF) {
    std::fill(table_.begin(), table_.end(), Key{});
    stamp_ = 1;
  }
}

bool SearchMemo::seen(const bg::Points& point, int hitValue, int played, bool leaf) {
  // Bytes 0..25: the counts; 26..27: the hit value; 28: moves played and the
  // leaf bit; 29..31: the search stamp.
  auto byte = [&](int i) { return static_cast<uint64_t>(static_cast<uint8_t>(static_cast<int8_t>(point[i]))); };
  // The cast through eight bits keeps negative counts inside their byte: -2 becomes 0xFE.
  Key key{};
  for (int word = 0; word < 3; ++word)
    for (int i = 0; i < 8; ++i) key[word] |= byte(8 * word + i) << (8 * i);
  key[3] = byte(24) | byte(25) << 8 | (static_cast<uint64_t>(hitValue) & 0xFFFF) << 16 |
           static_cast<uint64_t>(played | (leaf ? 0x80 : 0)) << 32 | stamp_ << 40;
  const size_t start = mix(key[0] ^ mix(key[1] ^ mix(key[2] ^ mix(key[3])))) & (kSlots - 1);
  for (int probe = 0; probe < kProbes; ++probe) {
    Key& slot = table_[(start + static_cast<size_t>(probe)) & (kSlots - 1)];
    // Entries of the current search are not removed, so a stale slot proves the key is not further
    // along.
    if ((slot[3] & kStampMask) != (stamp_ << 40)) {  // free, or left by an earlier search
      slot = key;
      return false;
    }
    if (slot[0] == key[0] && slot[1] == key[1] && slot[2] == key[2] && slot[3] == key[3]) return true;
  }
  return false;
}

}  // namespace sim
