#!/usr/bin/env python3
"""Writes the small generated sounds of the sample game and of the audio tests.

Every sound is made here from tones and seeded noise (nothing is recorded or downloaded). WAV files
are written with the standard library and come out the same bit for bit; the Ogg Vorbis ones are
written as WAV first and turned into Ogg by orvo-transcode, which the build makes (their sound is
the same every time; only the stream's random serial number differs):

    cmake --build build/dev --target orvo-transcode
    tools/make_sounds.py [--transcoder build/dev/tools/orvo-transcode]
"""
import argparse
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEMO = os.path.join(ROOT, "content", "demo", "Assets", "Demo", "Audio")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "audio")
DIALOGUE = os.path.join(ROOT, "tests", "fixtures", "dialogue", "Assets", "Game", "Audio")


def write_wav(path, rate, channels, frames):
    """frames: a list of per-frame tuples (one value per channel) in -1..1."""
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(rate)
        data = bytearray()
        for frame in frames:
            for value in frame:
                data += struct.pack("<h", max(-32767, min(32767, round(value * 32767))))
        out.writeframes(bytes(data))


def sine(frequency, t):
    return math.sin(2 * math.pi * frequency * t)


def envelope(t, length, attack=0.01, release=0.05):
    """Rises and falls at the ends so that a sound starts and stops without a click."""
    return max(0.0, min(1.0, t / attack if attack else 1.0, (length - t) / release if release else 1.0))


def stereo_tone_fixture(rate=8000, seconds=0.25):
    # Left 500 Hz, right 1000 Hz, both at half scale: the decoding test recomputes these values.
    return [(0.5 * sine(500, i / rate), 0.5 * sine(1000, i / rate)) for i in range(int(rate * seconds))]


def mono_tone(frequency, rate, seconds, level=0.5):
    return [(level * sine(frequency, i / rate),) for i in range(int(rate * seconds))]


def click(rate=22050, seconds=0.06, seed=1):
    noise = random.Random(seed)
    n = int(rate * seconds)
    return [(0.6 * noise.uniform(-1, 1) * math.exp(-i / (rate * 0.008)),) for i in range(n)]


def step(rate=22050, seconds=0.12, seed=2):
    # Low-passed noise: a soft thud.
    noise = random.Random(seed)
    n = int(rate * seconds)
    value, out = 0.0, []
    for i in range(n):
        value += 0.08 * (noise.uniform(-1, 1) - value)
        out.append((2.5 * value * math.exp(-i / (rate * 0.03)),))
    return out


def hum(rate=22050, seconds=2.0):
    # 110 Hz and 220 Hz in whole periods, so that the loop joins without a seam.
    return [(0.25 * sine(110, i / rate) + 0.12 * sine(220, i / rate),) for i in range(int(rate * seconds))]


def voice(rate=22050, seconds=1.2):
    # A vowel-like buzz: a gliding pitch with a few harmonics.
    out, phase = [], 0.0
    for i in range(int(rate * seconds)):
        t = i / rate
        pitch = 160 + 40 * math.sin(2 * math.pi * 1.5 * t)
        phase += 2 * math.pi * pitch / rate
        value = sum(math.sin(k * phase) / k for k in (1, 2, 3, 5))
        out.append((0.3 * value * envelope(t, seconds, 0.05, 0.15),))
    return out


def music(notes, rate=22050, beat=0.25, level=0.35):
    # One note per beat, looped: both editions share the beat so that they play in step.
    out = []
    per_note = int(rate * beat)
    for frequency in notes:
        for i in range(per_note):
            t = i / rate
            out.append((level * sine(frequency, t) * envelope(t, beat, 0.005, 0.08),))
    return out


CALM = [262, 330, 392, 330] * 4
TENSE = [277, 349, 415, 349] * 4


def transcode(transcoder, wav, ogg, quality):
    subprocess.run([transcoder, wav, ogg, str(quality)], check=True)


def dialogue_fixtures():
    """The conversation tests' voice-over (2 s, longer than any page waits) and click."""
    os.makedirs(DIALOGUE, exist_ok=True)
    written = [os.path.join(DIALOGUE, "voice.wav"), os.path.join(DIALOGUE, "click.wav")]
    write_wav(written[0], 8000, 1, mono_tone(300, 8000, 2.0, 0.3))
    write_wav(written[1], 8000, 1, click(8000, 0.05))
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--transcoder", default=os.path.join(ROOT, "build", "dev", "tools", "orvo-transcode"))
    args = parser.parse_args()
    if not os.access(args.transcoder, os.X_OK):
        sys.exit(f"make_sounds.py: {args.transcoder} is missing; build the orvo-transcode target first")
    os.makedirs(DEMO, exist_ok=True)
    os.makedirs(FIXTURES, exist_ok=True)

    write_wav(os.path.join(FIXTURES, "tone-stereo.wav"), 8000, 2, stereo_tone_fixture())
    write_wav(os.path.join(DEMO, "click.wav"), 22050, 1, click())
    write_wav(os.path.join(DEMO, "step.wav"), 22050, 1, step())
    dialogue = dialogue_fixtures()

    oggs = [
        (os.path.join(FIXTURES, "tone.ogg"), mono_tone(1000, 22050, 0.5), 0.1),
        (os.path.join(DEMO, "hum.ogg"), hum(), 0.0),
        (os.path.join(DEMO, "voice.ogg"), voice(), 0.0),
        (os.path.join(DEMO, "music-calm.ogg"), music(CALM), 0.0),
        (os.path.join(DEMO, "music-tense.ogg"), music(TENSE), 0.0),
    ]
    with tempfile.TemporaryDirectory() as work:
        for path, frames, quality in oggs:
            wav = os.path.join(work, os.path.basename(path) + ".wav")
            write_wav(wav, 22050, 1, frames)
            transcode(args.transcoder, wav, path, quality)
    for path in [os.path.join(FIXTURES, "tone-stereo.wav"), os.path.join(DEMO, "click.wav"),
                 os.path.join(DEMO, "step.wav")] + dialogue + [o[0] for o in oggs]:
        print(f"{os.path.relpath(path, ROOT)}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
