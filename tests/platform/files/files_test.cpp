/*
 * Exercises path cleaning, resource lookup, the writable data folder, the search for both folders
 * and the plain file functions on real files in temporary folders. Links that point to a second
 * temporary folder stand for every way out that a cleaned path cannot show, and the tests look at
 * the disk as well as at the returned values. The Locations tests change environment variables of
 * the whole process, so they must not run beside other threads that read them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <stdio.h>
#include <fstream>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/data_folder.h"
#include "platform/files/file_io.h"
#include "platform/files/locations.h"
#include "platform/files/relative_path.h"
#include "platform/files/resources.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

using namespace platform::files;

namespace {

// Dots and doubled slashes are dropped, and an empty text gives an empty path. "a/.." is refused
// even though it would end inside. The last text needs its length of 3 spelled out, since a plain
// literal would end at the zero byte.
TEST(RelativePaths, OnlyPathsThatStayInsideAreAccepted) {
  EXPECT_EQ(cleanRelative("RidAzuro/Assets/./x.png"), std::filesystem::path("RidAzuro/Assets/x.png"));
  EXPECT_EQ(cleanRelative("a//b/"), std::filesystem::path("a/b"));
  EXPECT_EQ(cleanRelative(""), std::filesystem::path());
  for (std::string_view bad : std::initializer_list<std::string_view>{"/etc/passwd", "../x", "a/../../x", "a/..",
                                                                      "a\\b", std::string_view("a\0b", 3)})
    EXPECT_FALSE(cleanRelative(bad).has_value()) << bad;
}

// The files are written in the constructor body, after the member resources has been built on the
// still empty folder. The lookups therefore only work because files that appear later are found
// too.
class ResourceFolder : public ::testing::Test {
 protected:
  ResourceFolder() {
    assets.write("vosk", "");
    assets.write("Hints/HintsSettings.json", R"({"launches": 3})");
    assets.write("Hints/HintsSettings.asset", "other");  // a second match: the first by name wins
    assets.write("localizedtext_en.json", R"({"items": []})");
    assets.write("broken.json", "{");
    assets.write("r1.dat", "1");
    assets.write("r2.dat", "2");
    outside.write("secret.txt", "no");
    std::filesystem::create_directory_symlink(outside.path(), assets / "linked");
  }
  TempFolder assets, outside;
  // Must stay below assets: members are initialised in the order they are declared, and this one
  // reads assets.path().
  Resources resources{assets.path()};
};

TEST_F(ResourceFolder, NamesWithoutExtensionFindTheirFile) {
  EXPECT_TRUE(resources.exists("vosk"));
  EXPECT_FALSE(resources.exists("app"));
  // Both .asset and .json match the bare name, and ".asset" sorts first. With the extension given,
  // as in the next check, the JSON file is found instead.
  EXPECT_EQ(resources.resolve("Hints/HintsSettings")->filename(), "HintsSettings.asset");
  EXPECT_EQ(resources.readJson("Hints/HintsSettings.json")->at("launches"), 3);
  EXPECT_FALSE(resources.exists("Hints"));  // a folder is no resource
  LogCapture log;
  // The bare name does resolve to broken.json; what fails is parsing its lone brace, and the log
  // has to name the resource.
  EXPECT_FALSE(resources.readJson("broken").has_value());
  EXPECT_TRUE(log.contains("broken"));
}

TEST_F(ResourceFolder, PackagedFilesByFullNameAndNothingOutside) {
  EXPECT_EQ(resources.readPackagedFile("r2.dat"), "2");
  EXPECT_FALSE(resources.readPackagedFile("r2").has_value());
  // Only files directly in the assets folder are listed, sorted by name: the Hints folder, its
  // files and the link do not appear.
  EXPECT_EQ(resources.listPackagedFiles(),
            (std::vector<std::string>{"broken.json", "localizedtext_en.json", "r1.dat", "r2.dat", "vosk"}));
  // Built from the outside folder's own name, so when both temporary folders share a parent this
  // points at a file that exists, and the refusal is not just a missing file.
  EXPECT_FALSE(resources.exists("../" + outside.path().filename().string() + "/secret.txt"));
  EXPECT_FALSE(resources.exists("linked/secret.txt"));
  EXPECT_FALSE(resources.exists("linked/secret"));
  EXPECT_FALSE(resources.exists(outside.path().string() + "/secret.txt"));
}

// The "data" folder does not exist when the DataFolder is built; the first makeFolder creates it
// along with the nested folders.
TEST(DataFolders, WriteReadCopyAndRemoveInside) {
  TempFolder root;
  DataFolder data(root / "data");
  EXPECT_FALSE(data.exists("RidAzuro"));
  ASSERT_TRUE(data.makeFolder("RidAzuro/Assets"));
  ASSERT_TRUE(data.write("RidAzuro/Assets/appsInfoConfig.json", "first"));
  ASSERT_TRUE(data.write("RidAzuro/Assets/appsInfoConfig.json", "second"));  // replaced as a whole
  EXPECT_EQ(data.read("RidAzuro/Assets/appsInfoConfig.json"), "second");
  // Nothing has made the Hints folder yet, so copy has to create the target's parent itself.
  ASSERT_TRUE(data.copy("RidAzuro/Assets/appsInfoConfig.json", "Hints/copy.json"));
  EXPECT_EQ(data.read("Hints/copy.json"), "second");
  for (const auto& entry : std::filesystem::directory_iterator(root / "data/RidAzuro/Assets"))
    EXPECT_EQ(entry.path().filename(), "appsInfoConfig.json");  // no temporary file left
  EXPECT_TRUE(data.removeFolder("RidAzuro/Assets"));
  EXPECT_FALSE(data.exists("RidAzuro/Assets"));
  EXPECT_TRUE(data.exists("RidAzuro"));
}

// The first argument is moved onto the second: afterwards the source name is gone and the target
// holds the source's files only, never a mix of old and new.
TEST(DataFolders, AFolderReplacesAnotherAsAWhole) {
  TempFolder root, outside;
  DataFolder data(root / "data");
  ASSERT_TRUE(data.write("Set/Staging/new.png", "new"));
  EXPECT_TRUE(data.replaceFolder("Set/Staging", "Set/Assets")) << "no old folder yet";
  EXPECT_EQ(data.read("Set/Assets/new.png"), "new");
  EXPECT_FALSE(data.exists("Set/Staging"));
  ASSERT_TRUE(data.write("Set/Staging/newer.png", "newer"));
  EXPECT_TRUE(data.replaceFolder("Set/Staging", "Set/Assets"));
  EXPECT_EQ(data.read("Set/Assets/newer.png"), "newer");
  EXPECT_FALSE(data.exists("Set/Assets/new.png")) << "nothing of the old folder is left";
  EXPECT_FALSE(data.exists("Set/Staging"));
  EXPECT_FALSE(data.replaceFolder("Set/Missing", "Set/Assets"));
  EXPECT_EQ(data.read("Set/Assets/newer.png"), "newer") << "a failed replace changes nothing";
  outside.write("keep.txt", "mine");
  // A link is refused both as the folder to replace and as the folder to move, so neither the
  // link's target nor the existing Assets folder is touched.
  std::filesystem::create_directory_symlink(outside.path(), root / "data/Set/Link");
  EXPECT_FALSE(data.replaceFolder("Set/Assets", "Set/Link"));
  EXPECT_FALSE(data.replaceFolder("Set/Link", "Set/Other"));
  EXPECT_TRUE(std::filesystem::exists(outside / "keep.txt"));
  EXPECT_EQ(data.read("Set/Assets/newer.png"), "newer");
}

TEST(DataFolders, RefusesEverythingThatLeadsOut) {
  TempFolder root, outside;
  outside.write("keep/precious.txt", "mine");
  DataFolder data(root.path());
  std::filesystem::create_directory_symlink(outside / "keep", root / "link");
  LogCapture log;
  EXPECT_FALSE(data.removeFolder(".."));
  // cleanRelative lets an empty path through, so that check alone would not keep removeFolder from
  // taking the data folder itself.
  EXPECT_FALSE(data.removeFolder(""));
  EXPECT_FALSE(data.removeFolder((outside / "keep").string()));
  // "link" is a clean relative path; only a look at the disk shows that it leads out.
  EXPECT_FALSE(data.removeFolder("link"));
  EXPECT_FALSE(data.write("link/evil.txt", "x"));
  EXPECT_FALSE(data.write("../escape.txt", "x"));
  EXPECT_FALSE(data.read("link/precious.txt").has_value());
  EXPECT_TRUE(std::filesystem::exists(outside / "keep/precious.txt"));
  EXPECT_FALSE(std::filesystem::exists(outside / "keep/evil.txt"));
  EXPECT_TRUE(log.contains("outside the data folder"));

  // A link inside a removed folder goes, what it points at stays.
  ASSERT_TRUE(data.makeFolder("cache"));
  std::filesystem::create_directory_symlink(outside / "keep", root / "cache/inner");
  EXPECT_TRUE(data.removeFolder("cache"));
  EXPECT_TRUE(std::filesystem::exists(outside / "keep/precious.txt"));
}

// The order is: configured path, BG_DATA_DIR, XDG_DATA_HOME, then HOME. The first two are used as
// given, while the last two get the application name appended, so that applications sharing those
// folders stay apart.
TEST(Locations, DataFolderFollowsConfigurationThenEnvironment) {
  const char* saved = std::getenv("BG_DATA_DIR");
  // Copied into a string because the pointer from getenv may not survive the setenv calls below.
  const std::string restore = saved ? saved : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("BG_DATA_DIR", "/tmp/bg-data", 1);
  EXPECT_EQ(dataFolderFor("backgammon"), "/tmp/bg-data");
  EXPECT_EQ(dataFolderFor("backgammon", std::filesystem::path("/elsewhere")), "/elsewhere");
  ::unsetenv("BG_DATA_DIR");
  ::setenv("XDG_DATA_HOME", "/home/someone/.data", 1);
  EXPECT_EQ(dataFolderFor("backgammon"), "/home/someone/.data/backgammon");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(dataFolderFor("backgammon"), "/home/someone/.local/share/backgammon");
  ::setenv("HOME", home.c_str(), 1);
  if (saved) ::setenv("BG_DATA_DIR", restore.c_str(), 1);
}

TEST(PackagedAssets, LanguageFilesAreReadFromTheAssetsFolder) {
  // Uses the real assets folder, not a temporary one, so the test must run where findAssetsFolder
  // can find it.
  Resources resources(findAssetsFolder());
  const auto path = resources.packagedFilePath("localizedtext_en.json");
  ASSERT_TRUE(path.has_value());
  const auto english = resources.readJson("localizedtext_en");
  ASSERT_TRUE(english.has_value());
  EXPECT_TRUE(english->at("items").is_array());
}

TEST(Locations, AssetsFolderComesFromTheEnvironmentFirst) {
  const char* saved = std::getenv("BG_ASSETS");
  const std::string restore = saved ? saved : "";
  // Holds no marker file: a folder named by BG_ASSETS is taken without one, unlike those found by
  // searching.
  TempFolder assets;
  ::setenv("BG_ASSETS", assets.path().c_str(), 1);
  EXPECT_EQ(findAssetsFolder(), assets.path());
  ::unsetenv("BG_ASSETS");
  if (saved) ::setenv("BG_ASSETS", restore.c_str(), 1);
}

}  // namespace

namespace {

// Another thread keeps swapping a sub-folder of the data folder with a link
// to a folder outside while files are written into the sub-folder: nothing
// may ever land outside.
TEST(DataFolders, ASwapOfAFolderForALinkNeverLeadsAWriteOut) {
  TempFolder root, outside;
  DataFolder data(root.path());
  ASSERT_TRUE(data.makeFolder("sub"));
  std::filesystem::create_directory_symlink(outside.path(), root / "spare");
  std::atomic<bool> stop{false};
  // RENAME_EXCHANGE swaps both names in one step, so "sub" is either the real folder or the link
  // at any moment and is not missing in between.
  std::thread swapper([&] {
    const std::string sub = (root / "sub").string(), spare = (root / "spare").string();
    while (!stop) ::renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, spare.c_str(), RENAME_EXCHANGE);
  });
  LogCapture log;  // the refusals
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // The results are ignored, since each call may meet the folder or the link and succeed or be
  // refused by chance. The loop ends after 20000 rounds or two seconds, whichever comes first.
  for (int i = 0; i < 20000 && std::chrono::steady_clock::now() < deadline; ++i) {
    data.write("sub/file" + std::to_string(i), "x");
    data.read("sub/file" + std::to_string(i));
  }
  // Must come before join, which would otherwise wait forever.
  stop = true;
  swapper.join();
  std::vector<std::string> leaked;
  for (const auto& entry : std::filesystem::directory_iterator(outside.path()))
    leaked.push_back(entry.path().filename());
  // front() needs a non-empty list; the message is only evaluated when the check fails, and then
  // there is an entry.
  EXPECT_TRUE(leaked.empty()) << leaked.size() << " files written outside, the first " << leaked.front();
}

TEST(FileIo, ReadsStopAtTheSizeLimitAndFailedWritesLeaveNoTemporaryFile) {
  TempFolder folder;
  folder.write("ten.txt", "0123456789");
  // The limit is inclusive: ten bytes pass with 10. With 9 the file is refused, not cut short.
  EXPECT_EQ(readWholeFile(folder / "ten.txt", 10), "0123456789");
  EXPECT_FALSE(readWholeFile(folder / "ten.txt", 9).has_value());
  EXPECT_FALSE(readWholeFile(folder.path()).has_value());  // a folder is no file

  std::filesystem::create_directories(folder / "taken/inside");  // a folder where the file should go
  EXPECT_FALSE(writeAtomically(folder / "taken", "new"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) names.push_back(entry.path().filename());
  // directory_iterator gives no particular order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"taken", "ten.txt"}));
}

}  // namespace

namespace {

TEST(Locations, TheAssetsFolderIsTheMarkedOneNotTheFirstOfThatName) {
  TempFolder tree;
  // A build tree: build/tools/assets is CMake's folder, the real one is two levels up.
  std::filesystem::create_directories(tree.path() / "build/tools/assets");
  std::filesystem::create_directories(tree.path() / "assets");
  std::ofstream(tree.path() / "assets" / kAssetsMarker) << "marker\n";
  // The search looks for an "assets" folder at the start and then in each parent. Here
  // build/tools/assets has no marker and is passed over. Once the marker is removed, the result is
  // an empty path, not the best unmarked candidate.
  EXPECT_EQ(findAssetsFolderFrom(tree.path() / "build/tools"), tree.path() / "assets");
  std::filesystem::remove(tree.path() / "assets" / kAssetsMarker);
  EXPECT_EQ(findAssetsFolderFrom(tree.path() / "build/tools"), std::filesystem::path());
}

}  // namespace
