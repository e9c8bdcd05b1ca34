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
crank 120 120
music-box 200 150
promo-ashwick 240 160
promo-dunmere 240 160
sea 300 200
player 100 200
marker 128 64
chest 320 160
old-man 200 200
ada 100 400
return 128 128
bar 128 880
slot 100 100
slot-border 100 100
scope 48 48
hint-arrow 48 48
zoom-button 300 90
oil-can 256 256
feather 256 256
oily-feather 256 256
cabinet 200 240
halo 256 256
shine 64 256
terminal-hall 960 540
terminal 560 500
flower 64 64
board 400 200
poster 200 280
tv 320 280
fireplace 360 280
box 128 128
portrait 200 240
coin 64 64
icon-use 96 96
icon-pick-up 96 96
icon-go-to 96 96
icon-zoom 96 96
icon-converse 96 96
icon-investigate 96 96
icon-use-item 96 96
clock-case 1600 900
clock-hour-hand 60 420
clock-minute-hand 40 600
clock-digit-0 90 130
clock-digit-1 90 130
clock-digit-2 90 130
clock-digit-3 90 130
clock-digit-4 90 130
clock-digit-5 90 130
clock-digit-6 90 130
clock-digit-7 90 130
clock-digit-8 90 130
clock-digit-9 90 130
clock-arrow 90 70
clock-set-button 200 90
clock-door-open 260 130
lift-wall 1600 900
lift-button-up 120 120
lift-button-down 120 120
lift-button-open 120 120
lift-button-close 120 120
lift-button-ring 120 120
lift-button-call 240 100
lift-lamp 140 140
lift-doors-open 520 820
distiller-room 1600 900
gauge-needle 30 160
pump-button 120 120
gas-button 160 160
burner-flame 200 120
cooking-lamp 48 48
mash-sack 180 200
fruit-basket 220 140
still-mash 88 88
still-fruits 88 88
still-steam 200 200
brew-bottle 90 180
SIZES
echo "Wrote $(ls "$out"/*.png | wc -l) pictures to $out"
