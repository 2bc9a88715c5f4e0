/*
 * Unpacks a zip through the loaded ZipLibrary in two passes: the first checks every entry's name
 * and kind, the second creates folders and writes files. A bad entry therefore stops the work
 * before the destination is touched, while an error in the second pass leaves the files written so
 * far. One running byte total is shared by all files of the package, so max_bytes limits the
 * package and not the single file. The zip handle and each entry stream are closed by their owning
 * pointers on every return.
 */
#include "core/Decompressor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "GameEx/Foundations/Utils/JavaUtils.h"
#include "core/UpdateInstall.h"
#include "core/ZipLibrary.h"
#include "engine/platform/FileUtils.h"

namespace {

bool fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

// Regular files and folders only: a link, device or pipe never comes out of a package.
bool plain_kind(const ZipLibrary& z, zip_t* zip, zip_uint64_t index, bool folder) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // libzip keeps the Unix mode in the upper 16 bits of the attributes. A symbolic link, mode
    // 0120777, has the type S_IFLNK and is refused; a type of 0 means the packer recorded none and
    // passes.
    if (z.file_get_external_attributes(zip, index, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return true;
    const mode_t mode = (attributes >> 16) & S_IFMT;
    return mode == 0 || mode == (folder ? S_IFDIR : S_IFREG);
}

// Writes the entry's bytes to path, adding them to written; false past the limit or on any error.
bool unpack_file(const ZipLibrary& z, zip_t* zip, zip_uint64_t index, const std::string& path, std::uint64_t max_bytes,
                 std::uint64_t& written, std::string& error) {
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(z.fopen_index(zip, index, 0), z.fclose);
    if (!in) {
        error = z.strerror(zip);
        return false;
    }
    // O_NOFOLLOW makes the open fail if the last part of path is already a link, so the bytes
    // cannot land in the link's target. O_TRUNC empties a file left from before.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot write";
        return false;
    }
    std::vector<char> chunk(1 << 16);
    bool ok = true;
    for (;;) {
        zip_int64_t n = z.fread(in.get(), chunk.data(), chunk.size());
        if (n < 0) {
            error = z.file_strerror(in.get());
            ok = false;
            break;
        }
        if (n == 0) break;
        // The total is raised and checked before the write, so the chunk that crosses the limit
        // stays out of the file. With max_bytes 100000 and two full 65536-byte chunks, the first
        // is written and the second, at 131072, fails. A total of exactly max_bytes passes.
        written += static_cast<std::uint64_t>(n);
        if (written > max_bytes) {
            error = "unpacks past " + std::to_string(max_bytes) + " bytes";
            ok = false;
            break;
        }
        // A short write, as on a full disk, counts as a failure and is not continued.
        if (::write(fd, chunk.data(), static_cast<std::size_t>(n)) != n) {
            error = "cannot write";
            ok = false;
            break;
        }
    }
    // Synced before it can be moved into place, so an install never moves a file still in flight.
    if (ok && ::fsync(fd) != 0) ok = false, error = "cannot write";
    // close can report a write error too; an earlier error text is kept because ok is already
    // false then.
    if (::close(fd) != 0 && ok) ok = false, error = "cannot write";
    return ok;
}

}  // namespace

Decompressor& Decompressor::get_instance() {
    static Decompressor instance;
    return instance;
}

bool Decompressor::entry_allowed(const std::string& name) {
    if (name == UpdateInstall::kTempVersionFile) return true;
    // The explicit length 3 keeps the NUL byte in the set of refused characters; without it the
    // string would end before it.
    if (name.empty() || name[0] == '/' || name.find_first_of(std::string("\\:\0", 3)) != std::string::npos) return false;
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t slash = name.find('/', from);
        parts.push_back(name.substr(from, slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    // "src/a/" splits into "src", "a" and an empty part, which is removed here so that the
    // empty-part check below does not refuse the folder. A bare "src/" is left with one part and
    // is refused by the size check.
    if (name.back() == '/') parts.pop_back();  // a folder entry
    if (parts.size() < 2 || (parts[0] != "src" && parts[0] != "res")) return false;
    for (const auto& p : parts)
        if (p.empty() || p == "." || p == "..") return false;
    // A version file right under src/ or res/ would be found before the one the install writes.
    if (parts.size() == 2 && UpdateInstall::is_version_file(parts[1])) return false;
    return true;
}

bool Decompressor::decompress(const std::string& zip_path, const std::string& dest, std::uint64_t max_bytes,
                              std::string* why) {
    JavaUtils::log(kLogTag, "enter decompress");
    std::string unloaded;
    const ZipLibrary* library = ZipLibrary::load(unloaded);
    if (!library) return fail(why, "cannot unpack: " + unloaded);
    const ZipLibrary& z = *library;
    int error = 0;
    // The package is only read, so the handle is released with discard, which closes it without
    // writing changes. ZIP_CHECKCONS adds libzip's consistency checks at opening.
    std::unique_ptr<zip_t, void (*)(zip_t*)> zip(z.open(zip_path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error), z.discard);
    if (!zip) {
        // No archive handle exists after a failed open, so the text must be made from the bare
        // error code.
        zip_error_t e;
        z.error_init_with_code(&e, error);
        std::string text = z.error_strerror(&e);
        z.error_fini(&e);
        return fail(why, "cannot open the package: " + text);
    }
    const zip_int64_t count = z.get_num_entries(zip.get(), 0);
    if (count < 0 || count > kMaxEntries) return fail(why, "too many entries");
    const std::string root = dest.back() == '/' ? dest : dest + "/";
    // Every name is checked before anything is written.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = z.get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        // A null name becomes an empty one, which entry_allowed refuses; the second pass relies on
        // this when it builds a string from the name directly.
        std::string name = raw ? raw : "";
        if (!entry_allowed(name) || !plain_kind(z, zip.get(), static_cast<zip_uint64_t>(i), !name.empty() && name.back() == '/'))
            return fail(why, "entry refused: " + name);
    }
    if (!engine::FileUtils::create_directories(root)) return fail(why, "cannot create " + root);
    std::uint64_t written = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string name = z.get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        const std::string path = root + name;
        if (name.back() == '/') {
            if (!engine::FileUtils::create_directories(path)) return fail(why, "cannot create " + name);
            continue;
        }
        const auto slash = path.rfind('/');
        // A zip need not hold entries for its folders, so each file's parent is created here,
        // whatever the order of the entries.
        if (!engine::FileUtils::create_directories(path.substr(0, slash))) return fail(why, "cannot create " + name);
        std::string text;
        if (!unpack_file(z, zip.get(), static_cast<zip_uint64_t>(i), path, max_bytes, written, text))
            return fail(why, name + ": " + text);
    }
    return true;
}
