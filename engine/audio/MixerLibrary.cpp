/*
 * Binds SDL_mixer at run time: one table of function pointers, and one loader that pairs each C
 * symbol name with its field in that table. Both entry points go through the same loader, so
 * loading ahead and opening on demand share one library object, and callers get the table's
 * address only after a successful open.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {
// Static storage zeroes this, so the pointers are null before loading; other files reach it only
// through open().
MixerLibrary functions;

SharedLibrary& library() {
    MixerLibrary& f = functions;
    using S = SharedLibrary;
    // Built on the first call from either entry point; C++ runs this initialisation once even when
    // threads race to it.
    static SharedLibrary mixer("libSDL2_mixer-2.0.so.0",
                               {
                                   S::symbol("Mix_OpenAudio", f.open_audio),
                                   S::symbol("Mix_QuerySpec", f.query_spec),
                                   S::symbol("Mix_AllocateChannels", f.allocate_channels),
                                   S::symbol("Mix_LoadWAV", f.load_wav),
                                   S::symbol("Mix_LoadWAV_RW", f.load_wav_rw),
                                   S::symbol("Mix_FreeChunk", f.free_chunk),
                                   S::symbol("Mix_PlayChannel", f.play_channel),
                                   S::symbol("Mix_HaltChannel", f.halt_channel),
                                   S::symbol("Mix_LoadMUS", f.load_mus),
                                   S::symbol("Mix_LoadMUS_RW", f.load_mus_rw),
                                   S::symbol("Mix_FreeMusic", f.free_music),
                                   S::symbol("Mix_PlayMusic", f.play_music),
                                   S::symbol("Mix_HaltMusic", f.halt_music),
                                   S::symbol("Mix_PauseMusic", f.pause_music),
                                   S::symbol("Mix_ResumeMusic", f.resume_music),
                                   S::symbol("Mix_VolumeMusic", f.volume_music),
                               });
    return mixer;
}
}  // namespace

void MixerLibrary::open_ahead() { library().open_ahead(); }

const MixerLibrary* MixerLibrary::open(std::string& error) { return library().open(error) ? &functions : nullptr; }

}  // namespace engine
