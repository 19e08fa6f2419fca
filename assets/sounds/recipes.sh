# The recipes of the game's sounds and music, made with sox when the game is built
# (scripts/make-sounds.sh). Each line is one call:
#
#   sound NAME LAYER... [-- EFFECTS]          one sound: layers mixed, then the effects
#   variants NAME "CENTS..." LAYER... [-- EFFECTS]
#                                             NAME_1, NAME_2, ...: the recipe pitched by each
#   track NAME BPM VOICE "NOTES"              a line of notes ("E4", "E4:2" two beats, "-" rest);
#                                             VOICE is a layer where NOTE and LEN stand for the
#                                             note's pitch and its length in seconds
#   song NAME EFFECTS TRACK...                tracks mixed into a music loop
#
# A layer is what follows `sox -n FILE`: a generator (synth LENGTH TYPE FREQ[-FREQ2] ...) and
# its own envelope (fade TYPE IN STOP OUT) and filters. Which names the game plays, in which
# group and with how many voices at once, is in sounds.json beside this file.

# -- interface ------------------------------------------------------------------------------------
sound ui_start \
    "synth 0.45 sine C5-C6 fade q 0.004 0.45 0.35 gain -6" \
    "synth 0.45 triangle G5 synth 0.45 sine amod 18 fade p 0.01 0.45 0.4 gain -12" \
    "synth 0.12 pinknoise highpass 3000 fade q 0.002 0.12 0.1 gain -18" \
    -- "reverb 30 50 60"
sound card_dealt \
    "synth 0.18 pinknoise bandpass 2500 1500h fade p 0.002 0.18 0.16" \
    "synth 0.12 sine 900-1400 fade q 0.003 0.12 0.1 gain -8" \
    -- "reverb 15"
sound card_chosen \
    "synth 0.5 square E5 fade q 0.003 0.5 0.45 lowpass 3500 gain -10" \
    "synth 0.5 sine B5 fade q 0.08 0.5 0.4 gain -8" \
    "synth 0.5 sine E6 fade q 0.15 0.5 0.35 gain -10" \
    -- "reverb 40 50 70"
sound screen_success \
    "synth 0.9 triangle C5 fade q 0.005 0.9 0.7" \
    "synth 0.9 triangle E5 fade q 0.12 0.9 0.65" \
    "synth 0.9 triangle G5 fade q 0.24 0.9 0.6" \
    "synth 0.9 sine C6 fade q 0.36 0.9 0.5" \
    -- "reverb 50 50 80"
sound screen_failure \
    "synth 1.1 sawtooth A3-E3 lowpass 900 fade q 0.01 1.1 0.9" \
    "synth 1.1 sawtooth C4-G3 lowpass 900 fade q 0.2 1.1 0.8" \
    "synth 1.1 brownnoise lowpass 300 fade q 0.3 1.1 0.8 gain -6" \
    -- "reverb 50 50 90"

# -- the launchers' shots (three variants each) ---------------------------------------------------
variants shot_Fireball "0 130 -150" \
    "synth 0.4 brownnoise lowpass 1200 fade p 0.02 0.4 0.32" \
    "synth 0.35 sine 420-120 fade q 0.005 0.35 0.3 gain -6" \
    "synth 0.25 pinknoise highpass 2500 fade h 0.03 0.25 0.2 gain -14" \
    -- "overdrive 6 reverb 20"
variants shot_SingleShot "0 180 -120" \
    "synth 0.14 square 1400-500 fade q 0.001 0.14 0.12 lowpass 4000 gain -8" \
    "synth 0.09 whitenoise highpass 1800 fade q 0.001 0.09 0.08 gain -6" \
    -- "reverb 10"
variants shot_ChainLightning "0 200 -200" \
    "synth 0.35 whitenoise bandpass 4000 2000h tremolo 38 90 fade q 0.002 0.35 0.3" \
    "synth 0.35 sawtooth 110 synth 0.35 square amod 60 fade q 0.002 0.35 0.3 gain -8" \
    -- "overdrive 10 highpass 200"
