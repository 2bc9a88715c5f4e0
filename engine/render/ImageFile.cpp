/*
 * Reads pictures through SDL_image and writes them as PNG or JPEG, encoding wholly in memory
 * before the file is touched. Direct and worker saves meet in write, which sends 32-bit surfaces
 * bound for JPEG to libjpeg and the rest to SDL_image. Sizes found for layout are cached by path,
 * and a successful save drops the entry for its path so that the next query reads the new file.
 */
#include "engine/render/ImageFile.h"

#include <SDL2/SDL.h>

#include <jpeglib.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Worker.h"
#include "engine/render/ImageLibrary.h"

namespace engine {

namespace {
constexpr int kJpegQuality = 90;

// The extension with its dot, or empty. A dot before the last slash belongs to a folder: "a.b/pic"
// gives "", while "a/Pic.JPG" gives ".jpg".
std::string lower_extension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot);
    // tolower is undefined for negative values, which bytes of non-ASCII names can be as plain
    // char, hence unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// An SDL stream that appends what is written to a string, so the encoded picture can go
// through the atomic file writer.
size_t append_write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes; a smaller number would mean a failed
    // write.
    return count;
}
Sint64 append_size(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
Sint64 append_seek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Encoders only ask where they are; the stream cannot move back.
    return whence == RW_SEEK_CUR && offset == 0 ? append_size(rw) : -1;
}
size_t no_read(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees the stream alone: the string it appends to belongs to write and is still read after the
// close.
int close_stream(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// libjpeg reports errors by calling error_exit, which must not return.
struct JpegJob {
    // Must stay the first member: jpeg_failed casts libjpeg's pointer to it back to the whole
    // JpegJob.
    jpeg_error_mgr errors;
    std::jmp_buf fail;
    char message[JMSG_LENGTH_MAX] = "";
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
};

void jpeg_failed(j_common_ptr c) {
    auto* job = reinterpret_cast<JpegJob*>(c->err);
    (*c->err->format_message)(c, job->message);
    std::longjmp(job->fail, 1);
}

// 32-bit pixels are encoded where they lie, row by row, without the 24-bit copy of the whole
// picture that a general converter makes first (the board picture would hold both at once).
bool is_32bit_bgr(const SDL_Surface* s) {
    // On a little-endian machine both formats lie in memory as blue, green, red and a fourth byte,
    // the order encode_jpeg declares with JCS_EXT_BGRX; the fourth byte is ignored.
    return SDL_BYTEORDER == SDL_LIL_ENDIAN &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_XRGB8888);
}

bool encode_jpeg(SDL_Surface* s, int quality, std::string& out, std::string& error) {
    jpeg_compress_struct cinfo;
    JpegJob job;
    cinfo.err = jpeg_std_error(&job.errors);
    job.errors.error_exit = jpeg_failed;
    // Returns 0 when first passed; a later libjpeg error jumps back here with 1, so it has to be
    // set before the compressor is created.
    if (setjmp(job.fail)) {
        error = job.message;
        jpeg_destroy_compress(&cinfo);
        std::free(job.bytes);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &job.bytes, &job.size);
    cinfo.image_width = static_cast<JDIMENSION>(s->w);
    cinfo.image_height = static_cast<JDIMENSION>(s->h);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    // The defaults depend on in_color_space and would overwrite the quality, so this call stands
    // between the two.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are pitch bytes apart, which may exceed width * 4: with a pitch of 48, row 3 starts
        // at byte 144. The product is made in size_t so that a large picture does not overflow
        // int.
        JSAMPROW row = static_cast<JSAMPLE*>(s->pixels) + static_cast<size_t>(cinfo.next_scanline) * s->pitch;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // libjpeg stores the buffer's final address and length in jpeg_finish_compress, so the copy
    // comes after it. Destroying the compressor does not release that buffer.
    out.assign(reinterpret_cast<const char*>(job.bytes), job.size);
    jpeg_destroy_compress(&cinfo);
    std::free(job.bytes);
    return true;
}
}  // namespace

