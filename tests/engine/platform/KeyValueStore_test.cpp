/*
 * Drives the saved key/value table through its singleton and checks what survives a trip to disk.
 * Most cases set values, call reload() to drop what is in memory, then read again, so the answers
 * come from the file. Cases about damage go around the store and write, rename or remove the file
 * and its .bak themselves. Queued writes are settled by leaving a WorkerGate scope or by
 * Worker::finish() before the disk is checked.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Worker.h"
#include "engine/scene/Director.h"
#include "support/TestEnv.h"
#include "support/WorkerGate.h"

using namespace engine;

class KeyValueStoreTest : public testenv::EngineTest {
protected:
    KeyValueStore& store() { return KeyValueStore::instance(); }
    std::string file() const { return data_dir_ + KeyValueStore::kFileName; }
    // Puts the given text in place and leaves no backup beside it. A .bak left over from an
    // earlier write would let reload() recover from it and hide the broken text under test.
    void write_raw(const std::string& path, const std::string& text) {
        ASSERT_TRUE(FileUtils::write_file_atomic(path, text));
        std::filesystem::remove(path + ".bak");
    }
    // The file as it is on disk now, without waiting for the worker; null when absent.
    nlohmann::json on_disk() const {
        // parse() throws on text that is not JSON, so this helper suits files the store has
        // written whole, not the torn ones other cases make.
        auto text = FileUtils::read_file(file());
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
};

using testenv::WorkerGate;

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(store().has_key("music_enable"));
    EXPECT_TRUE(store().get_bool("music_enable", true));
    EXPECT_FALSE(store().get_bool("is_Unlimit_Power"));
    EXPECT_EQ(store().get_int("player_last_time", 1), 1);
    EXPECT_EQ(store().get_string("name", "-"), "-");
    // Asking for absent keys must not create the file either.
    EXPECT_FALSE(FileUtils::is_file(file()));
}

TEST_F(KeyValueStoreTest, EverySetIsOnDiskInTheWritableDirectory) {
    EXPECT_EQ(store().file_path(), file());
    EXPECT_TRUE(store().set_bool("first_in_1.1.0", false));
    // The value is above 2147483647, so a 32-bit step anywhere between the set and the reload
    // would change it.
    EXPECT_TRUE(store().set_int("player_last_time", 4102444800LL));  // past 2038
    EXPECT_TRUE(store().set_int("negative", -7));
    EXPECT_TRUE(store().set_string("nickname", "糖果 \"q\"\n"));
    store().reload();
    EXPECT_TRUE(store().has_key("first_in_1.1.0"));
    // The default is the opposite of the stored value: if the key were lost, this would read true
    // and fail.
    EXPECT_FALSE(store().get_bool("first_in_1.1.0", true));
    EXPECT_EQ(store().get_int("player_last_time"), 4102444800LL);
    EXPECT_EQ(store().get_int("negative"), -7);
    EXPECT_EQ(store().get_string("nickname"), "糖果 \"q\"\n");
}

TEST_F(KeyValueStoreTest, OverwriteAndRemoveLast) {
    store().set_int("n", 1);
    // The same key goes from an integer to a string; the last set decides the type as well as the
    // value.
    store().set_string("n", "one");
    store().set_bool("gone", true);
    EXPECT_TRUE(store().remove_key("gone"));
    // Removing a key that is not there counts as success, since the table already is as asked.
    EXPECT_TRUE(store().remove_key("never-there"));
    store().reload();
    EXPECT_EQ(store().get_string("n"), "one");
    EXPECT_FALSE(store().has_key("gone"));
}

TEST_F(KeyValueStoreTest, ValueOfAnotherTypeReadsAsTheDefault) {
    store().set_string("music_enable", "yes");
    // Asked with both defaults, to show that the answer follows the default and is not some
    // conversion of "yes".
    EXPECT_TRUE(store().get_bool("music_enable", true));
    EXPECT_FALSE(store().get_bool("music_enable", false));
    EXPECT_EQ(store().get_int("music_enable", 3), 3);
    EXPECT_TRUE(logged("\"music_enable\" holds a string, not a boolean"));
}

TEST_F(KeyValueStoreTest, BrokenFileLoadsTheBackupGeneration) {
    store().set_int("level", 7);
    store().set_int("level", 8);  // the file now holds 8, its backup 7
    // The empty text goes to a side file and is then renamed over the main one. Calling
    // write_raw() on file() itself would delete the .bak this case depends on.
    write_raw(file() + ".tmp", "");
    std::filesystem::rename(file() + ".tmp", file());  // torn main file, backup kept
    store().reload();
    EXPECT_EQ(store().get_int("level"), 7);
    EXPECT_TRUE(logged("unreadable " + file() + ": loaded the previous copy " + file() + ".bak"));
    // The next write keeps what was read.
    store().set_bool("music_enable", false);
    // The set above has to write the whole recovered table, not just its new key, or level would
    // be gone after this reload.
    store().reload();
    EXPECT_EQ(store().get_int("level"), 7);
    EXPECT_FALSE(store().get_bool("music_enable", true));
}

TEST_F(KeyValueStoreTest, MissingFileLoadsTheBackupGeneration) {
    store().set_string("k", "v");
    // This second write turns the first generation, which has only k, into the backup. With the
    // main file removed, k comes back and k2 does not.
    store().set_string("k2", "v2");
    std::filesystem::remove(file());
    store().reload();
    EXPECT_EQ(store().get_string("k"), "v");
    EXPECT_FALSE(store().has_key("k2"));
    EXPECT_TRUE(logged("missing " + file()));
}

TEST_F(KeyValueStoreTest, UnreadableFilesLoadAsEmptyWithAClearLine) {
    struct Row {
        const char* main;
        const char* backup;  // null: no backup
        const char* line;
    };
    // A null backup means no .bak at all, while "" writes an empty one: a copy that exists but
    // cannot be read, which is reported with a different line.
    for (Row r :
         {Row{"{\"a\": tru", nullptr, "is not valid JSON"}, Row{"[1, 2]", nullptr, "holds a list, not a table of keys"},
          Row{"garbage", "also garbage", "no readable copy of"}, Row{"\"text\"", "", "no readable copy of"}}) {
        SCOPED_TRACE(r.main);
        write_raw(file(), r.main);
        // The backup has to be written after the main file, because write_raw(file(), ...) removes
        // the .bak.
        if (r.backup) write_raw(file() + ".bak", r.backup);
        store().reload();
        EXPECT_FALSE(store().has_key("a"));
        EXPECT_TRUE(logged(r.line));
        std::filesystem::remove(file() + ".bak");
    }
}

TEST_F(KeyValueStoreTest, EntriesThatCannotBeReadAreDroppedAndTheRestKept) {
    // "huge" is 2^64 - 1, above the int64_t maximum of 2^63 - 1, so it is dropped instead of
    // wrapping to -1. "frac" is dropped too, not rounded to 1 or 2.
    write_raw(
        file(),
        R"({"ok": true, "n": 12, "s": "x", "frac": 1.5, "nil": null, "list": [1], "huge": 18446744073709551615})");
    store().reload();
    EXPECT_TRUE(store().get_bool("ok"));
    EXPECT_EQ(store().get_int("n"), 12);
    EXPECT_EQ(store().get_string("s"), "x");
    for (const char* k : {"frac", "nil", "list", "huge"}) {
        EXPECT_FALSE(store().has_key(k)) << k;
        EXPECT_TRUE(logged(std::string("dropped \"") + k + "\"")) << k;
    }
}

TEST_F(KeyValueStoreTest, FailedWriteIsReportedAndFlushedLater) {
    // A directory where the file goes makes the write's rename fail.
    std::filesystem::create_directory(file());
    EXPECT_FALSE(store().set_bool("music_enable", false));
    EXPECT_TRUE(logged("could not save"));
    EXPECT_FALSE(store().get_bool("music_enable", true));   // kept in memory
    EXPECT_FALSE(store().set_bool("music_enable", false));  // same value, still unsaved: tried again
    // Once the empty directory is gone the rename can succeed, and flush() writes the value that
    // was kept in memory.
    std::filesystem::remove(file());
    EXPECT_TRUE(store().flush());
    store().reload();
    EXPECT_FALSE(store().get_bool("music_enable", true));
}

TEST_F(KeyValueStoreTest, TextThatIsNotUtf8IsRefusedAndLaterWritesStillSave) {
    // The bytes ff and fe occur in no UTF-8 text, and the c3 in the next call opens a two-byte
    // sequence that is cut short. One is in a value and the other in a key, so both are checked.
    EXPECT_FALSE(store().set_string("nickname", "bad \xff\xfe"));
    EXPECT_FALSE(store().set_bool("bad \xc3", true));
    EXPECT_TRUE(logged("refused \"nickname\""));
    // A refused value is not kept in memory, unlike one whose write failed.
    EXPECT_FALSE(store().has_key("nickname"));
    EXPECT_TRUE(store().set_string("nickname", "糖果"));
    store().reload();
    EXPECT_EQ(store().get_string("nickname"), "糖果");
}

TEST_F(KeyValueStoreTest, ReloadFollowsTheWritableDirectory) {
    store().set_int("x", 1);
    std::string other = testenv::make_temp_dir();
    FileUtils::instance().set_writable_dir(other);
    store().reload();
    EXPECT_FALSE(store().has_key("x"));
    EXPECT_EQ(store().file_path(), other + KeyValueStore::kFileName);
    // The first directory still has its file, so going back and reloading must find x again.
    FileUtils::instance().set_writable_dir(data_dir_);
    store().reload();
    EXPECT_EQ(store().get_int("x"), 1);
    std::filesystem::remove_all(other);
}

TEST_F(KeyValueStoreTest, LaterWritesLandOnTheWorkerAndTheNewestValueWins) {
    struct Step {
        bool later;  // set_int_later, else set_int
        int64_t value;
    };
    struct Row {
        const char* name;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"later writes coalesce", {{true, 1}, {true, 2}, {true, 3}}},
        {"a write at once after a queued one", {{true, 1}, {false, 2}}},
        {"a queued write after one at once", {{false, 1}, {true, 2}}},
        {"at once between queued ones", {{true, 1}, {false, 2}, {true, 3}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has to start from an empty table. With only the main file removed, reload()
        // would take the previous row's value from the .bak.
        std::filesystem::remove(file());
        std::filesystem::remove(file() + ".bak");
        store().reload();
        const nlohmann::json none;
        {
            // The inner scope marks the turning point: before it ends the queued writes must not
            // have landed, and right after it the newest value must be on disk.
            WorkerGate gate;
            for (const Step& s : row.steps) {
                if (s.later) store().set_int_later("player_last_time", s.value);
                else EXPECT_TRUE(store().set_int("player_last_time", s.value));
                EXPECT_EQ(store().get_int("player_last_time"), s.value) << "readable at once";
                const auto disk = on_disk();
                // Null means there is no file yet; otherwise it holds an older value. For queued
                // 1, at once 2, queued 3, the disk shows nothing, then 2, then still 2.
                if (s.later) EXPECT_TRUE(disk.is_null() || disk["player_last_time"] != s.value) << "not by the caller";
                else EXPECT_EQ(disk["player_last_time"], s.value);
            }
        }
        // In the row that queues 1 and then writes 2 at once, a queued 1 landing late would put
        // the older value back; 2 has to stay.
        EXPECT_EQ(on_disk()["player_last_time"], row.steps.back().value);
        store().reload();
        EXPECT_EQ(store().get_int("player_last_time"), row.steps.back().value);
    }
    // The same value again is no write at all.
    std::filesystem::remove(file());
    // 3 is the value the last row left in memory, so the file removed just above must stay absent.
    store().set_int_later("player_last_time", 3);
    Worker::instance().finish();
    EXPECT_FALSE(FileUtils::is_file(file()));
}

TEST_F(KeyValueStoreTest, FailedLaterWriteIsReportedAndFlushedLater) {
    std::filesystem::create_directory(file());
    store().set_int_later("player_last_time", 42);
    // finish() lets the write run and fail, but completions wait for a frame, so one is stepped
    // before the log is checked.
    Worker::instance().finish();
    Director::instance().step(1.0 / 60);  // the worker's completion
    EXPECT_TRUE(logged("could not save " + file()));
    EXPECT_EQ(store().get_int("player_last_time"), 42);
    std::filesystem::remove(file());
    EXPECT_TRUE(store().flush());
    store().reload();
    EXPECT_EQ(store().get_int("player_last_time"), 42);
}
