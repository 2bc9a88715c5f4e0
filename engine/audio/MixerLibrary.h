#pragma once
#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

// SDL_mixer's functions, from the library opened when sound is first wanted (or ahead, on a
// thread, at start) instead of being linked: it and the decoders behind it (about twenty
// libraries, one of them building its tables as it loads) cost every start milliseconds before
// main, the runs without sound (--help, a profile) included.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) open_audio;
    decltype(&Mix_QuerySpec) query_spec;
    decltype(&Mix_AllocateChannels) allocate_channels;
    decltype(&Mix_LoadWAV) load_wav;
    decltype(&Mix_LoadWAV_RW) load_wav_rw;
    decltype(&Mix_FreeChunk) free_chunk;
    decltype(&Mix_PlayChannel) play_channel;
    decltype(&Mix_HaltChannel) halt_channel;
    decltype(&Mix_LoadMUS) load_mus;
    decltype(&Mix_LoadMUS_RW) load_mus_rw;
    decltype(&Mix_FreeMusic) free_music;
    decltype(&Mix_PlayMusic) play_music;
    decltype(&Mix_HaltMusic) halt_music;
    decltype(&Mix_PauseMusic) pause_music;
    decltype(&Mix_ResumeMusic) resume_music;
    decltype(&Mix_VolumeMusic) volume_music;

    // Starts loading the library on a thread of its own, once.
    static void open_ahead();
    // The functions, once the library is loaded (waiting for a load under way); null, with error
    // set, when it cannot be.
    static const MixerLibrary* open(std::string& error);
};

}  // namespace engine
