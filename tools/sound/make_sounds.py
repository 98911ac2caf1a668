#!/usr/bin/env python3
"""Writes the table's eleven sounds, our own, into standin/repository/sound/.

Every sound is synthesised here from sine tones and filtered noise (fixed
seed, so a run gives the same samples), written as 22.05 kHz mono WAV and
encoded to mp3 with lame (Debian package "lame"). Run it again after editing:
    python3 tools/sound/make_sounds.py
"""

import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "standin", "repository", "sound")


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def tone(freq, seconds, volume=0.5, attack=0.005, decay=None, freq_end=None):
    """A sine with a short attack and an exponential fade; optional glide."""
    n = int(RATE * seconds)
    decay = decay if decay is not None else seconds / 4
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if freq_end is None else freq + (freq_end - freq) * i / max(n - 1, 1)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / attack) * math.exp(-t / decay)
        out.append(volume * env * math.sin(phase))
    return out


def noise(seconds, volume=0.5, smooth=0.3, decay=0.03, rng=None):
    """A noise burst through a one-pole low-pass: the flick of a card."""
    rng = rng or random.Random(7)
    n = int(RATE * seconds)
    out = []
    last = 0.0
    for i in range(n):
        t = i / RATE
        last = last + smooth * (rng.uniform(-1, 1) - last)
        out.append(volume * math.exp(-t / decay) * last)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def then(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def write_mp3(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.9 / peak)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "s.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(s * gain * 32767)) for s in samples))
        target = os.path.join(OUT, name)
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "48", "--noreplaygain", wav, target],
                       check=True)


def sounds():
    rng = random.Random(11)
    return {
        # A card laid on the cloth: a dull thud with a short flick on top.
        "tiracarta.mp3": mix(noise(0.18, 0.9, 0.15, 0.035, rng), tone(140, 0.18, 0.4, decay=0.05)),
        # Own draw (kept in the catalogue, never played): a light swish.
        "miapresa.mp3": noise(0.22, 0.6, 0.5, 0.08, rng),
        # Another player's discard: two soft taps.
        "cartaricevuta.mp3": then(noise(0.07, 0.8, 0.2, 0.02, rng), silence(0.05),
                                  noise(0.09, 0.7, 0.2, 0.025, rng)),
        # Another player's own draw (never played): a lower swish.
        "avvpresa.mp3": noise(0.22, 0.6, 0.25, 0.08, rng),
        # The deal: a quick run of card flicks.
        "distrcarte.mp3": then(*[then(noise(0.05, 0.8, 0.35, 0.015, rng), silence(0.045))
                                 for _ in range(8)]),
        # Victory: a rising major arpeggio ending on a held chord.
        "vittoria.mp3": then(tone(523.25, 0.14, 0.45, decay=0.1), tone(659.25, 0.14, 0.45, decay=0.1),
                             tone(783.99, 0.14, 0.45, decay=0.1),
                             mix(tone(1046.5, 0.7, 0.4, decay=0.3), tone(783.99, 0.7, 0.25, decay=0.3),
                                 tone(659.25, 0.7, 0.2, decay=0.3))),
        # Another player's meld: a two-note plop upwards.
        "attacco.mp3": then(tone(587.33, 0.1, 0.5, decay=0.05), tone(880, 0.16, 0.5, decay=0.07)),
        # A refused move: two low notes downwards with a little grit.
        "error.mp3": then(mix(tone(311.13, 0.16, 0.5, decay=0.12), noise(0.16, 0.08, 0.6, 0.1, rng)),
                          mix(tone(233.08, 0.24, 0.5, decay=0.15), noise(0.24, 0.08, 0.6, 0.1, rng))),
        # A joker comes back: a bright falling-then-rising chime.
        "galmoro.mp3": then(tone(1318.5, 0.12, 0.35, decay=0.08, freq_end=1174.7),
                            tone(1567.98, 0.35, 0.35, decay=0.15),
                            ),
        # Another player's draw: one crisp flick.
        "pesca.mp3": noise(0.14, 0.9, 0.45, 0.03, rng),
        # The turn is running out: three short beeps.
        "timer.mp3": then(*[then(tone(1760, 0.07, 0.45, decay=0.05), silence(0.08)) for _ in range(3)]),
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, samples in sounds().items():
        write_mp3(name, samples)
        print("wrote", os.path.relpath(os.path.join(OUT, name)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
