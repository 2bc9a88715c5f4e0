#pragma once
#include <zip.h>

#include <string>

// libzip's functions, from the library opened when an update package is first unpacked instead of
// being linked: it brings the TLS library's crypto behind it, whose loading and relocation cost
// every start milliseconds although only an update uses it.
struct ZipLibrary {
    decltype(&zip_open) open;
    decltype(&zip_discard) discard;
    decltype(&zip_error_init_with_code) error_init_with_code;
    decltype(&zip_error_strerror) error_strerror;
    decltype(&zip_error_fini) error_fini;
    decltype(&zip_get_num_entries) get_num_entries;
    decltype(&zip_get_name) get_name;
    decltype(&zip_file_get_external_attributes) file_get_external_attributes;
    decltype(&zip_fopen_index) fopen_index;
    decltype(&zip_fclose) fclose;
    decltype(&zip_fread) fread;
    decltype(&zip_strerror) strerror;
    decltype(&zip_file_strerror) file_strerror;

    // The functions, the library opened on the first call; null, with error set, when it cannot be.
    static const ZipLibrary* load(std::string& error);
};