variants shot_GravityBall "0 -150 140" \
    "synth 0.6 sine 90-50 synth 0.6 sine amod 7 fade q 0.05 0.6 0.4" \
    "synth 0.6 triangle 180-260 fade h 0.1 0.6 0.45 gain -10" \
    -- "phaser 0.8 0.74 3 0.4 0.5 -t reverb 30"
variants shot_LightningStrike "0 160 -180" \
    "synth 0.5 whitenoise highpass 900 fade q 0.001 0.5 0.48" \
    "synth 0.5 sawtooth 70-40 fade q 0.001 0.5 0.45 gain -4" \
    "synth 0.08 whitenoise fade q 0.0005 0.08 0.07" \
    -- "overdrive 14 reverb 40"
variants shot_Tornado "0 120 -120" \
    "synth 0.8 pinknoise bandpass 700 600h tremolo 9 70 fade h 0.15 0.8 0.4" \
    "synth 0.8 pinknoise bandpass 1600 800h tremolo 13 60 fade h 0.25 0.8 0.4 gain -6" \
    -- "flanger reverb 20"

# -- the projectiles' hits (three variants each) --------------------------------------------------
variants hit_Fireball "0 150 -170" \
    "synth 0.45 brownnoise lowpass 900 fade q 0.001 0.45 0.42" \
    "synth 0.3 sine 160-45 fade q 0.001 0.3 0.28 gain -2" \
    "synth 0.2 pinknoise highpass 1500 fade q 0.001 0.2 0.18 gain -10" \
    -- "overdrive 8 reverb 25"
variants hit_SingleShot "0 200 -160" \
    "synth 0.12 sine 260-90 fade q 0.001 0.12 0.11" \
    "synth 0.07 whitenoise bandpass 2200 1200h fade q 0.001 0.07 0.06 gain -6" \
    -- "overdrive 4"
variants hit_ChainLightning "0 220 -180" \
    "synth 0.22 whitenoise highpass 2500 tremolo 55 95 fade q 0.001 0.22 0.2" \
    "synth 0.22 square 220-180 fade q 0.001 0.22 0.2 gain -10" \
    -- "overdrive 8"
variants hit_GravityBall "0 -160 150" \
    "synth 0.5 sine 70-30 fade q 0.002 0.5 0.45" \
    "synth 0.35 brownnoise lowpass 500 fade q 0.002 0.35 0.3 gain -4" \
    -- "reverb 35"
variants hit_LightningStrike "0 170 -170" \
    "synth 0.7 whitenoise lowpass 5000 fade q 0.0005 0.7 0.65" \
    "synth 0.7 sine 55-30 fade q 0.001 0.7 0.6 gain -2" \
    -- "overdrive 12 reverb 50"
variants hit_Tornado "0 140 -140" \
    "synth 0.25 pinknoise bandpass 1200 900h fade q 0.002 0.25 0.22" \
    "synth 0.2 sine 180-90 fade q 0.002 0.2 0.18 gain -6" \
    -- "reverb 15"

# -- the nova and the meteor ----------------------------------------------------------------------
sound nova \
    "synth 0.9 sine 120-900 fade q 0.01 0.9 0.7" \
    "synth 0.9 pinknoise highpass 1200 fade h 0.02 0.9 0.8 gain -8" \
    "synth 0.9 triangle 240-1800 fade q 0.05 0.9 0.75 gain -10" \
    -- "chorus 0.6 0.9 50 0.4 0.25 2 -t reverb 50 50 80"
sound meteor_warning \
    "synth 1.0 sine 880-660 synth 1.0 sine amod 6 fade h 0.05 1.0 0.3" \
    "synth 1.0 pinknoise highpass 2000 fade p 0.6 1.0 0.1 gain -10" \
    -- "reverb 30"
sound meteor_impact \
    "synth 1.2 brownnoise lowpass 600 fade q 0.001 1.2 1.1" \
    "synth 0.9 sine 80-25 fade q 0.001 0.9 0.85" \
    "synth 0.4 whitenoise highpass 1200 fade q 0.001 0.4 0.38 gain -6" \
    -- "overdrive 16 reverb 60 50 90"

