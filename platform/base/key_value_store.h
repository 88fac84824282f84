#pragma once
// The settings store as its users see it: int, float and string values by
// key. A value read with the wrong type answers the fallback, as a missing
// key does. Writes are readable at once; save() makes them durable.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual int getInt(std::string_view key, int fallback = 0) const = 0;
  virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;
  // Returns false when the values could not be made durable.
  virtual bool save() = 0;
};

// A store that lives in memory only (tests, and a fallback when no file can
// be opened).
class MemoryStore : public KeyValueStore {
 public:
  using Value = std::variant<int, float, std::string>;

  int getInt(std::string_view key, int fallback = 0) const override { return get<int>(key, fallback); }
  float getFloat(std::string_view key, float fallback = 0.0f) const override { return get<float>(key, fallback); }
  std::string getString(std::string_view key, std::string_view fallback = {}) const override {
    return get<std::string>(key, std::string(fallback));
  }
  void setInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
  void setFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
  void setString(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = std::string(value);
  }
  bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  void deleteKey(std::string_view key) override {
    if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
  }
  void deleteAll() override { values_.clear(); }
  bool save() override {
    ++saves;
    return true;
  }

  int saves = 0;

 private:
  template <class T>
  T get(std::string_view key, T fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
  }
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
