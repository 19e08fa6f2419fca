#!/usr/bin/env bash
# Makes the web build's sounds: every WAV of the made sound folder as Ogg Vorbis (sox), a
# fraction of the download; SDL2_mixer decodes them in the browser.
#
#   scripts/web-sounds.sh build/web/sounds build/web/sounds-ogg
set -euo pipefail
in=${1:?usage: web-sounds.sh WAV_DIR OGG_DIR}
out=${2:?usage: web-sounds.sh WAV_DIR OGG_DIR}
mkdir -p "$out"
rm -f "$out"/*.ogg
n=0
for wav in "$in"/*.wav; do
  # Quality 3 (about 110 kbit/s for music): no audible loss for these synthesized sounds.
  sox -V1 "$wav" -C 3 "$out/$(basename "$wav" .wav).ogg"
  n=$((n + 1))
done
touch "$out/sounds.made"
echo "web-sounds: $n sounds in $out ($(du -sk "$in" | cut -f1) KB of WAV, $(du -sk "$out" | cut -f1) KB of Ogg)"