# -- mobs ------------------------------------------------------------------------------------------
variants mob_strike "0 -200 150" \
    "synth 0.22 pinknoise bandpass 900 700h fade q 0.005 0.22 0.18" \
    "synth 0.18 sine 140-70 fade q 0.002 0.18 0.16 gain -4" \
    -- "overdrive 6"
variants mob_death "0 -180 160" \
    "synth 0.5 brownnoise lowpass 700 fade q 0.002 0.5 0.45" \
    "synth 0.4 sawtooth 220-60 lowpass 1400 fade q 0.003 0.4 0.35 gain -6" \
    "synth 0.3 pinknoise bandpass 3000 1500h fade h 0.01 0.3 0.25 gain -12" \
    -- "overdrive 5 reverb 30"

# -- the hero ------------------------------------------------------------------------------------
variants hero_hurt "0 -150" \
    "synth 0.25 sawtooth 330-180 lowpass 1800 fade q 0.003 0.25 0.2" \
    "synth 0.2 brownnoise lowpass 800 fade q 0.002 0.2 0.18 gain -4" \
    -- "overdrive 8"
sound hero_death \
    "synth 1.4 sawtooth 260-55 lowpass 1200 fade q 0.01 1.4 1.1" \
    "synth 1.4 brownnoise lowpass 400 fade q 0.02 1.4 1.2 gain -4" \
    "synth 1.4 sine 130-30 fade q 0.01 1.4 1.2 gain -2" \
    -- "tremolo 6 40 reverb 60"
sound hero_heal \
    "synth 0.7 sine G5-C6 synth 0.7 sine amod 12 fade q 0.02 0.7 0.5" \
    "synth 0.7 triangle C6-E6 fade q 0.12 0.7 0.5 gain -8" \
    "synth 0.7 pinknoise highpass 5000 fade h 0.05 0.7 0.6 gain -18" \
    -- "chorus 0.5 0.9 50 0.4 0.25 2 -t reverb 40"
sound level_up \
    "synth 0.9 square C5 lowpass 3000 fade q 0.005 0.9 0.75 gain -8" \
    "synth 0.9 square E5 lowpass 3000 fade q 0.1 0.9 0.7 gain -8" \
    "synth 0.9 square G5 lowpass 3000 fade q 0.2 0.9 0.65 gain -8" \
    "synth 0.9 sine C6 fade q 0.3 0.9 0.6" \
    -- "reverb 45 50 80"
sound boss_telegraph \
    "synth 0.7 sawtooth A2-A3 lowpass 1400 fade q 0.01 0.7 0.2 gain -6" \
    "synth 0.7 square A3 synth 0.7 sine amod 9 lowpass 2000 fade q 0.01 0.7 0.3 gain -14" \
    -- "reverb 30"
sound boss_down \
    "synth 1.4 sawtooth E3-E1 lowpass 900 fade q 0.005 1.4 1.1" \
    "synth 1.4 brownnoise lowpass 400 fade q 0.005 1.4 1.2 gain -4" \
    "synth 1.4 triangle E5 fade q 0.3 1.4 1.0 gain -10" \
    -- "reverb 60 50 90"
variants orb_pickup "0 200 400" \
    "synth 0.16 sine E6-B6 fade q 0.002 0.16 0.14" \
    "synth 0.16 triangle B6 fade q 0.04 0.16 0.1 gain -8" \
    -- "reverb 20"

# -- music: a loop per theme, and the end screens' stings --------------------------------------
track asia_lead 96 "synth LEN pluck NOTE lowpass 4500 fade q 0.003 LEN 0.1" \
    "E5 G5 A5 - B5 A5 G5:2 E5 D5 E5 - G5 E5 D5:2 \
     E5 G5 A5 - D6 B5 A5:2 G5 A5 B5 A5 G5 E5 D5:2 \
     A4 D5 E5 - G5 E5 D5:2 E5 D5 B4 A4 B4 D5 E5:2 \
     E5 G5 A5 B5 D6:2 B5 A5 G5 E5 D5 E5 - E5:3"
