#!/usr/bin/env bash
# Installs the build into a scratch prefix and plays from there: the installed program must find
# its own content (no --content-dir), and the menu entry and icon must be where desktops look.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/hornstorm share/hornstorm/content/scenes/build.json share/applications/hornstorm.desktop \
         share/icons/hicolor/256x256/apps/hornstorm.png share/hornstorm/content/clips/hit.wav; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
grep -qx 'Exec=hornstorm' "$prefix/share/applications/hornstorm.desktop"
grep -qx 'Icon=hornstorm' "$prefix/share/applications/hornstorm.desktop"

cat > "$prefix/menu.scenario" <<'SCENARIO'
load Home
frames 30
expect scene Home
SCENARIO
# Run from an unrelated folder so nothing can be found relative to the working directory.
cd /
"$prefix/bin/hornstorm" --script "$prefix/menu.scenario" --data-dir "$prefix/data" > "$prefix/run.log" 2>&1 ||
  { cat "$prefix/run.log" >&2; exit 1; }
# The installed game plays the clips the build rendered instead of synthesising its own.
if grep -q 'synthesised them' "$prefix/run.log"; then grep 'audio:' "$prefix/run.log" >&2; exit 1; fi
"$prefix/bin/hornstorm" --version