// Keyed by the path exactly as given, so save and size_of must spell it alike to meet the same
// entry.
std::map<std::string, std::optional<Size>>& ImageFile::sizes() {
    static std::map<std::string, std::optional<Size>> cache;
    return cache;
}

SDL_Surface* ImageFile::read(const std::string& path, std::string& error) {
    const ImageLibrary* image = ImageLibrary::open(error);
    if (!image) return nullptr;
    SDL_Surface* s = image->load(path.c_str());
    if (!s) error = SDL_GetError();
    return s;
}

std::optional<Size> ImageFile::size_of(const std::string& path) {
    if (auto it = sizes().find(path); it != sizes().end()) return it->second;
    std::optional<Size> size;
    if (FileUtils::is_file(path)) {
        std::string error;
        if (SDL_Surface* s = read(path, error)) {
            size = Size(s->w, s->h);
            SDL_FreeSurface(s);
        } else {
            log("picture unreadable: " + path + ": " + error);
        }
    }
    // Failures are stored as well: a missing or unreadable file is not tried again until a save to
    // this path erases the entry.
    sizes()[path] = size;
    return size;
}

bool ImageFile::can_save(const std::string& path) {
    std::string ext = lower_extension(path);
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

bool ImageFile::save(SDL_Surface* surface, const std::string& path) {
    if (!write(surface, path)) return false;
    sizes().erase(path);
    return true;
}

void ImageFile::save_async(SDL_Surface* surface, const std::string& path, std::function<void(bool)> done) {
    save_async([surface] { return surface; }, path, std::move(done));
}

void ImageFile::save_async(std::function<SDL_Surface*()> draw, const std::string& path, std::function<void(bool)> done) {
    Worker::instance().run(
        [draw = std::move(draw), path] {
            SDL_Surface* surface = draw();
            if (!surface) return false;
            // Calls write, not save, because save also erases from the size cache, which has no
            // lock; that step waits for the completion function on the main thread.
            const bool ok = write(surface, path);
            SDL_FreeSurface(surface);
            return ok;
        },
        [path, done = std::move(done)](bool ok) {
            if (ok) sizes().erase(path);
            if (done) done(ok);
        });
}

bool ImageFile::write(SDL_Surface* surface, const std::string& path) {
    bool png = lower_extension(path) == ".png";
    if (!can_save(path)) {
        log("cannot save picture " + path + ": use a .png, .jpg or .jpeg name");
        return false;
    }
    std::string bytes;
    if (!png && is_32bit_bgr(surface)) {
        std::string error;
        if (!encode_jpeg(surface, kJpegQuality, bytes, error)) {
            log("cannot encode picture " + path + ": " + error);
            return false;
        }
        return FileUtils::write_file_atomic(path, bytes);
    }
    std::string unloaded;
    const ImageLibrary* image = ImageLibrary::open(unloaded);
    if (!image) {
        log("cannot encode picture " + path + ": " + unloaded);
        return false;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        log("cannot save picture " + path + ": " + SDL_GetError());
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = append_size;
    rw->seek = append_seek;
    rw->read = no_read;
    rw->write = append_write;
    rw->close = close_stream;
    // The 1 asks SDL_image to close the stream, which frees rw through close_stream, so rw is not
    // used after this.
    int rc = png ? image->save_png_rw(surface, rw, 1) : image->save_jpg_rw(surface, rw, 1, kJpegQuality);
    // Empty output counts as a failure even when rc is 0, so an empty file does not replace an
    // existing picture.
    if (rc != 0 || bytes.empty()) {
        log("cannot encode picture " + path + ": " + SDL_GetError());
        return false;
    }
    return FileUtils::write_file_atomic(path, bytes);
}

bool ImageFile::convert(const std::string& source, const std::string& path) {
    std::string error;
    SDL_Surface* s = read(source, error);
    if (!s) {
        log("cannot read picture " + source + ": " + error);
        return false;
    }
    // Going through save also drops the cached size of path; the surface stays ours to free
    // whether or not it succeeds.
    const bool ok = save(s, path);
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
