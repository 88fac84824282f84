#pragma once
// Whole-file reads and atomic writes, by path or by name inside an open folder.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

constexpr std::size_t kMaxReadBytes = 256u << 20;

// The bytes of a regular file; nothing when it is missing, unreadable or larger than maxBytes.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);

// Like readWholeFile for the file `name` in the open folder `folder`; a
// symbolic link is never followed (nothing is read).
std::optional<std::string> readWholeFileAt(int folder, const std::string& name, std::size_t maxBytes = kMaxReadBytes);

// Writes to a temporary file beside the target, flushes it to disk and
// renames it over the target: a reader sees the old or the new content, never
// a part. False (nothing changed, no temporary file left) on failure.
bool writeAtomically(const std::filesystem::path& target, std::string_view bytes);

// Like writeAtomically for the file `name` in the open folder `folder`
// (a link named so is replaced, never followed).
bool writeAtomicallyAt(int folder, const std::string& name, std::string_view bytes);

}  // namespace platform::files
