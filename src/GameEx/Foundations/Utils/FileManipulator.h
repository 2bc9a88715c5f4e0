#pragma once
#include <string>

#include "engine/base/Value.h"

// Writes table files (one named table, or one string, as text that reads back as data) into the
// writable directory. Every write replaces the file atomically and keeps the previous generation
// as "<file>.bak"; a failed write is logged and reported, and the old file stays whole.
class FileManipulator {
public:
    static constexpr const char* kExtension = ".dat";

    static FileManipulator& getInstance();

    // The writable directory, ending with a separator. It is fixed at start-up, before any write.
    std::string getPath() const;
    // Full path of the table file of that file name.
    std::string pathFor(const std::string& fileName) const;

    bool writeToFile(const std::string& fileName, const std::string& tableName, const engine::Value& table);
    // The file name is PLAYER_ID followed by fileName; nothing is written when the id fails its check.
    bool writeToFileWithID(const std::string& fileName, const std::string& tableName, const engine::Value& table);
    // The same file written by the worker (engine::SaveQueue): returns at once, false only for an
    // id that fails its check; a failed write is logged and goes out again with the next save.
    bool writeToFileWithIDLater(const std::string& fileName, const std::string& tableName, const engine::Value& table);
    bool writeStringToFile(const std::string& fileName, const std::string& text);

    std::string formatTableToString(const std::string& tableName, const engine::Value& table) const;
    std::string formatStringToString(const std::string& text) const;
    // Text of one table at depth (the top table has depth 1). Functions, objects and non-finite
    // numbers are left out; a table that contains itself is an ERROR_ASSERT.
    std::string formatTable(const engine::Value& table, int depth) const;

    // A bare key or table name: a letter or underscore, then letters, digits or underscores, and
    // not one of the format's words.
    static bool isIdentifier(const std::string& text);
    static std::string quote(const std::string& text);
    static std::string formatNumber(double n);

private:
    FileManipulator() = default;
    bool write(const std::string& fileName, const std::string& text) const;
};
