#!/usr/bin/env bash
# Draws the client's images with ImageMagick: the logo, the scroll-lock icon
# and the five status icons (app/images/, compiled into the program), and the
# application icon in the desktop's sizes (desktop/icons/hicolor/).
# The results are committed, so the build never needs ImageMagick; run this
# only after changing a drawing, then look at the images and commit them.
#
# Each image is drawn four times larger and scaled down, which smooths its
# edges, then reduced to a small palette with alpha to keep the file small.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
images="$top/app/images"
icons="$top/desktop/icons/hicolor"
command -v convert >/dev/null || { echo "make_images: ImageMagick's convert is missing"; exit 1; }
mkdir -p "$images"

# The emblem's colours, shared by the logo and the application icon.
navy='#1c2438'
gold='#f0d070'
ring='#e8c060'
rim='#7a5614'
ink='#101010'

# finish <width>x<height> <colours> <out.png>: scale the drawing on standard
# input down and write it as a small 8-bit PNG without metadata.
finish() {
  convert - -resize "$1" -depth 8 +dither -colors "$2" -strip "$3"
}

# A 64x64 canvas for the 16x16 icons.
icon_canvas() { convert -size 64x64 xc:none "$@" png:-; }

draw_logo() {
  convert -size 300x120 xc:none \
    -stroke "$rim" -strokewidth 6 -fill "$navy" -draw "circle 56,60 56,10" \
    -stroke "$ring" -strokewidth 4 -fill none -draw "circle 56,60 56,14" \
    -stroke "$ink" -strokewidth 2 -fill "$gold" -font DejaVu-Serif-Bold -gravity NorthWest \
    -pointsize 64 -draw "text 34,20 'Q'" \
    -pointsize 40 -draw "text 112,32 'uorvane'" \
    -stroke "$ring" -strokewidth 3 -draw "line 116,92 290,92" \
    -fill "$ring" -draw "polygon 203,84 211,92 203,100 195,92" \
    png:- | finish 150x60 64 "$images/logo.png"
}

# A closed padlock: shown while the main text is held in place.
draw_scroll_lock() {
  local shackle="path 'M 18,32 L 18,20 C 18,4 46,4 46,20 L 46,32'"
  icon_canvas \
    -fill none -stroke "$ink" -strokewidth 12 -draw "$shackle" \
    -stroke '#c8ccd4' -strokewidth 6 -draw "$shackle" \
    -stroke "$ink" -strokewidth 3 -fill '#e0a820' -draw "roundrectangle 8,28 56,62 6,6" \
    -stroke none -fill '#402800' -draw "circle 32,42 32,37" -draw "polygon 29,44 35,44 37,55 27,55" \
    | finish 16x16 32 "$images/scroll_lock.png"
}

# Not wielding anything: a sword under a red "no" sign.
draw_status_unarmed() {
  icon_canvas \
    -stroke "$ink" -strokewidth 3 -fill '#e8ecf4' -draw "polygon 17,41 48,10 56,8 54,16 23,47" \
    -fill '#c89030' -draw "polygon 10,36 14,32 32,50 28,54" \
    -fill '#8a5a2b' -draw "polygon 16,44 20,48 10,58 6,54" \
    -fill none -stroke '#ff3030' -strokewidth 6 -draw "circle 32,32 32,6" -draw "line 14,14 50,50" \
    | finish 16x16 32 "$images/status_unarmed.png"
}

# Asleep: a crescent moon and a letter z.
draw_status_asleep() {
  icon_canvas \
    -fill '#f0e08a' -stroke "$ink" -strokewidth 3 -draw "circle 24,38 24,12" \
    \( -size 64x64 xc:none -fill black -draw "circle 36,30 36,10" \) -compose DstOut -composite -compose Over \
    -stroke none -fill '#a8c8ff' -font DejaVu-Sans-Bold -gravity NorthWest \
    -pointsize 38 -draw "text 36,-4 'z'" \
    | finish 16x16 32 "$images/status_asleep.png"
}

# Spell "burning hands": a flame.
draw_status_burning_hands() {
  icon_canvas \
    -stroke "$ink" -strokewidth 3 -fill '#ff5a10' \
    -draw "path 'M 32,60 C 12,60 8,42 16,30 C 20,38 24,38 24,32 C 22,20 30,10 34,2 C 38,14 52,22 50,40 C 56,36 56,30 54,26 C 62,40 56,60 32,60 Z'" \
    -stroke none -fill '#ffd030' \
    -draw "path 'M 32,58 C 22,58 20,48 26,40 C 28,46 32,44 32,38 C 38,44 44,48 40,54 C 38,57 35,58 32,58 Z'" \
    | finish 16x16 32 "$images/status_burning_hands.png"
}

# Spell "shocking grasp": a lightning bolt.
draw_status_shocking_grasp() {
  icon_canvas \
    -stroke "$ink" -strokewidth 3 -fill '#70d0ff' -draw "polygon 38,2 12,36 28,36 20,62 52,24 35,24 46,2" \
    -stroke none -fill '#ffffff' -draw "polygon 39,8 20,32 33,32 28,50 44,28 30,28 40,8" \
    | finish 16x16 32 "$images/status_shocking_grasp.png"
}

# Spell "sickening touch": a green skull.
draw_status_sickening_touch() {
  icon_canvas \
    -stroke "$ink" -strokewidth 3 -fill '#70e040' \
    -draw "path 'M 32,4 C 14,4 6,16 6,28 C 6,38 12,42 16,44 L 16,56 C 16,60 48,60 48,56 L 48,44 C 52,42 58,38 58,28 C 58,16 50,4 32,4 Z'" \
    -fill '#102008' -draw "ellipse 21,28 7,8 0,360" -draw "ellipse 43,28 7,8 0,360" -draw "polygon 32,36 28,44 36,44" \
    -stroke '#102008' -strokewidth 3 -draw "line 26,50 26,58" -draw "line 32,50 32,58" -draw "line 38,50 38,58" \
    | finish 16x16 32 "$images/status_sickening_touch.png"
}

# The application icon: the logo's emblem, drawn once large and scaled to
# each size the icon theme holds.
draw_app_icon() {
  local big
  big=$(mktemp --suffix=.png)
  convert -size 512x512 xc:none \
    -stroke "$rim" -strokewidth 24 -fill "$navy" -draw "circle 256,256 256,22" \
    -stroke "$ring" -strokewidth 18 -fill none -draw "circle 256,256 256,56" \
    -stroke "$ink" -strokewidth 6 -fill "$gold" -font DejaVu-Serif-Bold -pointsize 330 -gravity center \
    -draw "text 0,-6 'Q'" \
    "png32:$big"
  for size in 16 32 48 64 128 256; do
    mkdir -p "$icons/${size}x${size}/apps"
    finish "${size}x${size}" 96 "$icons/${size}x${size}/apps/tolvik.png" < "$big"
  done
  rm -f "$big"
}

draw_logo
draw_scroll_lock
draw_status_unarmed
draw_status_asleep
draw_status_burning_hands
draw_status_shocking_grasp
draw_status_sickening_touch
draw_app_icon
ls -l "$images"/*.png "$icons"/*/apps/tolvik.png