track asia_bass 96 "synth LEN triangle NOTE fade q 0.01 LEN 0.2 gain -3" \
    "E3:4 C3:4 D3:4 A2:4 E3:4 C3:4 D3:4 E3:4 A2:4 C3:4 D3:4 B2:4 E3:4 D3:4 C3:4 E3:4"
track asia_drum 96 "synth LEN brownnoise lowpass 250 fade q 0.002 LEN 0.25" \
    "-:0.5 C2:0.5 - - C2 -:0.5 C2:0.5 - - C2 -:0.5 C2:0.5 - - C2 -:0.5 C2:0.5 - - C2 \
     -:0.5 C2:0.5 - - C2 -:0.5 C2:0.5 - - C2 -:0.5 C2:0.5 - - C2 -:0.5 C2:0.5 - - C2 \
     -:0.5 C2:0.5 - - C2 -:0.5 C2:0.5 - - C2 -:0.5 C2:0.5 - - C2 -:0.5 C2:0.5 - - C2 \
     -:0.5 C2:0.5 - - C2 -:0.5 C2:0.5 - - C2 -:0.5 C2:0.5 - - C2 -:0.5 C2:0.5 - - C2"
song music_Asia "reverb 40 50 70" asia_lead asia_bass asia_drum

track desert_lead 108 "synth LEN sawtooth NOTE lowpass 2200 fade q 0.01 LEN 0.12 gain -4" \
    "D5 Eb5 F#5 G5 A5:2 G5 F#5 Eb5:2 D5:2 - D5 Eb5 D5 \
     C5 D5 Eb5 F#5 G5:2 F#5 Eb5 D5:4 - D5 A4 D5 \
     D5 Eb5 F#5 G5 A5:2 Bb5 A5 G5:2 F#5:2 - G5 F#5 Eb5 \
     D5 C5 Bb4 A4 Bb4:2 C5 Eb5 D5:4 - - - -"
track desert_bass 108 "synth LEN square NOTE lowpass 500 fade q 0.01 LEN 0.1 gain -6" \
    "D3 - D3 A2 D3 - D3 A2 D3 - D3 A2 C3 - C3 G2 \
     C3 - C3 G2 C3 - C3 G2 D3 - D3 A2 D3 - D3 A2 \
     D3 - D3 A2 D3 - D3 A2 G2 - G2 D3 G2 - G2 D3 \
     Bb2 - Bb2 F2 A2 - A2 E2 D3 - D3 A2 D3:4"
track desert_drum 108 "synth LEN pinknoise bandpass NOTE 400h fade q 0.001 LEN 0.15" \
    "C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 \
     C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 \
     C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 \
     C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 \
     C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 \
     C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 \
     C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 \
     C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4 C6:0.5 -:0.5 G4:0.5 G4:0.5 C6:0.5 -:0.5 G4"
song music_Desert "reverb 30 50 60" desert_lead desert_bass desert_drum

track forest_lead 88 "synth LEN pluck NOTE lowpass 3800 fade q 0.004 LEN 0.2" \
    "G4 B4 D5 - E5 D5 B4:2 A4 B4 G4 - A4 B4 D5:2 \
     G4 B4 D5 - G5 E5 D5:2 B4 D5 E5 D5 B4 A4 G4:2"
track forest_bass 88 "synth LEN sine NOTE fade q 0.01 LEN 0.2 gain -2" \
    "G2:4 E2:4 C3:4 D3:4 G2:4 E2:4 C3:4 G2:4"
track forest_drum 88 "synth LEN brownnoise lowpass 300 fade q 0.002 LEN 0.2" \
    "C2 - C2:0.5 C2:0.5 - C2 - C2:0.5 C2:0.5 - C2 - C2:0.5 C2:0.5 - C2 - C2:0.5 C2:0.5 - \
     C2 - C2:0.5 C2:0.5 - C2 - C2:0.5 C2:0.5 - C2 - C2:0.5 C2:0.5 - C2 - C2:0.5 C2:0.5 -"
song music_Forest "reverb 50 50 80" forest_lead forest_bass forest_drum

