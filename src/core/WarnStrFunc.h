#pragma once
#include <string>
#include <vector>

#include "engine/base/Value.h"

// The sensitive-word filter: a character tree built once from the word list carrow_warn_str
// (res/script), walked over a text to find or mask listed words.
//
//   if (WarnStrFunc::getInstance().isWarningInPutStr(nickname)) refuse();
//
// Texts are cut into units without decoding: a byte below 128 is one unit, a byte of 128 or more
// starts a unit of three bytes. Spaces inside a word do not stop its match; the first word end
// reached ends a match (the shorter of two words that share a start wins). Every start position
// is tried, also when the text ends inside an unfinished match.
class WarnStrFunc {
public:
    static constexpr const char* kWordListName = "carrow_warn_str";

    static WarnStrFunc& getInstance();
    // A filter over the given list; empty entries are skipped, repeats change nothing.
    explicit WarnStrFunc(const std::vector<std::string>& words);
    // The word list of a data table (a sequence of texts; anything else is skipped).
    static std::vector<std::string> words_of(const engine::Value& list);

    bool isWarningInPutStr(const std::string& text) const;
    // The text with every unit of each match replaced by one "*".
    std::string warningStrGsub(const std::string& text) const;

    // The units of a text.
    static std::vector<std::string> getCharArray(const std::string& text);

private:
    struct TreeNode {
        std::string unit;
        bool end = false;
        std::vector<int> children;  // in order of first insertion
    };
    void insertNode(const std::vector<std::string>& units);
    // Index of the child of node with that unit, or -1.
    int findNode(int node, const std::string& unit) const;
    int createNode(int parent, const std::string& unit);
    // The walk of both operations; stops at the first match when stop_at_match.
    bool walk(std::vector<std::string>& units, bool stop_at_match) const;

    std::vector<TreeNode> tree_;  // tree_[0] is the root
};
