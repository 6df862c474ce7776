#!/usr/bin/env python3
"""Synthesises the game's music loops and short sounds as WAV files under assets/Audio.

    python3 tools/audio/make_sounds.py            # writes assets/Audio/**.wav
    python3 tools/audio/make_sounds.py --check    # exit 1 if a committed file is out of date

Everything is made here from sine partials, soft envelopes and a little filtered noise:
22050 Hz, mono, 16-bit. The music loops are rendered into a ring buffer, so notes that ring
past the end of the loop continue at its start and the loop joins without a click. Random
choices use a fixed seed, so a run always makes the same files.
"""

import argparse
import array
import io
import math
import random
import sys
import wave
from pathlib import Path

RATE = 22050
ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "Audio"
TWO_PI = 2.0 * math.pi

# ---------------------------------------------------------------------------------------------
# Building blocks


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def envelope(n, attack, release, hold=None):
    """Attack (linear), then exponential decay to silence by the end. Seconds in, samples out."""
    a = max(1, int(attack * RATE))
    env = [0.0] * n
    tau = max(1e-4, release) * RATE
    hold_n = int((hold or 0) * RATE)
    for i in range(n):
        if i < a:
            env[i] = i / a
        elif i < a + hold_n:
            env[i] = 1.0
        else:
            env[i] = math.exp(-(i - a - hold_n) / tau)
    # A short fade at the very end so nothing is cut mid-wave.
    tail = min(n, int(0.01 * RATE))
    for k in range(tail):
        env[n - 1 - k] *= k / tail
    return env


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, release=0.1, hold=None,
         glide=None, vibrato=0.0):
    """A voice of harmonic partials [(multiple, level)], optionally gliding to `glide` Hz."""
    n = int(seconds * RATE)
    env = envelope(n, attack, release, hold)
    out = [0.0] * n
    phase = 0.0
    # Partials far up the spectrum sound shrill at this rate (and alias near its limit).
    top = max(freq, glide or freq)
    partials = [(m, l) for m, l in partials if top * m < 5000.0] or [partials[0]]
    for i in range(n):
        f = freq if glide is None else freq + (glide - freq) * (i / n)
        if vibrato:
            f *= 1.0 + 0.004 * math.sin(TWO_PI * 5.0 * i / RATE) * vibrato
        phase += TWO_PI * f / RATE
        s = 0.0
        for mult, level in partials:
            s += level * math.sin(phase * mult)
        out[i] = s * env[i]
    return out


def noise(seconds, rng, attack=0.002, release=0.05, smooth=0.5):
    """Soft noise: white noise through a one-pole low-pass (`smooth` near 1 is darker)."""
    n = int(seconds * RATE)
    env = envelope(n, attack, release)
    out = [0.0] * n
    y = 0.0
    for i in range(n):
        y = smooth * y + (1.0 - smooth) * rng.uniform(-1.0, 1.0)
        out[i] = y * env[i]
    return out


def mix_into(buffer, voice, start, gain, ring=False):
    """Adds `voice` at sample `start`; with `ring`, what passes the end wraps to the start."""
    n = len(buffer)
    for i, s in enumerate(voice):
        j = start + i
        if j >= n:
            if not ring:
                break
            j %= n
        buffer[j] += s * gain


def normalise(buffer, peak):
    top = max(1e-9, max(abs(s) for s in buffer))
    k = peak / top
    return [s * k for s in buffer]


def to_wav_bytes(samples):
    data = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
    if sys.byteorder != "little":
        data.byteswap()
    raw = io.BytesIO()
    with wave.open(raw, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())
    return raw.getvalue()


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))
PLUCK = ((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.08))
SOFT = ((1, 1.0), (2, 0.15))
PAD = ((1, 1.0), (2, 0.25), (3, 0.08))

# ---------------------------------------------------------------------------------------------
# Short sounds


def sound_tap(rng):
    buf = [0.0] * int(0.09 * RATE)
    mix_into(buf, tone(1318.5, 0.09, SOFT, attack=0.002, release=0.018), 0, 1.0)
    mix_into(buf, noise(0.02, rng, release=0.006, smooth=0.3), 0, 0.15)
    return normalise(buf, 0.55)


def sound_purchase(rng):
    buf = [0.0] * int(0.55 * RATE)
    mix_into(buf, tone(note_hz("E6"), 0.3, BELL, release=0.09), 0, 0.8)
    mix_into(buf, tone(note_hz("B6"), 0.45, BELL, release=0.16), int(0.08 * RATE), 1.0)
    mix_into(buf, noise(0.05, rng, release=0.015, smooth=0.2), 0, 0.08)
    return normalise(buf, 0.6)


def sound_upgrade(rng):
    notes = ["C5", "E5", "G5", "C6"]
    buf = [0.0] * int(0.6 * RATE)
    for k, name in enumerate(notes):
        mix_into(buf, tone(note_hz(name), 0.3, PLUCK, release=0.08 + 0.03 * k),
                 int(k * 0.07 * RATE), 0.7 + 0.1 * k)
    return normalise(buf, 0.6)


