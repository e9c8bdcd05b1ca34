#!/usr/bin/env bash
# Draws the sample game's pictures: each SVG here becomes a PNG in Assets/Demo/Pictures at the
# size listed below. The PNGs are committed; run this after changing an SVG (needs rsvg-convert,
# from Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
out=../Assets/Demo/Pictures
mkdir -p "$out"
# name width height
while read -r name width height; do
  [ -z "$name" ] && continue
  rsvg-convert --width "$width" --height "$height" --output "$out/$name.png" "$name.svg"
done <<'SIZES'
room 960 540
hall 1728 540
attic 960 540
lamp 100 200
door 240 440
basket 216 108
apple 64 64
drawer 640 360
key 120 60
shelf 640 360
keyhole 360 360
pause 400 250
pager 300 400
pager-icon 120 120
white 8 8
room-drawer 240 120
lever 60 240
hills 300 200
sea 300 200
player 100 200
marker 128 64
chest 320 160
return 128 128
SIZES
echo "Wrote $(ls "$out"/*.png | wc -l) pictures to $out"
