/*
 * Binds the libzip functions at run time and hands them out as one table of function pointers. A
 * null result means the library could not be opened, so callers must check it before using any
 * entry.
 */
#include "core/ZipLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace {
// The single table behind every successful load; it has static storage, so callers may keep the
// pointer and must not free it.
ZipLibrary functions;
}  // namespace

const ZipLibrary* ZipLibrary::load(std::string& error) {
    ZipLibrary& f = functions;
    using S = engine::SharedLibrary;
    // Static, so the list of names and their target members is set up once, while each call still
    // asks for the open result.
    static engine::SharedLibrary zip("libzip.so.4",
                                     {
                                         S::symbol("zip_open", f.open),
                                         S::symbol("zip_discard", f.discard),
                                         S::symbol("zip_error_init_with_code", f.error_init_with_code),
                                         S::symbol("zip_error_strerror", f.error_strerror),
                                         S::symbol("zip_error_fini", f.error_fini),
                                         S::symbol("zip_get_num_entries", f.get_num_entries),
                                         S::symbol("zip_get_name", f.get_name),
                                         S::symbol("zip_file_get_external_attributes", f.file_get_external_attributes),
                                         S::symbol("zip_fopen_index", f.fopen_index),
                                         S::symbol("zip_fclose", f.fclose),
                                         S::symbol("zip_fread", f.fread),
                                         S::symbol("zip_strerror", f.strerror),
                                         S::symbol("zip_file_strerror", f.file_strerror),
                                     });
    return zip.open(error) ? &functions : nullptr;
}
