#!/usr/bin/env bash
# Makes the sound files the table client plays, in the layout it finds from
# its program folder:
#   OUTDIR/pk/     effects: deal, card raised, card lowered, card laid, pass, hint
#   OUTDIR/music/  the looping background tune and the countdown warning
#   OUTDIR/vexar/  the spoken names of three plays
#   OUTDIR/pk/ and OUTDIR/<four-digit id>/  the stock phrases of chat.ini
#                  spoken in every voice pack that dialect.ini lists
# usage: make_sounds.sh OUTDIR
# The phrase texts and the pack list are read from CHAT_INI and DIALECT_INI
# (default: chat.ini and dialect.ini beside this script), the very files the
# client is given, so a phrase and its voice cannot drift apart.
# Every sound is synthesised (sox) or spoken (espeak-ng) here, so the project
# carries no recorded audio. All files are 22050 Hz, mono, 16-bit WAV.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: make_sounds.sh OUTDIR" >&2
    exit 2
fi
out=$1
here=$(cd "$(dirname "$0")" && pwd)
chat_ini=${CHAT_INI:-$here/chat.ini}
dialect_ini=${DIALECT_INI:-$here/dialect.ini}
sox=${SOX:-sox}
espeak=${ESPEAK_NG:-espeak-ng}
for tool in "$sox" "$espeak"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "make_sounds.sh: '$tool' is missing; scripts/setup installs it" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every sox run is repeatable (-R: fixed seeds for its noise and dither), so
# a rebuild makes the same bytes. The sounds are built at half scale or less,
# so no filter overshoots: the levels below are relative, and each file is
# normalised to its own peak when it is delivered.
run_sox() {
    "$sox" -R "$@"
}

# Synthesis runs at 44100 Hz (the plucked-string generator needs it); every
# file is brought to the delivery format at the end.
synth_rate=44100
final_rate=22050

# generate FILE ARGS...: a mono 16-bit file made by sox's generators.
generate() {
    local file=$1
    shift
    run_sox -r "$synth_rate" -c 1 -n -b 16 "$work/$file" "$@"
}

# mix OUT IN...: the inputs played together, each scaled by 1/n so the sum
# cannot clip (their levels relative to each other are kept).
mix() {
    local file=$1
    shift
    local args=()
    for input in "$@"; do
        args+=("$work/$input")
    done
    run_sox -m "${args[@]}" "$work/$file"
}

# deliver NAME FOLDER PEAK_DB: resampled, brought to the given peak level.
deliver() {
    local name=$1 folder=$2 peak=$3
    mkdir -p "$work/out/$folder"
    "$sox" -R "$work/$name" -c 1 -b 16 "$work/out/$folder/$name" rate "$final_rate" gain -n "$peak"
}

# Frequency of a note name such as A4, C#5 or Bb2 (A4 = 440 Hz).
freq() {
    awk -v n="$1" 'BEGIN {
        split("C D E F G A B", names, " "); split("0 2 4 5 7 9 11", steps, " ")
        for (i = 1; i <= 7; i++) step[names[i]] = steps[i]
        s = step[substr(n, 1, 1)]; rest = substr(n, 2)
        if (substr(rest, 1, 1) == "#") { s++; rest = substr(rest, 2) }
        else if (substr(rest, 1, 1) == "b") { s--; rest = substr(rest, 2) }
        midi = s + 12 * (rest + 1)
        printf "%.3f", 440 * 2 ^ ((midi - 69) / 12)
    }'
}

# --- Effects -----------------------------------------------------------------

# Deal: a soft riffle, bursts of filtered noise that swell and fade like cards
# running off a thumb.
generate sys010.wav synth 0.5 pinknoise vol 0.5 sinc 900-6000 tremolo 30 85 fade q 0.06 0.5 0.3
deliver sys010.wav pk -6