track ballroom_lead 120 "synth LEN triangle NOTE fade q 0.01 LEN 0.2 gain -3" \
    "C5:2 E5 G5 C6:2 B5 A5 G5:3 - F5:2 A5 C6 F6:2 E6 D6 C6:3 - \
     D5:2 F5 A5 D6:2 C6 B5 A5:3 - G5:2 B5 D6 G5:2 B5 D6 C6:3 -"
track ballroom_bass 120 "synth LEN sine NOTE fade q 0.01 LEN 0.15" \
    "C3 E3 G3 C3 E3 G3 F3 A3 C4 F3 A3 C4 D3 F3 A3 D3 F3 A3 G3 B3 D4 G3 B3 D4 \
     C3 E3 G3 C3 E3 G3 F3 A3 C4 F3 A3 C4 D3 F3 A3 D3 F3 A3 G3 B3 D4 C3 E3 G3"
song music_BallRoom "reverb 60 50 90" ballroom_lead ballroom_bass

track stadium_lead 132 "synth LEN square NOTE lowpass 3000 fade q 0.005 LEN 0.1 gain -8" \
    "E5 E5 - E5 - C5 E5 - G5:2 - - G4:2 - - \
     C5 - - G4 - - E4 - A4 - B4 - Bb4 A4 - -"
track stadium_bass 132 "synth LEN sawtooth NOTE lowpass 600 fade q 0.01 LEN 0.1 gain -6" \
    "C3 C3 G2 C3 C3 G2 C3 C3 G2 G2 D3 G2 G2 D3 G2 G2 \
     C3 C3 G2 C3 C3 G2 A2 A2 E2 A2 F2 F2 C3 F2 G2 G2"
track stadium_drum 132 "synth LEN pinknoise bandpass NOTE 600h fade q 0.001 LEN 0.1" \
    "C4 C6 C4 C6 C4 C6 C4 C6 C4 C6 C4 C6 C4 C6 C4 C6 \
     C4 C6 C4 C6 C4 C6 C4 C6 C4 C6 C4 C6 C4 C6 C4 C6"
song music_Stadium "reverb 40 50 60" stadium_lead stadium_bass stadium_drum

track urban_lead 100 "synth LEN sawtooth NOTE lowpass 1800 fade q 0.01 LEN 0.15 gain -6" \
    "A4 - C5 A4 - E5 D5 C5 A4 - G4 A4 - - - - \
     A4 - C5 A4 - G5 E5 D5 C5 - D5 C5 A4 - - -"
track urban_bass 100 "synth LEN square NOTE lowpass 400 fade q 0.01 LEN 0.1 gain -5" \
    "A2 A2 - A2 A2 - G2 G2 F2 F2 - F2 E2 E2 G2 G2 \
     A2 A2 - A2 A2 - G2 G2 F2 F2 - F2 E2 E2 E2 E2"
track urban_drum 100 "synth LEN brownnoise lowpass 220 fade q 0.002 LEN 0.2" \
    "C2 - - C2:0.5 C2:0.5 - - C2 - C2 - - C2:0.5 C2:0.5 - - C2 - \
     C2 - - C2:0.5 C2:0.5 - - C2 - C2 - - C2:0.5 C2:0.5 - - C2 -"
song music_Urban "reverb 30 50 50" urban_lead urban_bass urban_drum

track sting_up 140 "synth LEN pluck NOTE fade q 0.002 LEN 0.3" "C5 E5 G5 C6:4"
track sting_up_pad 140 "synth LEN triangle NOTE fade h 0.2 LEN 0.6 gain -6" "C4:3 C4:4"
song sting_success "reverb 50 50 80" sting_up sting_up_pad
track sting_down 90 "synth LEN sawtooth NOTE lowpass 1200 fade q 0.01 LEN 0.3" "G4 Eb4 C4 B3:4"
track sting_down_pad 90 "synth LEN triangle NOTE fade h 0.2 LEN 0.8 gain -6" "C3:3 G2:4"
song sting_failure "reverb 60 50 90" sting_down sting_down_pad
