/*
 * Checks what a SettingsStore keeps when its file is saved, damaged, locked, read-only, short of
 * disk space or behind a link. The usual path is to write through one store, end its scope and
 * open another on the same file, so that values can only come from disk. Outside trouble is
 * produced for real: a forked child is killed while saving, another process holds SQLite's lock,
 * and a substitute SQLite file system refuses writes. Opening is where a store finds and logs such
 * trouble, so LogCapture has to exist before the store does.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/settings_store.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

using platform::store::SettingsStore;

namespace {

class Store : public ::testing::Test {
 protected:
  TempFolder folder;
  // The "app" folder does not exist yet, so the store has to create it; tests that put something
  // there first create it themselves.
  std::filesystem::path file = folder / "app/settings.sqlite";
};

TEST_F(Store, ValuesAreReadableAtOnceAndPersistOnlyOnceSaved) {
  {
    // The inner scope closes this store before the file is opened again.
    SettingsStore store(file);
    store.setInt("prevs_gameSound", 1);
    store.setFloat("played", 12.5f);
    store.setString("prevs_saveGame", R"({"playercolor":0})");
    EXPECT_EQ(store.getInt("prevs_gameSound", -1), 1);
    EXPECT_EQ(store.getFloat("played"), 12.5f);
    EXPECT_TRUE(store.save());
    // Set after the save and visible here, but missing after reopening: closing a store does not
    // save it.
    store.setInt("unsaved", 7);
    EXPECT_TRUE(store.hasKey("unsaved"));
  }
  SettingsStore reopened(file);
  EXPECT_EQ(reopened.getInt("prevs_gameSound", -1), 1);
  EXPECT_EQ(reopened.getFloat("played"), 12.5f);
  EXPECT_EQ(reopened.getString("prevs_saveGame"), R"({"playercolor":0})");
  EXPECT_FALSE(reopened.hasKey("unsaved"));
}

TEST_F(Store, KindsDefaultsAndDeletes) {
  SettingsStore store(file);
  store.setString("name", "Liam");
  EXPECT_EQ(store.getInt("name", 4), 4);  // another kind reads as the default
  EXPECT_EQ(store.getFloat("missing", 0.5f), 0.5f);
  EXPECT_EQ(store.getString("missing", "-"), "-");
  store.setInt("name", 3);  // a key can change its kind
  EXPECT_EQ(store.getInt("name"), 3);
  store.setInt("gone", 1);
  store.save();
  // The key is already in the file, so the deletion has to reach the disk with the next save and
  // not just hide the value here.
  store.deleteKey("gone");
  EXPECT_FALSE(store.hasKey("gone"));
  store.save();
  SettingsStore reopened(file);
  EXPECT_FALSE(reopened.hasKey("gone"));
  EXPECT_EQ(reopened.getInt("name"), 3);
  // One save carries both steps in order: the old rows go, and the key set afterwards stays.
  reopened.deleteAll();
  reopened.setInt("after", 1);
  reopened.save();
  SettingsStore cleared(file);
  EXPECT_FALSE(cleared.hasKey("name"));
  EXPECT_TRUE(cleared.hasKey("after"));
}

TEST_F(Store, KeysAndTextsAreStoredVerbatim) {
  // Pasted into an SQL statement, this key would end it and drop a table; it must be handled as
  // plain data.
  const std::string key = "x'); DROP TABLE settings; --";
  // The length of 19 is needed because the literal holds a nul byte, where a plain conversion
  // would stop.
  const std::string text = std::string("quote ' \" nul \0 end", 19) + " ünïcode";
  {
    SettingsStore store(file);
    store.setString(key, text);
    // The empty string is a valid key. The smallest int is written as a difference because
    // 2147483648 does not fit an int.
    store.setInt("", -2147483647 - 1);
    ASSERT_TRUE(store.save());
  }
  SettingsStore reopened(file);
  EXPECT_EQ(reopened.getString(key), text);
  EXPECT_EQ(reopened.getInt("", 0), -2147483647 - 1);
}

TEST_F(Store, ADamagedFileIsSetAsideAndAFreshStoreStarts) {
  std::filesystem::create_directories(file.parent_path());
  // 4096 bytes of 'Z' lack SQLite's header. The temporary stream closes at the end of the
  // statement, so the bytes are in the file before the store opens it.
  std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a');
  LogCapture log;
  SettingsStore store(file);
  EXPECT_TRUE(store.isPersistent());
  EXPECT_TRUE(log.contains("damaged"));
  int asides = 0;
  // Compares only the start of the name, so whatever follows "damaged-" is free to vary.
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    asides += entry.path().filename().string().starts_with("settings.sqlite.damaged-");
  EXPECT_EQ(asides, 1);
  store.setInt("fresh", 1);
  EXPECT_TRUE(store.save());
  EXPECT_EQ(SettingsStore(file).getInt("fresh"), 1);
}

TEST_F(Store, AFolderThatCannotHoldTheFileKeepsValuesInMemory) {
  // An ordinary file takes the folder's name, so the folder cannot be created.
  folder.write("app", "a file where the store's folder should be");
  LogCapture log;
  SettingsStore store(file);
  EXPECT_FALSE(store.isPersistent());
  store.setInt("x", 1);
  EXPECT_EQ(store.getInt("x"), 1);
  // A store in memory reports the failed save, though its values stay readable.
  EXPECT_FALSE(store.save());
}

// A child process saves over and over and is killed in the middle; every
// save it reported complete must be readable, and the store never torn: each
// save writes a counter with a matching entry, both or neither.
TEST_F(Store, SurvivesAKillDuringSaves) {
  // Carries the number of each finished save from the child to the parent.
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    // Opened after the fork, since an SQLite connection must not be carried into a child process.
    SettingsStore store(file);
    for (int i = 1;; ++i) {
      store.setInt("counter", i);
      store.setString("entry" + std::to_string(i), "value " + std::to_string(i));
      // Length and letter change with i, so a mix of two saves would be noticed: i = 30 gives 2030
      // times 'e'.
      store.setString("big", std::string(2000 + i % 100, static_cast<char>('a' + i % 26)));
      // _exit() skips the cleanup of the test program, which belongs to the parent. The codes 3
      // and 4 show up in the parent's failure message.
      if (!store.save()) ::_exit(3);
      // Written only after save() has returned, so a number in the pipe proves that its save was
      // complete.
      if (::write(report[1], &i, sizeof i) != sizeof i) ::_exit(4);
    }
  }
  ::close(report[1]);
  // The parent has closed its own write end by now; otherwise the loop that drains the pipe after
  // the kill would never see its end and would block.
  int lastReported = 0, value = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Waits for 40 reported saves, so the kill hits a store well in use. The time is looked at
  // between reads.
  while (lastReported < 40 && std::chrono::steady_clock::now() < deadline &&
         ::read(report[0], &value, sizeof value) == sizeof value)
    lastReported = value;
  ::kill(child, SIGKILL);
  while (::read(report[0], &value, sizeof value) == sizeof value) lastReported = value;
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Only a death by signal counts; a child that left through _exit() had a failed save or report.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << WEXITSTATUS(status);
  ASSERT_GE(lastReported, 40);

  LogCapture log;
  SettingsStore store(file);
  EXPECT_FALSE(log.contains("damaged"));
  // With 57 as the last number reported, the counter may be 57 or 58.
  const int counter = store.getInt("counter");
  EXPECT_GE(counter, lastReported);
  EXPECT_LE(counter, lastReported + 1);  // killed after the commit, before the report
  for (int i = 1; i <= counter; ++i)
    ASSERT_EQ(store.getString("entry" + std::to_string(i)), "value " + std::to_string(i));
  // Counter and entry belong to one save, so an entry beyond the counter would mean a save was
  // applied in part.
  EXPECT_FALSE(store.hasKey("entry" + std::to_string(counter + 1)));
  EXPECT_EQ(store.getString("big"), std::string(2000 + counter % 100, static_cast<char>('a' + counter % 26)));
}

}  // namespace

namespace {

// Sorted, because a directory is listed in no particular order.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The store is closed on return, so callers can lock or patch the file afterwards.
void saveValues(const std::filesystem::path& file, const std::vector<std::pair<std::string, int>>& values) {
  SettingsStore store(file);
  for (const auto& [key, value] : values) store.setInt(key, value);
  ASSERT_TRUE(store.save());
}

// Another process holding the store file under an exclusive lock, as a
// second instance does in the middle of a save.
class LockingProcess {
 public:
  // Holds the lock for holdMs, or until release() when holdMs is negative.
  LockingProcess(const std::filesystem::path& file, int holdMs) {
    // Two pipes: over this one the child sends a byte once it has the lock, and the closing of
    // release_ tells it to let go.
    int locked[2];
    if (::pipe(locked) != 0 || ::pipe(release_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(locked[0]);
      ::close(release_[1]);
      // The connection is opened in the child, so the lock belongs to another process, as SQLite's
      // file locks require to conflict.
      sqlite3* db = nullptr;
      if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
          sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        ::_exit(3);
      const char ready = 1;
      if (::write(locked[1], &ready, 1) != 1) ::_exit(4);
      char ignored;
      // A hold of 3000 ms sleeps 3,000,000 microseconds. With a negative value the child blocks in
      // read() until the parent closes its end; read() then returns 0, and the lock is given up
      // normally.
      if (holdMs >= 0) ::usleep(static_cast<useconds_t>(holdMs) * 1000);
      else if (::read(release_[0], &ignored, 1) < 0) ::_exit(5);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      ::_exit(0);
    }
    ::close(locked[1]);
    ::close(release_[0]);
    char ready = 0;
    // Blocks until the child has the lock. If the child exits without it, the pipe ends, read()
    // returns 0 and holding() is false.
    holding_ = ::read(locked[0], &ready, 1) == 1;
    ::close(locked[0]);
  }
  ~LockingProcess() { release(); }
  bool holding() const { return holding_; }
  // Waits for the child to exit, so the lock is gone on return, even for a timed hold. The reset
  // of pid_ makes a second call, such as the destructor's, do nothing.
  void release() {
    if (pid_ <= 0) return;
    ::close(release_[1]);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_[2] = {-1, -1};
  bool holding_ = false;
};

// Every write of SQLite fails as on a full disk; reads and everything else
// go to the real file system. Installed as the default while in scope.
class FullDisk {
 public:
  FullDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    // Starts as a copy of the default file system, so everything not replaced below, such as
    // deleting files or checking paths, works as before.
    vfs_ = *real_;
    vfs_.zName = "full-disk";
    // SQLite allocates this many bytes for each open file: room for the wrapper and, behind it,
    // the real file object.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &FullDisk::open;
    vfs_.pAppData = this;
    // The 1 makes it the default, so a store opened in this scope uses it without knowing.
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Connections opened through this file system must be closed first, so a FullDisk has to be
  // declared before the store it affects.
  ~FullDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }

 private:
  struct File {
    // Must stay the first member: SQLite sees only a sqlite3_file pointer, which is cast to File
    // and back.
    sqlite3_file base;
    sqlite3_file* inner;
  };
  static sqlite3_file* inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->inner; }
  static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite passes the registered struct, and pAppData leads from it back to this object.
    auto& self = *static_cast<FullDisk*>(vfs->pAppData);
    auto* wrapped = reinterpret_cast<File*>(file);
    // The real file object lies directly behind the wrapper, in the space that szOsFile added.
    wrapped->inner = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    // Stays null if opening fails, because SQLite calls xClose on any file whose methods are set.
    wrapped->base.pMethods = nullptr;
    // The real file system gets its own struct, not the copy, whose pAppData has been replaced.
    const int code = self.real_->xOpen(self.real_, name, wrapped->inner, flags, outFlags);
    if (code == SQLITE_OK) wrapped->base.pMethods = &methods();
    return code;
  }
  static const sqlite3_io_methods& methods() {
    // The entries go by position. Only the write entry answers by itself, with SQLITE_FULL and
    // without touching the file; the others pass the call on to the inner file. Version 1 tells
    // SQLite not to use the entries after xDeviceCharacteristics, so they can be null.
    static const sqlite3_io_methods table = {
        1,
        [](sqlite3_file* f) { return inner(f)->pMethods->xClose(inner(f)); },
        [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
          return inner(f)->pMethods->xRead(inner(f), data, amount, offset);
        },
        [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; },
        [](sqlite3_file* f, sqlite3_int64 size) { return inner(f)->pMethods->xTruncate(inner(f), size); },
        [](sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); },
        [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xLock(inner(f), lock); },
        [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xUnlock(inner(f), lock); },
        [](sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); },
        [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); },
        [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); },
        nullptr,
        nullptr,
        nullptr,
        nullptr,  // shared memory: not in version 1
        nullptr,
        nullptr,
    };
    return table;
  }
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
};

// The lock is released while the store waits (first row) or only after the
// store gave up (second row); either way the file keeps its values.
struct LockCase {
  const char* name;
  // Passed on to LockingProcess: milliseconds, or negative to hold until release().
  int holdMs;
  bool opensTheFile;
};

// GoogleTest finds this by its argument type and prints the name in place of raw bytes.
void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class StoreLockedByAnotherProcess : public Store, public ::testing::WithParamInterface<LockCase> {};

TEST_P(StoreLockedByAnotherProcess, KeepsTheFileAndItsValues) {
  saveValues(file, {{"prevs_pointsPlayer", 4}, {"Offline_WonTurnier", 12}});
  LockingProcess other(file, GetParam().holdMs);
  // The lock must be held before the store opens, or the test would prove nothing.
  ASSERT_TRUE(other.holding());
  {
    LogCapture log;
    SettingsStore store(file);
    EXPECT_EQ(store.isPersistent(), GetParam().opensTheFile);
    EXPECT_FALSE(log.contains("damaged"));
    if (GetParam().opensTheFile) {
      EXPECT_EQ(store.getInt("Offline_WonTurnier"), 12);
    } else {
      EXPECT_TRUE(log.contains("in use by another process"));
      // The store now works in memory only; this 0 must not reach the file, where 12 is expected
      // after reopening.
      store.setInt("Offline_WonTurnier", 0);
      EXPECT_FALSE(store.save());
    }
  }
  other.release();
  // The store file alone: it was not set aside as damaged, and no journal was left.
  EXPECT_EQ(filesIn(file.parent_path()), std::vector<std::string>{"settings.sqlite"});
  SettingsStore reopened(file);
  EXPECT_EQ(reopened.getInt("prevs_pointsPlayer"), 4);
  EXPECT_EQ(reopened.getInt("Offline_WonTurnier"), 12);
}

// The last argument builds the test names from the case names, which may therefore hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Locks, StoreLockedByAnotherProcess,
                         ::testing::Values(LockCase{"ReleasedWhileTheStoreWaits", 3000, true},
                                           LockCase{"HeldUntilTheStoreGivesUp", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Store, AStoreWithKeysOutOfOrderIsSetAsideSoASaveNeverAddsAStaleRow) {
  saveValues(file, {{"aaaa_key", 1}, {"mmmm_key", 2}, {"zzzz_key", 3}});
  {  // swap two keys of equal length in the file: the table's order is broken
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(bytes)), std::istreambuf_iterator<char>());
    // Both places are found before anything is replaced; a later search for "zzzz_key" would hit
    // the copy just written.
    const auto first = content.find("aaaa_key"), last = content.find("zzzz_key");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    content.replace(first, 8, "zzzz_key");
    content.replace(last, 8, "aaaa_key");
    // The same stream was read before, and a file stream needs a seek between reading and writing.
    bytes.seekp(0);
    bytes.write(content.data(), static_cast<std::streamsize>(content.size()));
  }
  LogCapture log;
  {
    SettingsStore store(file);
    EXPECT_TRUE(log.contains("damaged"));
    // With the order broken, a lookup could miss the existing row and a save would add a second
    // one for the same key. A fresh file cannot hold such a leftover.
    store.setInt("aaaa_key", 9);
    ASSERT_TRUE(store.save());
  }
  EXPECT_EQ(SettingsStore(file).getInt("aaaa_key"), 9);
}

TEST_F(Store, AStoreMarkedReadOnlyInItsHeaderIsReplacedKeepingItsValues) {
  saveValues(file, {{"prevs_pointsCPU", 3}});
  {
    // Opened for reading and writing so that the content stays; opening for writing alone would
    // empty the file.
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(18);  // the file format's write version: above 2 means read-only
    bytes.put('\x03');
  }
  LogCapture log;
  {
    SettingsStore store(file);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(log.contains("damaged"));
    // Unlike a file of garbage, this one can still be read, so its values move to the replacement
    // although the log calls it damaged.
    EXPECT_EQ(store.getInt("prevs_pointsCPU"), 3);
    store.setInt("after", 1);
    EXPECT_TRUE(store.save());
  }
  SettingsStore reopened(file);
  EXPECT_EQ(reopened.getInt("after"), 1);
  EXPECT_EQ(reopened.getInt("prevs_pointsCPU"), 3);
}

TEST_F(Store, AFullDiskIsReportedAsSuchAndLeavesNoFileBehind) {
  // Created in advance, so that filesIn() has a folder to list whatever the store does.
  std::filesystem::create_directories(file.parent_path());
  LogCapture log;
  {
    // Declared before the store, so the store is closed while its file system is still registered.
    FullDisk full;
    SettingsStore store(file);
    EXPECT_FALSE(store.isPersistent());
    store.setInt("x", 1);
    EXPECT_EQ(store.getInt("x"), 1);
  }
  EXPECT_TRUE(log.contains("disk is full"));
  // The cause must be told apart: a full disk says nothing against the file's content.
  EXPECT_FALSE(log.contains("damaged"));
  EXPECT_TRUE(filesIn(file.parent_path()).empty());
}

// The store file or its journal as a link out of the folder, or dangling:
// refused, and nothing is written through it.
struct LinkCase {
  const char* name;
  // A file name inside the store's folder, at which the link is placed.
  const char* link;
  bool targetExists;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class StoreBehindALink : public Store, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(StoreBehindALink, IsRefusedAndNothingIsWrittenThroughIt) {
  const std::filesystem::path outside = folder / "outside/elsewhere.sqlite";
  std::filesystem::create_directories(outside.parent_path());
  std::filesystem::create_directories(file.parent_path());
  // Without this the link points at nothing, which create_symlink() allows.
  if (GetParam().targetExists) saveValues(outside, {{"theirs", 1}});
  const auto before = GetParam().targetExists ? std::filesystem::file_size(outside) : 0;
  std::filesystem::create_symlink(outside, file.parent_path() / GetParam().link);
  LogCapture log;
  {
    SettingsStore store(file);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(log.contains("symbolic link"));
    store.setInt("mine", 1);
    EXPECT_FALSE(store.save());
  }
  // For a dangling link this means still absent: a plain open that creates files would follow the
  // link and make the target.
  EXPECT_EQ(std::filesystem::exists(outside), GetParam().targetExists);
  if (GetParam().targetExists) {
    EXPECT_EQ(std::filesystem::file_size(outside), before);
    // Opened by its own path, which has no link at the file, so the store reads it normally.
    EXPECT_FALSE(SettingsStore(outside).hasKey("mine"));
  }
  // The link stays as it was, neither removed nor replaced by a new store file.
  EXPECT_TRUE(std::filesystem::is_symlink(file.parent_path() / GetParam().link));
}

// In the journal case the store file itself does not exist; SQLite would write its journal under
// the linked name and so outside the folder.
INSTANTIATE_TEST_SUITE_P(Links, StoreBehindALink,
                         ::testing::Values(LinkCase{"StoreLinkedOut", "settings.sqlite", true},
                                           LinkCase{"StoreLinkDangling", "settings.sqlite", false},
                                           LinkCase{"JournalLinkDangling", "settings.sqlite-journal", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A home or data folder reached through the user's own link: followed.
TEST_F(Store, AFolderReachedThroughALinkAboveTheFileIsFollowedAndKeepsTheValues) {
  // Only "real-home" is made here; "app" is left to the store, which has to create it through the
  // link.
  std::filesystem::create_directories(folder / "real-home");
  std::filesystem::create_symlink(folder / "real-home", folder / "home");
  const std::filesystem::path linked = folder / "home/app/settings.sqlite";
  {
    SettingsStore store(linked);
    EXPECT_TRUE(store.isPersistent());
    store.setInt("kept", 5);
    EXPECT_TRUE(store.save());
  }
  EXPECT_EQ(SettingsStore(linked).getInt("kept", 0), 5);
  // Looks past the link to show that the file landed in the real folder.
  EXPECT_TRUE(std::filesystem::exists(folder / "real-home/app/settings.sqlite"));
}

}  // namespace
