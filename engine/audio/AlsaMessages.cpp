/*
 * Swaps libasound's error handler for one that discards its messages; without STORMLANE_ALSA the
 * function does nothing.
 */
#include "engine/audio/AlsaMessages.h"

#ifdef STORMLANE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace engine {

#ifdef STORMLANE_ALSA
namespace {
void DropMessage(const char*, int, const char*, int, const char*, ...) {}
}  // namespace
#endif

void SilenceAlsaMessages() {
#ifdef STORMLANE_ALSA
    snd_lib_error_set_handler(&DropMessage);
#endif
}

}  // namespace engine
