// Makes hot-update packages and the signed manifest the update server serves.
//
//   make_update keygen DIR
//       writes the key pair DIR/update.key (secret: keep it out of the repository) and DIR/update.pub,
//       never over a pair already there
//   make_update pack --key DIR/update.key --version V --files FOLDER --into UPDATES [--installed V0]
//       zips FOLDER's src/ and res/ files with the temp-version file as version V into UPDATES/V.zip
//       and lists V last in UPDATES' signed manifest; a new manifest starts with the installed
//       version V0 (default: the one the package ships in src/)
//
// The game checks manifests against its built-in public key, or the one --update-key FILE names.

#include <cstdio>
#include <map>
#include <string>

#include "UpdatePackager.h"
#include "core/UpdateInstall.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: make_update keygen DIR\n"
                 "       make_update pack --key FILE --version V --files FOLDER --into UPDATES [--installed V0]\n");
    return 2;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "make_update: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    std::string why;
    if (command == "keygen") {
        if (argc != 3) return usage();
        if (!UpdatePackager::keygen(argv[2], &why)) return fail(why);
        std::printf("%s/update.key\n%s/update.pub\n", argv[2], argv[2]);
        return 0;
    }
    if (command != "pack") return usage();
    std::map<std::string, std::string> opts;
    for (int i = 2; i < argc; i += 2) {
        const std::string name = argv[i];
        if (i + 1 >= argc || (name != "--key" && name != "--version" && name != "--files" && name != "--into" &&
                              name != "--installed"))
            return usage();
        opts[name] = argv[i + 1];
    }
    for (const char* required : {"--key", "--version", "--files", "--into"})
        if (!opts.count(required)) return usage();
    if (!opts.count("--installed")) {
        auto shipped = UpdateInstall::read_version_file(std::string(SOURCE_ROOT) + "/src/" + UpdateInstall::kCurrentVersionFile);
        if (shipped) opts["--installed"] = *shipped;
    }
    auto secret = UpdatePackager::read_secret(opts["--key"], &why);
    if (!secret) return fail(why);
    if (!UpdatePackager::pack(*secret, opts["--version"], opts["--files"], opts["--into"], opts["--installed"], &why))
        return fail(why);
    std::printf("%s/%s.zip\n", opts["--into"].c_str(), opts["--version"].c_str());
    return 0;
}
