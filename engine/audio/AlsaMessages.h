// AlsaMessages: keeps the ALSA library's own diagnostics off the player's terminal. When SDL
// probes for a sound device on a machine without a sound card, libasound prints a line to
// standard error for every step of its configuration that fails ("ALSA lib confmisc.c:855:
// (parse_card) cannot find card '0'", nine of them); the one line that matters, that there is
// no sound device and why, is the audio system's own message.
#pragma once

namespace engine {

// Routes libasound's messages to nowhere (where the build has ALSA; otherwise nothing to do).
// SDL loads the same libasound, so this covers its probing too.
void SilenceAlsaMessages();

}  // namespace engine
