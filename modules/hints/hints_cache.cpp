/*
 * Stores the fetched and the in-use hint files and moves a fetched pair into use. Each write and
 * copy goes through Read, so success means the file was parsed again, not merely written. Without
 * a folder, reads find nothing and writes fail.
 */
#include "modules/hints/hints_cache.h"

#include "config/debug.h"
#include "modules/hints/hints_document.h"
#include "platform/files/compact_json.h"
#include "platform/files/data_folder.h"

namespace HintsManager {

namespace {

// The limit follows the file name, so both copies of the hint document get the larger document
// limit and other paths the header limit.
platform::files::JsonLimits LimitsFor(const std::string& path) {
  return {.maxBytes = path.ends_with(HintsCache::kBodyFileName) ? kMaxDocumentBytes : kMaxHeaderBytes, .maxDepth = 32};
}

}  // namespace

HintsCache::HintsCache(const platform::files::DataFolder* folder, std::string headerFileName)
    : folder_(folder), headerFileName_(std::move(headerFileName)) {}

bool HintsCache::Exists(const std::string& path) const { return folder_ && folder_->exists(path); }

std::optional<nlohmann::json> HintsCache::Read(const std::string& path) const {
  const std::optional<std::string> bytes = folder_ ? folder_->read(path) : std::nullopt;
  if (!bytes) return std::nullopt;
  std::string reason;
  auto value = platform::files::fromCompact(*bytes, LimitsFor(path), &reason);
  if (!value) Debug::LogWarning("HintsScript: damaged cache file " + path + ": " + reason);
  return value;
}

bool HintsCache::WriteChecked(const std::string& path, const nlohmann::json& value) const {
  if (!folder_ || !folder_->write(path, platform::files::toCompact(value))) {
    Debug::LogError("HintsScript: could not write " + path);
    return false;
  }
  const std::optional<nlohmann::json> back = Read(path);
  if (!back || *back != value) {
    Debug::LogError("HintsScript: " + path + " does not read back as written");
    return false;
  }
  return true;
}

// Copies the parsed value, not the bytes, so a damaged source is never written to the target.
bool HintsCache::CopyChecked(const std::string& from, const std::string& to) const {
  const std::optional<nlohmann::json> value = Read(from);
  return value && WriteChecked(to, *value);
}

bool HintsCache::PromoteDownloaded() const {
  if (!CopyChecked(bodyDownloadPath(), bodyPath())) {
    Debug::LogError("HintsScript: the fetched hint document could not be put in use; the old pair stays");
    return false;
  }
  // The header comes last so that it never announces a document that is not yet in place. If this
  // copy fails, the new document stays beside the old header.
  if (!CopyChecked(headerDownloadPath(), headerPath())) {
    Debug::LogError("HintsScript: the fetched header could not be put in use; the next load fetches again");
    return false;
  }
  return true;
}

void HintsCache::RemoveInUsePair() const {
  if (!folder_) return;
  // The header goes first: a stop between the two calls leaves a document without a header, not a
  // header without its document.
  folder_->removeFile(headerPath());
  folder_->removeFile(bodyPath());
}

}  // namespace HintsManager