# Card raised: a short bright click.
generate up_tone.wav synth 0.06 sine 2600 fade l 0 0.06 0.058
generate up_tick.wav synth 0.012 whitenoise vol 0.5 highpass 3500 fade l 0 0.012 0.011 pad 0 0.048
mix sys020.wav up_tone.wav up_tick.wav
deliver sys020.wav pk -4

# Card lowered: the same click, an octave and a half lower and duller.
generate down_tone.wav synth 0.07 sine 1100 fade l 0 0.07 0.068
generate down_tick.wav synth 0.015 whitenoise vol 0.5 band 1400 900 fade l 0 0.015 0.014 pad 0 0.055
mix sys030.wav down_tone.wav down_tick.wav
deliver sys030.wav pk -5

# Card laid on the table: a low thump under a paper snap.
generate lay_thump.wav synth 0.16 sine 170:55 fade l 0 0.16 0.15
generate lay_snap.wav synth 0.03 pinknoise vol 0.5 band 2500 2000 fade l 0 0.03 0.029 pad 0 0.13
mix sys070.wav lay_thump.wav lay_snap.wav
deliver sys070.wav pk -2

# Pass: two soft knocks, the second lower.
generate knock1.wav synth 0.11 sine "$(freq D4)" vol 0.5 fade l 0 0.11 0.105 lowpass 1200 pad 0 0.21
generate knock2.wav synth 0.12 sine "$(freq A3)" vol 0.5 fade l 0 0.12 0.115 lowpass 1200 pad 0.17 0.03
mix sys080.wav knock1.wav knock2.wav
deliver sys080.wav pk -6

# Hint: a light two-note chime (a bell: the note, its octave and a faint
# inharmonic partial, decaying).
times() { awk -v a="$1" -v b="$2" 'BEGIN { print a * b }'; }
bell() {
    local file=$1 note=$2 length=$3 delay=$4 f half
    f=$(freq "$note")
    half=$(times "$length" 0.5)
    generate "$file.a.wav" synth "$length" sine "$f" fade h 0.005 fade l 0 "$length" "$length"
    generate "$file.b.wav" synth "$length" sine "$(times "$f" 2)" \
        fade h 0.005 fade l 0 "$length" "$length" vol 0.3
    generate "$file.c.wav" synth "$half" sine "$(times "$f" 2.76)" \
        fade h 0.005 fade l 0 "$half" "$half" pad 0 "$half" vol 0.15
    mix "$file.raw.wav" "$file.a.wav" "$file.b.wav" "$file.c.wav"
    run_sox "$work/$file.raw.wav" "$work/$file" pad "$delay" 0
}
bell chime1.wav E6 0.55 0
bell chime2.wav B6 0.6 0.1
run_sox "$work/chime1.wav" "$work/chime1p.wav" pad 0 0.15
mix sys110.wav chime1p.wav chime2.wav
deliver sys110.wav pk -5

# --- Music -------------------------------------------------------------------

# Countdown warning: four quick high ticks in one second, alternating pitch
# like a hurried clock. It is played again every second while the clock runs
# out, each time cutting the last one off, so it is exactly one second long.
for i in 1 2 3 4; do
    if [ $((i % 2)) -eq 1 ]; then pitch=2200; else pitch=1700; fi
    generate "tick$i.wav" synth 0.035 square "$pitch" vol 0.5 fade l 0 0.035 0.033 lowpass 5000 pad 0 0.215
done
run_sox "$work/tick1.wav" "$work/tick2.wav" "$work/tick3.wav" "$work/tick4.wav" "$work/tishi.wav"
deliver tishi.wav music -1

# Background tune: a pentatonic melody on a plucked string over a soft bass,
# sixteen bars. Every note is a whole number of samples long, so the melody
# and the bass stay in step and the loop closes exactly.
eighth=11200 # samples at 44100 Hz: about 118 quarter notes a minute

