#!/usr/bin/env bash
# Holds the #include lines of src/ to the layer order that README.md lists: a file may include
# files of its own layer and of the layers listed before it, never of a later (higher) one.
#
#   tests/layers/check_layers.sh [ROOT]      ROOT: the folder with README.md and src/ (default: .)
#
# The list is the table between the README's "<!-- layer order -->" and "<!-- end of layer order -->"
# lines, lowest layer first: each row names its folders in backquotes in its first cell (several
# folders in one row are one layer). A folder's layer is the longest listed folder it lies in; a
# source in no listed folder is an error too, so a new folder is one more row of the list.
set -euo pipefail
root=${1:-.}
readme=$root/README.md
[ -f "$readme" ] || { echo "check_layers: no $readme" >&2; exit 2; }
[ -d "$root/src" ] || { echo "check_layers: no $root/src" >&2; exit 2; }

# One "folder row" line per listed folder.
layers=$(awk '
  /<!-- layer order -->/ { inside = 1; next }
  /<!-- end of layer order -->/ { inside = 0 }
  inside && /^\|/ {
    split($0, cells, "|")
    cell = cells[2]
    counted = 0
    while (match(cell, /`[^`]+`/)) {
      if (!counted) { row++; counted = 1 }
      print substr(cell, RSTART + 1, RLENGTH - 2), row
      cell = substr(cell, RSTART + RLENGTH)
    }
  }' "$readme")
if [ -z "$layers" ]; then
  echo "check_layers: $readme lists no layers between <!-- layer order --> and <!-- end of layer order -->" >&2
  exit 2
fi

cd "$root"
# For each source: "FILE path", then "INCLUDE path line included" for each quoted include.
find src -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort | while read -r file; do
  echo "FILE $file"
  grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
    sed -E "s|^([0-9]+):[^\"]*\"([^\"]+)\".*|INCLUDE $file \\1 \\2|" || true
done | awk -v layers="$layers" '
  BEGIN {
    n = split(layers, lines, "\n")
    for (i = 1; i <= n; i++) { split(lines[i], f, " "); row[f[1]] = f[2] }
  }
  # The listed folder that a folder under src/ lies in (the longest that matches), or "".
  function layer_of(folder,   best, l) {
    best = ""
    for (l in row)
      if ((folder == l || index(folder, l "/") == 1) && length(l) > length(best)) best = l
    return best
  }
  function folder_of(path) { sub(/\/[^\/]*$/, "", path); return path }
  $1 == "FILE" {
    folder = folder_of(substr($2, 5))
    own[$2] = layer_of(folder)
    files++
    if (own[$2] == "") { print $2 ": its folder `" folder "` is in no layer of the README layer list"; bad++ }
    next
  }
  $1 == "INCLUDE" {
    file = $2; line = $3; included = $4
    if (own[file] == "" || included !~ /\//) next
    includes++
    target = folder_of(included)
    theirs = layer_of(target)
    if (theirs == "") {
      print file ":" line ": includes `" included "`, whose folder `" target "` is in no layer of the README layer list"
      bad++
    } else if (row[theirs] > row[own[file]]) {
      print file ":" line ": includes `" included "` of layer `" theirs "`, a higher layer than its own, `" own[file] "`"
      bad++
    }
  }
  END {
    if (bad) { print bad " problem(s) with the layer order of README.md"; exit 1 }
    print "layer order: the " includes " includes of the " files " sources in src/ keep to the README layer list"
  }'
