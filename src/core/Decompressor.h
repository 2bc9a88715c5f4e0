#pragma once
#include <cstdint>
#include <string>

// Unpacks a hot-update package into a folder of its own (the install's staging folder), never
// into the live tree. Only plain files and folders under "src/" and "res/" and the temp-version
// file at the top are taken; an absolute name, "..", a backslash, a drive letter, a link or any
// other kind of entry refuses the whole package, and so does writing past max_bytes (counted as
// the bytes actually written, whatever the entries declare).
class Decompressor {
public:
    // The native log's tag of the hot update.
    static constexpr const char* kLogTag = "com.veltro";
    // More entries than this refuse a package unread.
    static constexpr std::int64_t kMaxEntries = 20000;

    static Decompressor& get_instance();

    // True when every entry of zip_path was written under dest (created when missing). On false,
    // why says which entry or what failed; what was written stays in dest for the caller to
    // remove. Logs "enter decompress".
    bool decompress(const std::string& zip_path, const std::string& dest, std::uint64_t max_bytes,
                    std::string* why = nullptr);

    // Whether an entry of that name may be unpacked (a name ending with "/" is a folder).
    static bool entry_allowed(const std::string& name);

private:
    Decompressor() = default;
};