def sound_levelup(rng):
    buf = [0.0] * int(1.25 * RATE)
    run = ["G4", "C5", "E5", "G5"]
    for k, name in enumerate(run):
        mix_into(buf, tone(note_hz(name), 0.35, PLUCK, release=0.09), int(k * 0.09 * RATE), 0.7)
    start = int(0.38 * RATE)
    for name in ["C5", "E5", "G5", "C6"]:
        mix_into(buf, tone(note_hz(name), 0.85, BELL, attack=0.01, release=0.28, vibrato=1.0),
                 start, 0.45)
    return normalise(buf, 0.62)


def sound_coins(rng):
    buf = [0.0] * int(0.5 * RATE)
    t = 0.0
    for k in range(5):
        f = note_hz("A6") * (1.0 + rng.uniform(-0.04, 0.08))
        mix_into(buf, tone(f, 0.18, BELL, attack=0.004, release=0.04), int(t * RATE),
                 0.6 + rng.uniform(0, 0.3))
        t += 0.045 + rng.uniform(0, 0.035)
    return normalise(buf, 0.5)


def sound_window_open(rng):
    buf = [0.0] * int(0.26 * RATE)
    mix_into(buf, tone(520.0, 0.22, SOFT, attack=0.03, release=0.07, glide=880.0), 0, 1.0)
    mix_into(buf, noise(0.2, rng, attack=0.05, release=0.05, smooth=0.85), 0, 0.35)
    return normalise(buf, 0.4)


def sound_window_close(rng):
    buf = [0.0] * int(0.24 * RATE)
    mix_into(buf, tone(800.0, 0.2, SOFT, attack=0.01, release=0.06, glide=460.0), 0, 1.0)
    mix_into(buf, noise(0.16, rng, attack=0.01, release=0.04, smooth=0.85), 0, 0.3)
    return normalise(buf, 0.38)


def sound_barrel_landing(rng):
    buf = [0.0] * int(0.3 * RATE)
    mix_into(buf, tone(150.0, 0.28, ((1, 1.0), (2, 0.3)), attack=0.002, release=0.07,
                       glide=55.0), 0, 1.0)
    mix_into(buf, noise(0.09, rng, release=0.025, smooth=0.9), 0, 0.8)
    # A hollow metal ring above the thud: it is a barrel, not a rock.
    mix_into(buf, tone(340.0, 0.25, ((1, 1.0), (2.76, 0.4)), release=0.06), 0, 0.12)
    return normalise(buf, 0.6)


def sound_error(rng):
    buf = [0.0] * int(0.42 * RATE)
    warm = ((1, 1.0), (3, 0.18), (5, 0.05))  # a rounded square, not a buzzer
    mix_into(buf, tone(note_hz("E4"), 0.17, warm, attack=0.008, release=0.07), 0, 1.0)
    mix_into(buf, tone(note_hz("C4"), 0.25, warm, attack=0.008, release=0.09),
             int(0.15 * RATE), 1.0)
    return normalise(buf, 0.45)


# ---------------------------------------------------------------------------------------------
# Music


def chord(root, quality):
    r = note_hz(root)
    steps = {"maj": (0, 4, 7), "min": (0, 3, 7), "maj7": (0, 4, 7, 11), "min7": (0, 3, 7, 10),
             "sus2": (0, 2, 7)}[quality]
    return [r * 2 ** (s / 12.0) for s in steps]


def render_loop(bars, beats_per_bar, bpm, progression, melody, rng, bass_pattern, drums, pad_gain,
                arpeggio=None):
    beat = 60.0 / bpm
    length = int(round(bars * beats_per_bar * beat * RATE))
    buf = [0.0] * length
    bar_seconds = beats_per_bar * beat
    for b in range(bars):
        root, quality, bass_note = progression[b % len(progression)]
        at = b * bar_seconds
        # Pad: the chord held for the bar, slow attack, ringing into the next.
        for f in chord(root, quality):
            mix_into(buf, tone(f, bar_seconds + 0.6, PAD, attack=0.35, release=0.5,
                               hold=bar_seconds * 0.45, vibrato=0.6),
                     int(at * RATE), pad_gain, ring=True)
        # Bass on the pattern's beats.
        for offset, length_beats in bass_pattern:
            f = note_hz(bass_note)
            mix_into(buf, tone(f, length_beats * beat + 0.1, ((1, 1.0), (2, 0.3)), attack=0.01,
                               release=length_beats * beat * 0.5),
                     int((at + offset * beat) * RATE), 0.32, ring=True)
        if arpeggio:
            notes = chord(root, quality)
            for k in range(int(beats_per_bar * arpeggio)):
                f = notes[k % len(notes)] * 2
                mix_into(buf, tone(f, 0.4, PLUCK, attack=0.003, release=0.11),
                         int((at + k * beat / arpeggio) * RATE), 0.09, ring=True)
        if drums:
            for k in range(beats_per_bar):
                t = int((at + k * beat) * RATE)
                if k % 2 == 0:
                    mix_into(buf, tone(110.0, 0.22, ((1, 1.0),), attack=0.002, release=0.05,
                                       glide=45.0), t, 0.4, ring=True)
                mix_into(buf, noise(0.05, rng, release=0.012, smooth=0.1),
                         t + int(beat / 2 * RATE), 0.05, ring=True)
    # Melody: (bar, beat, note, beats).
    for bar, at_beat, name, beats in melody:
        t = (bar * beats_per_bar + at_beat) * beat
        mix_into(buf, tone(note_hz(name), beats * beat + 0.35, PLUCK, attack=0.006,
                           release=max(0.12, beats * beat * 0.45), vibrato=0.8),
                 int(t * RATE), 0.36, ring=True)
    return normalise(buf, 0.5)


