/*
 * Finds the versions file and splits it into its two lines. Read tries the packaged file first and
 * then, if BG_VERSIONS_FILE is defined, that path; the first one that opens goes to Parse.
 */
#include "shell/profil/versions_file.h"

#include <fstream>
#include <sstream>

#include "config/debug.h"
#include "platform/files/resources.h"

namespace {

constexpr const char* kName = "versions.txt";

// std::getline removes only the "\n", so a line with a Windows ending would keep its "\r".
std::string WithoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

}  // namespace

VersionsFile VersionsFile::Parse(const std::string& text) {
  VersionsFile file;
  std::istringstream lines(text);
  std::string line;
  if (std::getline(lines, line)) file.engineVersion = WithoutLineEnd(line);
  if (std::getline(lines, line)) file.buildDate = WithoutLineEnd(line);
  // Set for an empty file too: it means that a file was read, not that it held both lines.
  file.found = true;
  return file;
}

VersionsFile VersionsFile::Read(const platform::files::Resources* resources) {
  if (resources)
    if (auto text = resources->readPackagedFile(kName)) return Parse(*text);
  std::string path = kName;
#ifdef BG_VERSIONS_FILE
  path = BG_VERSIONS_FILE;
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
  }
#endif
  Debug::Log("Cannot find file: " + path);
  return {};
}
