#pragma once
// The packaged "versions.txt" the build writes: line 1 the simulation
// engine's version, line 2 the build date. Read from the packaged files, else
// from the build's own folder of generated files (a build that is run in place).
#include <string>

namespace platform::files {
class Resources;
}

struct VersionsFile {
  std::string engineVersion;
  std::string buildDate;
  bool found = false;

  // Reads the file; a missing file is logged ("Cannot find file: ") and leaves both lines empty.
  static VersionsFile Read(const platform::files::Resources* resources);
  // The two lines of a file's text.
  static VersionsFile Parse(const std::string& text);
};