def music_hub(rng):
    """Upbeat hub theme: 100 bpm, ten bars (24 s), C major, I-V-vi-IV."""
    progression = [("C4", "maj", "C3"), ("G3", "maj", "G2"), ("A3", "min", "A2"),
                   ("F3", "maj", "F2")]
    phrase = [(0, 0, "E5", 1), (0, 1, "G5", 1), (0, 2, "C6", 1.5), (0, 3.5, "B5", 0.5),
              (1, 0, "D5", 1), (1, 1, "G5", 1), (1, 2, "B5", 2),
              (2, 0, "C5", 1), (2, 1, "E5", 1), (2, 2, "A5", 1.5), (2, 3.5, "G5", 0.5),
              (3, 0, "F5", 1), (3, 1, "A5", 1), (3, 2, "G5", 1), (3, 3, "E5", 1)]
    melody = []
    for rep in range(2):
        for bar, beat, name, beats in phrase:
            melody.append((bar + 4 * rep, beat, name, beats))
    melody += [(8, 0, "E5", 1), (8, 1, "D5", 1), (8, 2, "C5", 2),
               (9, 0, "D5", 1.5), (9, 2, "G4", 2)]
    bass = [(0, 1), (1.5, 0.5), (2, 1), (3, 1)]
    return render_loop(10, 4, 100, progression, melody, rng, bass, True, 0.12, arpeggio=2)


def music_loader(rng):
    """Calm theme of the loading and start screens: 80 bpm, eight bars (24 s), A minor."""
    progression = [("A3", "min7", "A2"), ("F3", "maj7", "F2"), ("C4", "maj", "C3"),
                   ("G3", "sus2", "G2")]
    melody = [(0, 0, "E5", 2), (0, 2, "C5", 2), (1, 0, "A4", 3), (2, 0, "G4", 1),
              (2, 1, "C5", 1), (2, 2, "E5", 2), (3, 0, "D5", 4),
              (4, 0, "E5", 2), (4, 2, "G5", 2), (5, 0, "A5", 3), (6, 0, "G5", 1),
              (6, 1, "E5", 1), (6, 2, "C5", 2), (7, 0, "B4", 4)]
    bass = [(0, 2), (2, 2)]
    return render_loop(8, 4, 80, progression, melody, rng, bass, False, 0.16, arpeggio=2)


FILES = {
    "Sounds/Tap": sound_tap,
    "Sounds/Purchase": sound_purchase,
    "Sounds/Upgrade": sound_upgrade,
    "Sounds/LevelUp": sound_levelup,
    "Sounds/Coins": sound_coins,
    "Sounds/WindowOpen": sound_window_open,
    "Sounds/WindowClose": sound_window_close,
    "Sounds/BarrelLanding": sound_barrel_landing,
    "Sounds/Error": sound_error,
    "Music/Hub": music_hub,
    "Music/Loader": music_loader,
}


def render(name):
    # One seed per file: changing one sound leaves the others as they are.
    rng = random.Random(name)
    return FILES[name](rng)


def read_samples(path):
    with wave.open(path if hasattr(path, "read") else str(path), "rb") as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, RATE):
            return None
        data = array.array("h")
        data.frombytes(w.readframes(w.getnframes()))
        if sys.byteorder != "little":
            data.byteswap()
        return data


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="only compare with the committed files")
    args = parser.parse_args()
    stale = []
    for name in FILES:
        path = OUT / (name + ".wav")
        wav = to_wav_bytes(render(name))
        if args.check:
            old = read_samples(path) if path.exists() else None
            new = read_samples(io.BytesIO(wav))
            # One step of rounding either way is the maths library, not a change.
            if old is None or len(old) != len(new) or any(
                    abs(a - b) > 1 for a, b in zip(old, new)):
                stale.append(str(path.relative_to(ROOT)))
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(wav)
        print(f"{path.relative_to(ROOT)}: {len(wav) // 1024} KiB")
    if stale:
        print("out of date (run tools/audio/make_sounds.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
