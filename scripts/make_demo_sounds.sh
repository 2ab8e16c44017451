#!/usr/bin/env bash
# Synthesises the demo world's sounds (a door, footsteps, a blow in a fight)
# and encodes them with oggenc (vorbis-tools) into audio/demo_soundpack/.
# The results are committed, so the build never needs the encoder; run this
# only after changing a sound, then listen to them and commit them.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/audio/demo_soundpack"
command -v oggenc >/dev/null || { echo "make_demo_sounds: oggenc (vorbis-tools) is missing"; exit 1; }
command -v python3 >/dev/null || { echo "make_demo_sounds: python3 is missing"; exit 1; }
mkdir -p "$out"

# Writes raw signed 16-bit little-endian samples at 44100 Hz to stdout.
synth() {
  python3 - "$1" <<'PY'
import math, random, struct, sys
rate = 44100
random.seed(7)
def clip(x):
    return max(-32767, min(32767, int(x)))
def door():
    # A latch click, then the heavy thud of the door swinging to.
    n = int(0.45 * rate)
    for i in range(n):
        t = i / rate
        click = random.uniform(-1, 1) * math.exp(-t * 400) * 0.6
        thud = math.sin(2 * math.pi * 70 * t) * math.exp(-(t - 0.08) * 12) * 0.8 if t > 0.08 else 0
        yield (clip(20000 * (click + thud)),)
def footsteps():
    # Two soft steps on stone: short, low noise bursts.
    n = int(0.6 * rate)
    low = 0.0
    for i in range(n):
        t = i / rate
        envelope = sum(math.exp(-(t - s) * 35) for s in (0.02, 0.32) if t >= s)
        low += (random.uniform(-1, 1) - low) * 0.08
        yield (clip(60000 * low * envelope),)
def combat():
    # Steel on steel: inharmonic partials, the right ear a little later.
    n = int(0.5 * rate)
    for i in range(n):
        t = i / rate
        ring = sum(a * math.sin(2 * math.pi * f * t) for f, a in ((820, 0.5), (1290, 0.3), (2010, 0.2)))
        hit = random.uniform(-1, 1) * math.exp(-t * 200) * 0.5
        left = (ring * math.exp(-t * 9) + hit) * 16000
        tr = max(0.0, t - 0.004)
        right = (sum(a * math.sin(2 * math.pi * f * tr) for f, a in ((820, 0.5), (1290, 0.3), (2010, 0.2)))
                 * math.exp(-tr * 9) + hit) * 14000
        yield (clip(left), clip(right))
frames = {"door": door, "footsteps": footsteps, "combat": combat}[sys.argv[1]]()
out = sys.stdout.buffer
for frame in frames:
    out.write(struct.pack("<%dh" % len(frame), *frame))
PY
}

encode() {  # name channels
  synth "$1" | oggenc --quiet --raw --raw-bits=16 --raw-chan="$2" --raw-rate=44100 --raw-endianness=0 \
    --quality=2 --title="$1" --output="$out/$1.ogg" -
}

encode door 1
encode footsteps 1
encode combat 2
ls -l "$out"
