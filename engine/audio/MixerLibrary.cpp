#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {
MixerLibrary functions;

// The form POSIX gives for storing what dlsym finds in a function pointer.
template <class F>
SharedLibrary::Symbol symbol(const char* name, F& slot) {
    return {name, reinterpret_cast<void**>(&slot)};
}

SharedLibrary& library() {
    MixerLibrary& f = functions;
    static SharedLibrary mixer("libSDL2_mixer-2.0.so.0",
                               {
                                   symbol("Mix_OpenAudio", f.open_audio),
                                   symbol("Mix_QuerySpec", f.query_spec),
                                   symbol("Mix_AllocateChannels", f.allocate_channels),
                                   symbol("Mix_LoadWAV", f.load_wav),
                                   symbol("Mix_LoadWAV_RW", f.load_wav_rw),
                                   symbol("Mix_FreeChunk", f.free_chunk),
                                   symbol("Mix_PlayChannel", f.play_channel),
                                   symbol("Mix_HaltChannel", f.halt_channel),
                                   symbol("Mix_LoadMUS", f.load_mus),
                                   symbol("Mix_LoadMUS_RW", f.load_mus_rw),
                                   symbol("Mix_FreeMusic", f.free_music),
                                   symbol("Mix_PlayMusic", f.play_music),
                                   symbol("Mix_HaltMusic", f.halt_music),
                                   symbol("Mix_PauseMusic", f.pause_music),
                                   symbol("Mix_ResumeMusic", f.resume_music),
                                   symbol("Mix_VolumeMusic", f.volume_music),
                               });
    return mixer;
}
}  // namespace

void MixerLibrary::open_ahead() { library().open_ahead(); }

const MixerLibrary* MixerLibrary::open(std::string& error) { return library().open(error) ? &functions : nullptr; }

}  // namespace engine
