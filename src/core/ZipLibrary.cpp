#include "core/ZipLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace {
ZipLibrary functions;

// The form POSIX gives for storing what dlsym finds in a function pointer.
template <class F>
engine::SharedLibrary::Symbol symbol(const char* name, F& slot) {
    return {name, reinterpret_cast<void**>(&slot)};
}
}  // namespace

const ZipLibrary* ZipLibrary::load(std::string& error) {
    ZipLibrary& f = functions;
    static engine::SharedLibrary zip("libzip.so.4",
                                     {
                                         symbol("zip_open", f.open),
                                         symbol("zip_discard", f.discard),
                                         symbol("zip_error_init_with_code", f.error_init_with_code),
                                         symbol("zip_error_strerror", f.error_strerror),
                                         symbol("zip_error_fini", f.error_fini),
                                         symbol("zip_get_num_entries", f.get_num_entries),
                                         symbol("zip_get_name", f.get_name),
                                         symbol("zip_file_get_external_attributes", f.file_get_external_attributes),
                                         symbol("zip_fopen_index", f.fopen_index),
                                         symbol("zip_fclose", f.fclose),
                                         symbol("zip_fread", f.fread),
                                         symbol("zip_strerror", f.strerror),
                                         symbol("zip_file_strerror", f.file_strerror),
                                     });
    return zip.open(error) ? &functions : nullptr;
}
