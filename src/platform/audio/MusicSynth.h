#pragma once
// The looping background tune. Internal to the audio module.

#include "platform/audio/AudioClip.h"

namespace hs::synth {

AudioClip makeMusic();

}  // namespace hs::synth