# melody_note FILE NAME EIGHTHS: one plucked note, faded to nothing at its end so
# the next note starts without a click; R is a rest.
melody_note() {
    local file=$1 name=$2 count=$3 len
    len=$((count * eighth))
    if [ "$name" = R ]; then
        generate "$file" trim 0 "${len}s"
    else
        generate "$file" synth "${len}s" pluck "$(freq "$name")" vol 0.5 \
            fade 0.005 "${len}s" "$((len / 3))s"
    fi
}

# bass_note FILE NAME EIGHTHS: a round low note that swells in and dies away.
bass_note() {
    local file=$1 name=$2 count=$3 len
    len=$((count * eighth))
    generate "$file" synth "${len}s" sine "$(freq "$name")" vol 0.5 \
        fade h 0.03 "${len}s" "$((len * 2 / 3))s" lowpass 500
}

# Four phrases of four bars (eight eighths each): statement, answer,
# a higher middle, and a return that leads back to the first bar.
melody=(
    E5:2 G5:2 A5:2 G5:2 E5:2 D5:2 C5:4 D5:2 E5:2 G5:2 E5:2 D5:6 R:2
    E5:2 G5:2 A5:2 C6:2 A5:2 G5:2 E5:4 D5:2 E5:2 G5:2 D5:2 C5:6 R:2
    A5:2 C6:2 D6:3 C6:1 A5:2 G5:2 E5:4 G5:2 A5:2 C6:2 A5:2 G5:6 R:2
    E5:2 G5:2 A5:2 G5:2 E5:2 D5:2 C5:2 A4:2 D5:2 E5:2 G5:1 E5:1 D5:2 C5:6 R:2
)
# One root and its fifth (half a bar each) for every bar.
bass=(
    C3:4 G3:4 A2:4 E3:4 D3:4 A3:4 G2:4 D3:4
    C3:4 G3:4 A2:4 E3:4 G2:4 D3:4 C3:4 G3:4
    A2:4 E3:4 E3:4 B3:4 F2:4 C3:4 G2:4 D3:4
    C3:4 G3:4 A2:4 E3:4 G2:4 D3:4 C3:4 G3:4
)

