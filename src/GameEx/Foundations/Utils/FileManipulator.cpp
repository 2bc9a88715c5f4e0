/*
 * Turns a table or a string into text of the form "local name = ... return name" and hands it to
 * the save queue under the writable directory. Tables go through TableWriter, which recurses into
 * nested tables and asserts on a cycle. TableFileReader parses the same format, so quoting, number
 * form and the reserved words have to change on both sides together. The account variants first
 * ask AppGlobals for the file name and write nothing without one.
 */
#include "GameEx/Foundations/Utils/FileManipulator.h"

#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "GameEx/Foundations/Utils/TableFileReader.h"
#include "core/AppGlobals.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveQueue.h"

namespace {

// Decides whether an entry is written at all; when false, key and value are both dropped. NaN and
// infinity are refused because the reader's number syntax has no form for them.
bool writable_value(const engine::Value& v) {
    switch (v.type()) {
        case engine::Value::Type::String:
        case engine::Value::Type::Boolean:
        case engine::Value::Type::Table: return true;
        case engine::Value::Type::Number: return std::isfinite(v.as_number());
        default: return false;
    }
}

// Writes string keys first, in the order for_each visits them, then indexes 1 to len() ascending,
// then the remaining number keys.
class TableWriter {
public:
    std::string table(const engine::Value& t, int depth) {
        const engine::Table* self = &t.as_table();
        // open_ holds the tables between the root and this one and loses each on the way out, so a
        // table reached by two separate branches is written twice, while one met inside itself
        // stops the recursion here.
        ERROR_ASSERT(open_.insert(self).second, "[FileManipulator][formatTable] : table contains itself");
        std::string out = "{\n";
        std::string indent(4 * depth, ' ');
        std::vector<engine::Table::Entry> numbers;
        int64_t sequence = t.as_table().len();
        t.as_table().for_each([&](const engine::Value& k, const engine::Value& v) {
            if (!writable_value(v)) return;
            if (k.is_string()) {
                const std::string& key = k.as_string();
                out += indent + (FileManipulator::isIdentifier(key) ? key : "[" + FileManipulator::quote(key) + "]");
                out += " = " + value(v, depth) + ",\n";
            } else if (k.is_number() && std::isfinite(k.as_number())) {
                numbers.emplace_back(k, v);
            }
        });
        // Indexes are written out, so a skipped value leaves the others in place: a function at
        // index 2 of 3 gives [1] and [3], not a shifted list.
        for (int64_t i = 1; i <= sequence; ++i) {
            engine::Value v = t.get(engine::Value(static_cast<double>(i)));
            if (writable_value(v)) out += indent + "[" + std::to_string(i) + "] = " + value(v, depth) + ",\n";
        }
        for (const auto& [k, v] : numbers) {
            double n = k.as_number();
            // Already written by the loop above. With a sequence of 3, key 2 is skipped here,
            // while 0, 2.5 and 7 are written.
            if (n >= 1 && n <= static_cast<double>(sequence) && std::floor(n) == n) continue;
            out += indent + "[" + FileManipulator::formatNumber(n) + "] = " + value(v, depth) + ",\n";
        }
        // Entries are indented by 4 * depth and the brace by one level less, so depth must be at
        // least 1.
        out += std::string(4 * (depth - 1), ' ') + "}";
        open_.erase(self);
        return out;
    }

private:
    std::string value(const engine::Value& v, int depth) {
        switch (v.type()) {
            case engine::Value::Type::Table: return table(v, depth + 1);
            case engine::Value::Type::String: return FileManipulator::quote(v.as_string());
            case engine::Value::Type::Number: return FileManipulator::formatNumber(v.as_number());
            default: return v.as_bool() ? "true" : "false";
        }
    }
    std::unordered_set<const engine::Table*> open_;  // tables on the current path
};

}  // namespace

FileManipulator& FileManipulator::getInstance() {
    static FileManipulator instance;
    return instance;
}

// Read from the file layer on every call so that a test's fresh directory is honoured.
std::string FileManipulator::getPath() const { return engine::FileUtils::instance().writable_dir(); }

std::string FileManipulator::pathFor(const std::string& fileName) const { return getPath() + fileName + kExtension; }

bool FileManipulator::writeToFile(const std::string& fileName, const std::string& tableName,
                                  const engine::Value& table) {
    return write(fileName, formatTableToString(tableName, table));
}

bool FileManipulator::writeToFileWithID(const std::string& fileName, const std::string& tableName,
                                        const engine::Value& table) {
    auto name = AppGlobals::instance().account_file_name(fileName);
    return name && writeToFile(*name, tableName, table);
}

bool FileManipulator::writeToFileWithIDLater(const std::string& fileName, const std::string& tableName,
                                             const engine::Value& table) {
    auto name = AppGlobals::instance().account_file_name(fileName);
    if (!name) return false;
    // The text is made here, before queuing, so changes to the table after this call do not reach
    // this save. The callback holds its own copy of the name because it can run after this
    // function has returned.
    engine::SaveQueue::save_later(pathFor(*name), formatTableToString(tableName, table), TableFileReader::whole,
                                  [file = *name](bool ok) {
                                      if (!ok) engine::log("[FileManipulator] could not save " + file);
                                  });
    return true;
}

bool FileManipulator::writeStringToFile(const std::string& fileName, const std::string& text) {
    return write(fileName, formatStringToString(text));
}

std::string FileManipulator::formatTableToString(const std::string& tableName, const engine::Value& table) const {
    // The reader refuses a name that fails this test, so such a file could not be loaded back.
    ERROR_ASSERT(isIdentifier(tableName), "[FileManipulator][formatTableToString] : bad table name " + tableName);
    return "local " + tableName + " = " + formatTable(table, 1) + "\nreturn " + tableName + "\n";
}

std::string FileManipulator::formatStringToString(const std::string& text) const {
    return "local str = " + quote(text) + "\nreturn str\n";
}

std::string FileManipulator::formatTable(const engine::Value& table, int depth) const {
    ERROR_ASSERT(table.is_table(), "[FileManipulator][formatTable] : not a table");
    return TableWriter().table(table, depth);
}

// A key such as true or 2x fails and is written as ["true"] or ["2x"], which the reader takes as a
// quoted key.
bool FileManipulator::isIdentifier(const std::string& text) {
    static const std::unordered_set<std::string> words = {"local", "return", "true", "false"};
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (text.empty() || !letter(text[0])) return false;
    for (char c : text)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return words.count(text) == 0;
}

std::string FileManipulator::quote(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that bytes from 128 up, as in UTF-8 text, do not compare as below 32 and are
    // copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 32) {
                    char buf[8];
                    // Three digits are written even for small codes: a tab followed by the
                    // character 1 becomes \0091, where \91 would be misread.
                    std::snprintf(buf, sizeof buf, "\\%03u", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string FileManipulator::formatNumber(double n) {
    char buf[40];
    // Up to 14 significant digits with trailing zeros dropped: 5 gives 5, 0.1 gives 0.1, 1e15
    // gives 1e+15. The reader accepts the exponent form.
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

bool FileManipulator::write(const std::string& fileName, const std::string& text) const {
    // The outcome is known here and goes back to the caller, whereas writeToFileWithIDLater can
    // only log it from its callback.
    if (engine::SaveQueue::save_now(pathFor(fileName), text, TableFileReader::whole)) return true;
    engine::log("[FileManipulator] could not save " + fileName);
    return false;
}
