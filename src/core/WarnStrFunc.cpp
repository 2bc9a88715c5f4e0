/*
 * Finds or masks listed words by walking a text through a character tree. The word list is cut
 * into units and inserted at construction; a text is cut by the same function, so words and text
 * compare unit by unit. Finding and masking share one walk, which either stops at the first match
 * or overwrites matched units in place. Nodes refer to each other by index into one vector, and
 * the tree does not change after construction.
 */
#include "core/WarnStrFunc.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
const std::string kSpace = " ";
const std::string kMask = "*";
}  // namespace

WarnStrFunc& WarnStrFunc::getInstance() {
    // Built on the first call and kept: a list that could not be loaded then leaves an empty
    // filter for the rest of the program, with no second attempt.
    static WarnStrFunc instance = [] {
        std::string relative = std::string("script/") + kWordListName + ".json";
        std::string path = engine::FileUtils::instance().full_path_for_asset(relative);
        std::optional<engine::Value> list;
        if (auto text = path.empty() ? std::nullopt : engine::FileUtils::read_file(path))
            list = engine::parse_json(*text);
        if (!list || !list->is_table()) {
            engine::log("word list " + relative + " missing or broken: no word is filtered");
            return WarnStrFunc({});
        }
        return WarnStrFunc(words_of(*list));
    }();
    return instance;
}

std::vector<std::string> WarnStrFunc::words_of(const engine::Value& list) {
    std::vector<std::string> words;
    if (!list.is_table()) return words;
    for (const engine::Value& v : list.as_table().sequence())
        if (v.is_string()) words.push_back(v.as_string());
    return words;
}

WarnStrFunc::WarnStrFunc(const std::vector<std::string>& words) {
    // The root must exist before the first insertion, which starts at index 0.
    tree_.push_back(TreeNode{});
    for (const std::string& w : words) {
        auto units = getCharArray(w);
        // An empty word would mark the root as a word end, and then any space, which leaves the
        // walk at the root, would count as a match.
        if (!units.empty()) insertNode(units);
    }
}

std::vector<std::string> WarnStrFunc::getCharArray(const std::string& text) {
    std::vector<std::string> units;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = static_cast<unsigned char>(text[i]) < 128 ? 1 : 3;
        // substr stops at the end of the text, so a last unit cut short is kept with the bytes it
        // has.
        units.push_back(text.substr(i, n));
        i += n;
    }
    return units;
}

void WarnStrFunc::insertNode(const std::vector<std::string>& units) {
    int node = 0;
    for (const std::string& u : units) {
        int child = findNode(node, u);
        node = child >= 0 ? child : createNode(node, u);
    }
    tree_[node].end = true;
}

int WarnStrFunc::findNode(int node, const std::string& unit) const {
    for (int child : tree_[node].children)
        if (tree_[child].unit == unit) return child;
    return -1;
}

int WarnStrFunc::createNode(int parent, const std::string& unit) {
    tree_.push_back(TreeNode{unit, false, {}});
    int index = static_cast<int>(tree_.size()) - 1;
    // The parent is looked up by index after the push, since growing the vector may move every
    // node.
    tree_[parent].children.push_back(index);
    return index;
}

// When masking, the result is always false and the outcome is in units.
bool WarnStrFunc::walk(std::vector<std::string>& units, bool stop_at_match) const {
    const long n = static_cast<long>(units.size());
    long position = 0;
    int current = 0;
    std::vector<long> partial;
    // partial holds every position since the attempt began, so subtracting its size returns to the
    // start, and the increment that follows moves one further. With the word "aab" and the text
    // "aaab", the attempt from 0 fails at 2, goes back to 0 and resumes at 1, giving "a***".
    auto step_back = [&] {
        position -= static_cast<long>(partial.size());
        current = 0;
        partial.clear();
    };
    while (true) {
        if (position >= n) {
            // An attempt still open at the end: try the later start positions too.
            if (partial.empty()) return false;
            step_back();
            ++position;
            continue;
        }
        // A space keeps the current node but still joins partial, so for the word "ab" the text "a
        // b" becomes "***".
        if (units[position] != kSpace) current = findNode(current, units[position]);
        if (current < 0) {
            step_back();
        } else if (tree_[current].end) {
            if (stop_at_match) return true;
            partial.push_back(position);
            for (long p : partial) units[p] = kMask;
            current = 0;
            partial.clear();
        } else {
            partial.push_back(position);
        }
        ++position;
    }
}

bool WarnStrFunc::isWarningInPutStr(const std::string& text) const {
    auto units = getCharArray(text);
    return walk(units, true);
}

std::string WarnStrFunc::warningStrGsub(const std::string& text) const {
    auto units = getCharArray(text);
    walk(units, false);
    std::string out;
    for (const auto& u : units) out += u;
    return out;
}
