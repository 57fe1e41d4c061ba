#!/usr/bin/env python3
"""Writes capture/resources/SND_BOO.wav, the short sound played after each screenshot: a falling
two-tone chime, PCM, 2 channels, 48,000 samples per second, 24 bits, 13,144 frames (about 0.27 s)."""
import math
import os
import struct
import wave

RATE, FRAMES = 48000, 13144
out = os.path.join(os.path.dirname(__file__), "..", "capture", "resources", "SND_BOO.wav")
frames = bytearray()
for i in range(FRAMES):
    t = i / RATE
    f = 880.0 if t < 0.09 else 660.0
    env = min(1.0, i / 240) * math.exp(-((t % 0.09 if t < 0.09 else t - 0.09)) * 14) * min(1.0, (FRAMES - i) / 480)
    v = int(0.45 * env * math.sin(2 * math.pi * f * t) * 8388607)
    s = struct.pack("<i", v)[:3]
    frames += s + s
with wave.open(out, "wb") as w:
    w.setnchannels(2)
    w.setsampwidth(3)
    w.setframerate(RATE)
    w.writeframes(bytes(frames))
