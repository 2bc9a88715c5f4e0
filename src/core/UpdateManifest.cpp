/*
 * Turns manifest text into a checked list of versions, and such a list back into signed text.
 * Reading parses twice: the outer record gives the body text and its signature, and the body is
 * parsed as JSON only once that signature holds. The entries are then checked in order and the
 * first bad one discards the whole manifest, so a caller gets a complete list or nothing. Writing
 * builds the same two layers from the inside out.
 */
#include "core/UpdateManifest.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

using nlohmann::json;

// Returning nullopt lets a refusal record its reason and leave the caller in one statement; why
// may be null.
std::nullopt_t refuse(std::string* why, const std::string& text) {
    if (why) *why = text;
    return std::nullopt;
}

// Uppercase hex is refused, so a digest has just one accepted spelling.
bool is_digest(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

bool UpdateManifest::valid_version(const std::string& version) {
    if (version.empty() || version.size() > 64 || version.find("..") != std::string::npos) return false;
    for (char c : version) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<UpdateManifest> UpdateManifest::read(const std::string& text, const UpdateKeys::PublicKey& key,
                                                   std::string* why) {
    if (text.size() > kMaxBytes) return refuse(why, "manifest larger than " + std::to_string(kMaxBytes) + " bytes");
    // With false as the third argument, broken JSON gives a discarded value instead of an
    // exception. That value is not an object, so the check below refuses it too.
    json outer = json::parse(text, nullptr, false);
    if (!outer.is_object() || !outer.contains("manifest") || !outer["manifest"].is_string() ||
        !outer.contains("signature") || !outer["signature"].is_string())
        return refuse(why, "not a signed manifest");
    const std::string body = outer["manifest"].get<std::string>();
    if (!UpdateKeys::verify(body, outer["signature"].get<std::string>(), key))
        return refuse(why, "signature does not match");
    json inner = json::parse(body, nullptr, false);
    if (!inner.is_object() || !inner.contains("versions") || !inner["versions"].is_array() || inner["versions"].empty())
        return refuse(why, "no version list");
    UpdateManifest m;
    std::set<std::string> seen;
    for (const json& e : inner["versions"]) {
        if (!e.is_object() || !e.contains("version") || !e["version"].is_string())
            return refuse(why, "an entry without a version");
        Entry entry;
        entry.version = e["version"].get<std::string>();
        if (!valid_version(entry.version)) return refuse(why, "bad version text");
        // The insert reports false for a version already seen, which keeps find() unambiguous.
        if (!seen.insert(entry.version).second) return refuse(why, "version " + entry.version + " listed twice");
        const bool sized = e.contains("size"), digested = e.contains("sha256");
        if (sized != digested) return refuse(why, "version " + entry.version + ": size and digest go together");
        if (sized) {
            // The unsigned test turns away negative and fractional sizes before the conversion to
            // 64 bits could change them.
            if (!e["size"].is_number_unsigned() || !e["sha256"].is_string() || !is_digest(e["sha256"].get<std::string>()))
                return refuse(why, "version " + entry.version + ": bad size or digest");
            entry.size = e["size"].get<std::uint64_t>();
            entry.sha256 = e["sha256"].get<std::string>();
        }
        m.entries_.push_back(std::move(entry));
    }
    return m;
}

std::string UpdateManifest::write(const std::vector<Entry>& entries, const UpdateKeys::SecretKey& secret) {
    json list = json::array();
    for (const Entry& e : entries) {
        json row = {{"version", e.version}};
        if (e.has_package()) {
            row["size"] = e.size;
            row["sha256"] = e.sha256;
        }
        list.push_back(row);
    }
    // The body is serialized once, and that same string is both signed and embedded. The
    // indentation of the outer record does not reach inside it, so the signature still matches
    // after reading.
    const std::string body = json{{"versions", list}}.dump();
    return json{{"manifest", body}, {"signature", UpdateKeys::sign(body, secret)}}.dump(2) + "\n";
}

std::vector<std::string> UpdateManifest::versions() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.version);
    return out;
}

const UpdateManifest::Entry* UpdateManifest::find(const std::string& version) const {
    for (const Entry& e : entries_)
        if (e.version == version) return &e;
    return nullptr;
}
