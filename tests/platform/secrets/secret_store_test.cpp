// The secret stores: the owner-only file and, under a session bus with an
// unlocked keyring, the Secret Service.
#include "platform/secrets/secret_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/secrets/file_secret_store.h"
#include "platform/secrets/secret_service_store.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using platform::secrets::FileSecretStore;
using platform::secrets::SecretServiceStore;
using platform::secrets::SecretStore;

// Polls the store until the answer has come (at most 15 s).
template <class Answer>
bool settle(SecretStore& store, const Answer& answered) {
  // A steady clock keeps the limit independent of changes to the system time.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // Asks before the first poll, so an answer given within the call itself needs no waiting.
  while (!answered() && std::chrono::steady_clock::now() < end) {
    store.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asked once more, because the last poll may have brought the answer just as the time ran out.
  return answered();
}

// Writes, reads back, removes and reads again through any store.
void roundTrip(SecretStore& store) {
  // Empty means no answer yet, which a plain bool could not tell from a failed write.
  std::optional<bool> wrote;
  store.write("password", "pä55-wörd", [&](bool ok) { wrote = ok; });
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(settle(store, [&] { return wrote.has_value(); }));
  EXPECT_TRUE(*wrote);
  // The outer optional says whether the answer came, the inner one whether there was a secret.
  std::optional<std::optional<std::string>> read;
  store.read("password", [&](std::optional<std::string> value) { read = value; });
  ASSERT_TRUE(settle(store, [&] { return read.has_value(); }));
  EXPECT_EQ(*read, std::optional<std::string>("pä55-wörd"));
  std::optional<bool> removed;
  store.remove("password", [&](bool ok) { removed = ok; });
  ASSERT_TRUE(settle(store, [&] { return removed.has_value(); }));
  EXPECT_TRUE(*removed);
  // Without the reset the earlier answer would satisfy settle() at once, and the old value would
  // be compared.
  read.reset();
  store.read("password", [&](std::optional<std::string> value) { read = value; });
  ASSERT_TRUE(settle(store, [&] { return read.has_value(); }));
  EXPECT_EQ(*read, std::nullopt);
}

TEST(FileSecretStore, WithoutASessionBusTheOwnerOnlyFileKeepsTheSecretAndTheLogNeverShowsIt) {
  TempFolder folder;
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied, because the pointer from getenv() need not stay valid once the variable is removed.
  const std::string saved = bus ? bus : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // Starts before the store is opened, as the choice of store is logged during opening.
  LogCapture log;
  auto store = platform::secrets::openSecretStore(folder.path(), "backgammon-test");
  // Restored before the first ASSERT, so a failure cannot leave later tests without the bus. A
  // variable that was empty ends up unset.
  if (!saved.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  ASSERT_EQ(store->kind(), "file");
  EXPECT_TRUE(log.contains("Secret store: file"));
  bool done = false;
  store->write("password", "hidden-value-1", [&](bool) { done = true; });
  ASSERT_TRUE(settle(*store, [&] { return done; }));
  struct stat info {};
  ASSERT_EQ(::stat((folder.path() / FileSecretStore::kFileName).c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others. The folder below also needs the execute bit to be entered.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(folder.path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_FALSE(log.contains("hidden-value-1"));
  // Uses the same key, so it replaces the value written above and then removes it.
  roundTrip(*store);
  // Only the file itself is left: no temporary files.
  int files = 0;
  // A bool adds 0 or 1. The file itself stays even though its last secret was removed.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(FileSecretStore, ALinkInPlaceOfTheFileIsRefusedAndADamagedFileReadsAsNothing) {
  TempFolder folder;
  const auto file = folder.path() / FileSecretStore::kFileName;
  // Valid content under the very key that is read, so following the link would show up as
  // "from-the-link" and not pass for a missing secret.
  const auto elsewhere = folder.path() / "elsewhere.json";
  { std::ofstream(elsewhere) << R"({"password": "from-the-link"})"; }
  std::filesystem::create_symlink(elsewhere, file);
  FileSecretStore store(file);
  std::optional<std::optional<std::string>> read;
  store.read("password", [&](std::optional<std::string> value) { read = value; });
  ASSERT_TRUE(settle(store, [&] { return read.has_value(); }));
  EXPECT_EQ(*read, std::nullopt);
  std::optional<bool> wrote;
  store.write("password", "new", [&](bool ok) { wrote = ok; });
  ASSERT_TRUE(settle(store, [&] { return wrote.has_value(); }));
  EXPECT_FALSE(*wrote);  // nothing is written through or over the link
  std::ifstream target(elsewhere);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), R"({"password": "from-the-link"})");

  // Removes the link, not its target, so the next line creates an ordinary file in that place.
  std::filesystem::remove(file);
  { std::ofstream(file) << "{not json"; }
  read.reset();
  store.read("password", [&](std::optional<std::string> value) { read = value; });
  ASSERT_TRUE(settle(store, [&] { return read.has_value(); }));
  EXPECT_EQ(*read, std::nullopt);
}

// Runs only under a session bus with a Secret Service (the keyring test of CTest starts one).
TEST(SecretServiceStore, AnUnlockedKeyringKeepsTheSecretThroughAsynchronousCalls) {
  // Skips where the variable is not set, so machines without a test keyring do not report a
  // failure.
  if (!std::getenv("BG_TEST_KEYRING")) GTEST_SKIP() << "no test keyring (run by the keyring test)";
  ASSERT_TRUE(SecretServiceStore::available());
  TempFolder folder;
  LogCapture log;
  auto store = platform::secrets::openSecretStore(folder.path(), "backgammon-test");
  ASSERT_EQ(store->kind(), "secret service");
  EXPECT_TRUE(log.contains("Secret store: secret service"));
  roundTrip(*store);
  // With the keyring in use, the secret must not be on disk as well.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / FileSecretStore::kFileName));
  EXPECT_FALSE(log.contains("pä55-wörd"));
}

}  // namespace
