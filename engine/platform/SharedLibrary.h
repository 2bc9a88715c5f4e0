#pragma once
#include <future>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A library opened by its name while the program runs instead of being linked, and the functions
// it must have found in it. Linked, it and the libraries behind it would be loaded and relocated
// before main on every start, whether the run uses it or not. Opening can begin ahead, on a
// thread of its own, so that the loader's work overlaps the game's; the first caller that needs
// the library waits for it then. Never closed: what it made may live until the process ends.
//
//     static void* play = nullptr;
//     static SharedLibrary sound("libsound.so.1", {{"sound_play", &play}});
//     sound.open_ahead();                        // at start
//     std::string error;
//     if (sound.open(error)) ...                 // play is set from here on
class SharedLibrary {
public:
    using Symbol = std::pair<const char*, void**>;
    // A function pointer to be set from the symbol of that name, in the form POSIX gives for
    // storing what dlsym finds in one.
    template <class F>
    static Symbol symbol(const char* name, F& slot) {
        return {name, reinterpret_cast<void**>(&slot)};
    }

    SharedLibrary(const char* soname, std::vector<Symbol> symbols) : soname_(soname), symbols_(std::move(symbols)) {}
    // Waits for an opening still under way, so that the process never ends inside the loader.
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Starts opening on a thread, unless it has begun already.
    void open_ahead();
    // Opens it (or waits for the opening ahead); true once every symbol is set. The answer, and
    // the reason for a false one, stay the same for the rest of the run.
    bool open(std::string& error);

private:
    bool load();

    const char* soname_;
    std::vector<Symbol> symbols_;
    std::once_flag started_;
    std::shared_future<bool> opened_;
    std::string why_;  // written by the load, read after it
};

}  // namespace engine
