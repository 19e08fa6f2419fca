#!/usr/bin/env bash
# Makes the game's sounds and music from their recipes with sox: one WAV per sound (and per
# variant) into OUTDIR. The build runs it; nothing is downloaded.
#
#   scripts/make-sounds.sh assets/sounds/recipes.sh build/release/sounds
#
# A recipe file is read as a list of calls to the functions below (see assets/sounds/recipes.sh
# for the words a recipe uses).
set -euo pipefail

recipes=${1:?usage: make-sounds.sh RECIPES OUTDIR}
out=${2:?usage: make-sounds.sh RECIPES OUTDIR}
command -v sox >/dev/null || { echo "make-sounds: sox is missing (scripts/install-deps.sh)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

RATE=44100

# Renders one layer (sox arguments after `sox -n FILE`: a generator and its own envelope).
layer_to() { # FILE ARGS
    local file=$1
    shift
    # A filter may clip a full-scale generator for a few samples; the mix is normalised later,
    # so sox is not asked to report it. shellcheck disable=SC2086 (a layer is a list of words)
    sox -V1 -n -r "$RATE" -c 1 -b 16 "$file" $*
}

# Mixes rendered layers into FILE and runs the sound's own effects on the mix, 12 dB down first
# so that a reverb or a pitch shift among them has room and clips nothing (the mix is
# normalised at the end of the effects, so its level does not depend on this).
mix_to() { # FILE EFFECTS LAYER_FILE...
    local file=$1 effects=$2
    shift 2
    # shellcheck disable=SC2086
    if (($# > 1)); then sox -m "$@" "$file" gain -12 $effects; else sox "$1" "$file" gain -12 $effects; fi
}

# sound NAME LAYER [LAYER...] [-- EFFECTS]: layers rendered and mixed, then EFFECTS.
sound() {
    local name=$1
    shift
    local layers=() effects="" files=() i
    while (($#)); do
        if [[ $1 == -- ]]; then
            shift
            effects="$*"
            break
        fi
        layers+=("$1")
        shift
    done
    for i in "${!layers[@]}"; do
        layer_to "$work/$name.$i.wav" "${layers[$i]}"
        files+=("$work/$name.$i.wav")
    done
    mix_to "$out/$name.wav" "$effects gain -n -1" "${files[@]}"
}

# variants NAME "CENTS..." LAYER... [-- EFFECTS]: NAME_1, NAME_2, ... the same recipe pitched
# by each number of cents (and sped up or slowed a touch with it), so a frequent sound does not
# repeat exactly.
variants() {
    local name=$1 cents=$2 k=0 c
    shift 2
    local args=("$@") has_effects=0 a
    for a in "${args[@]}"; do [[ $a == -- ]] && has_effects=1; done
    ((has_effects)) || args+=(--)
    for c in $cents; do
        k=$((k + 1))
        sound "${name}_$k" "${args[@]}" "pitch $c"
    done
}

# Beats of a note token: "E4" one beat, "E4:2" two, "-" or "-:2" a rest.
note_beats() { [[ $1 == *:* ]] && echo "${1#*:}" || echo 1; }
note_pitch() { echo "${1%%:*}"; }

# track NAME BPM VOICE "NOTES": a line of notes played by VOICE, sox arguments where NOTE is
# replaced by the note's pitch and LEN by its length in seconds ("synth LEN pluck NOTE ...").
track() {
    local name=$1 bpm=$2 voice=$3 notes=$4 n=0 t len pitch parts=()
    for t in $notes; do
        n=$((n + 1))
        len=$(awk -v b="$(note_beats "$t")" -v bpm="$bpm" 'BEGIN { printf "%.5f", b * 60 / bpm }')
        pitch=$(note_pitch "$t")
        local part="$work/$name.part$(printf %04d $n).wav"
        if [[ $pitch == - ]]; then
            layer_to "$part" "trim 0 $len"
        else
            local v=${voice//LEN/$len}
            layer_to "$part" "${v//NOTE/$pitch}"
        fi
        parts+=("$part")
    done
    sox -G "${parts[@]}" "$work/track.$name.wav"
}

# song NAME EFFECTS TRACK...: mixes tracks made with `track` into a loop.
song() {
    local name=$1 effects=$2 files=() t
    shift 2
    for t in "$@"; do files+=("$work/track.$t.wav"); done
    mix_to "$out/$name.wav" "$effects gain -n -1" "${files[@]}"
}

# shellcheck source=/dev/null
source "$recipes"
echo "make-sounds: $(ls "$out" | wc -l) sounds in $out"