total_eighths() {
    local sum=0 item
    for item in "$@"; do sum=$((sum + ${item#*:})); done
    echo "$sum"
}
melody_eighths=$(total_eighths "${melody[@]}")
bass_eighths=$(total_eighths "${bass[@]}")
if [ "$melody_eighths" -ne 128 ] || [ "$bass_eighths" -ne 128 ]; then
    echo "make_sounds.sh: the tune must be 16 bars of 8 eighths" \
        "(melody $melody_eighths, bass $bass_eighths)" >&2
    exit 1
fi

parts=()
i=0
for item in "${melody[@]}"; do
    melody_note "m$i.wav" "${item%%:*}" "${item#*:}"
    parts+=("$work/m$i.wav")
    i=$((i + 1))
done
run_sox "${parts[@]}" "$work/melody.wav"
parts=()
i=0
for item in "${bass[@]}"; do
    bass_note "b$i.wav" "${item%%:*}" "${item#*:}"
    parts+=("$work/b$i.wav")
    i=$((i + 1))
done
run_sox "${parts[@]}" "$work/bass.wav"

run_sox -m -v 0.6 "$work/melody.wav" -v 0.3 "$work/bass.wav" "$work/tune.wav"
# The string is softened (its top harmonics taken off) so the tune stays in
# the background, and given a room: both over two copies in a row, keeping
# the second, so the echo of the last bars rings into the first ones exactly
# as it does when the player loops the file.
loop_samples=$((128 * eighth))
run_sox "$work/tune.wav" "$work/tune.wav" "$work/twice.wav"
"$sox" -R "$work/twice.wav" "$work/room.wav" gain -6 lowpass 3500 reverb 35 50 70 gain -n -3 rate "$final_rate" \
    trim "$((loop_samples * final_rate / synth_rate))s"
mv "$work/room.wav" "$work/majiang.wav"
deliver majiang.wav music -9

# --- Play voices ---------------------------------------------------------------

# Mandarin, read from the characters with tones (the pinyin variant of the
# Mandarin voice; the plain one reads tone numbers aloud in English here).
speak() {
    local name=$1 words=$2
    "$espeak" -v cmn-latn-pinyin -b 1 -s 150 -w "$work/$name.raw.wav" "$words"
    # Silence trimmed from both ends, a few milliseconds kept around the word.
    run_sox "$work/$name.raw.wav" "$work/$name" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% \
        reverse vol 0.5 highpass 80 pad 0.02 0.05
    deliver "$name" vexar -1
}
speak shunzi.wav "顺子"
speak liandui.wav "连对"
speak zhadan.wav "炸弹"

# --- Phrase voices -------------------------------------------------------------

# ini_value FILE SECTION KEY: the value as the client reads it (names without
# regard to case, blanks trimmed; a byte-order mark and CRs ignored).
ini_value() {
    awk -v section="$2" -v key="$3" '
        { sub(/\r$/, ""); if (NR == 1) sub(/^\xef\xbb\xbf/, "") }
        /^[ \t]*\[/ {
            name = $0; sub(/^[ \t]*\[/, "", name); sub(/\].*$/, "", name)
            inside = tolower(name) == tolower(section); next
        }
        inside && index($0, "=") > 0 {
            k = substr($0, 1, index($0, "=") - 1); v = substr($0, index($0, "=") + 1)
            gsub(/^[ \t]+|[ \t]+$/, "", k); gsub(/^[ \t]+|[ \t]+$/, "", v)
            if (tolower(k) == tolower(key)) { print v; exit }
        }' "$1"
}

# ini_count FILE SECTION: the section's "num", which must be a small number.
ini_count() {
    local n
    n=$(ini_value "$1" "$2" num)
    if ! [[ "$n" =~ ^[0-9]{1,2}$ ]]; then
        echo "make_sounds.sh: $1 [$2] num is '$n', not a count" >&2
        exit 1
    fi
    echo "$((10#$n))"
}

for file in "$chat_ini" "$dialect_ini"; do
    if [ ! -s "$file" ]; then
        echo "make_sounds.sh: $file is missing" >&2
        exit 1
    fi
done

# The file name of a phrase voice, as the client builds it: "v", the voice
# slot 1..4, "0", the gender byte (0 woman, 1 man), "0", the list 1 or 2 and
# the two-digit phrase number.
voice_name() {
    printf 'v%d0%d0%d%02d.wav' "$1" "$2" "$3" "$4"
}

# The folder of a pack: the standard dialect (10) speaks from the effects
# folder, every other pack from its four-digit id.
standard_dialect=10
pack_folder() {
    if [ "$1" -eq "$standard_dialect" ]; then echo pk; else printf '%04d' "$1"; fi
}

# The voice of a pack and gender: the standard pack in the Mandarin voice's
# plain variants, every other pack in variants pitched apart from it, so the
# packs sound different. One recording per pack, gender, list and phrase;
# the four voice slots share it (hard links where the disk allows).
pack_voice() {
    local pack_index=$1 gender=$2
    if [ "$pack_index" -eq 0 ]; then
        if [ "$gender" -eq 1 ]; then echo "+m3 -p 45 -s 150"; else echo "+f3 -p 55 -s 150"; fi
    else
        local pitch=$((25 + 10 * (pack_index % 3)))
        if [ "$gender" -eq 1 ]; then
            echo "+m7 -p $pitch -s 135"
        else
            echo "+f5 -p $((pitch + 40)) -s 165"
        fi
    fi
}

voice_slots=4
phrase_lists=2
pack_count=$(ini_count "$dialect_ini" dialect2)
phrase_voices=()
for ((p = 1; p <= pack_count; p++)); do
    id=$(ini_value "$dialect_ini" dialect2 "$p")
    if ! [[ "$id" =~ ^[0-9]{1,4}$ ]]; then
        echo "make_sounds.sh: $dialect_ini [dialect2] $p is '$id', not a dialect id" >&2
        exit 1
    fi
    id=$((10#$id))
    folder=$(pack_folder "$id")
    if [ "$id" -eq "$standard_dialect" ]; then pack_index=0; else pack_index=$p; fi
    mkdir -p "$work/out/$folder"
    for gender in 0 1; do
        read -r variant pitch_flag pitch speed_flag speed <<< "$(pack_voice "$pack_index" "$gender")"
        for ((list = 1; list <= phrase_lists; list++)); do
            count=$(ini_count "$chat_ini" "Phrase$list")
            for ((n = 1; n <= count; n++)); do
                text=$(ini_value "$chat_ini" "Phrase$list" "$n")
                if [ -z "$text" ]; then
                    echo "make_sounds.sh: $chat_ini [Phrase$list] $n is empty" >&2
                    exit 1
                fi
                raw="$work/phrase.raw.wav"
                "$espeak" -v "cmn-latn-pinyin$variant" "$pitch_flag" "$pitch" "$speed_flag" "$speed" \
                    -b 1 -w "$raw" "$text"
                first=$(voice_name 1 "$gender" "$list" "$n")
                "$sox" -R "$raw" -c 1 -b 16 "$work/out/$folder/$first" silence 1 0.01 0.5% reverse \
                    silence 1 0.01 0.5% reverse vol 0.5 highpass 80 pad 0.02 0.05 rate "$final_rate" gain -n -1
                phrase_voices+=("$folder/$first")
                for ((slot = 2; slot <= voice_slots; slot++)); do
                    phrase_voices+=("$folder/$(voice_name "$slot" "$gender" "$list" "$n")")
                done
            done
        done
    done
done

# --- Into place ------------------------------------------------------------------

expected=(pk/sys010.wav pk/sys020.wav pk/sys030.wav pk/sys070.wav pk/sys080.wav pk/sys110.wav
    music/majiang.wav music/tishi.wav vexar/shunzi.wav vexar/liandui.wav vexar/zhadan.wav)
for file in "${expected[@]}"; do
    if [ ! -s "$work/out/$file" ]; then
        echo "make_sounds.sh: $file was not made" >&2
        exit 1
    fi
done
for file in "${expected[@]}"; do
    mkdir -p "$out/$(dirname "$file")"
    cp "$work/out/$file" "$out/$file.tmp"
    mv "$out/$file.tmp" "$out/$file"
done

# Phrase voices: the slot-1 recording goes into place, the other slots are
# links to it (copies where links cannot be made).
for file in "${phrase_voices[@]}"; do
    name=${file##*/}
    folder=${file%/*}
    slot_one="$folder/v1${name#v?}"
    if [ ! -s "$work/out/$slot_one" ]; then
        echo "make_sounds.sh: $slot_one was not made" >&2
        exit 1
    fi
    mkdir -p "$out/$folder"
    if [ "$file" = "$slot_one" ]; then
        cp "$work/out/$file" "$out/$file.tmp"
        mv "$out/$file.tmp" "$out/$file"
    else
        ln -f "$out/$slot_one" "$out/$file" 2>/dev/null || cp "$out/$slot_one" "$out/$file"
    fi
done
for file in "${phrase_voices[@]}"; do
    if [ ! -s "$out/$file" ]; then
        echo "make_sounds.sh: $file was not made" >&2
        exit 1
    fi
done
# The list of phrase voices, written last: the build knows the voices are
# complete when it is there.
printf '%s\n' "${phrase_voices[@]}" > "$out/phrase_voices.txt.tmp"
mv "$out/phrase_voices.txt.tmp" "$out/phrase_voices.txt"
