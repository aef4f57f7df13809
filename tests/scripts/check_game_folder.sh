#!/usr/bin/env bash
# tools/game-folder against a temporary XDG_DATA_HOME and fake build folders: the player's
# folder is made and linked to the build, keeps "Save.txt" through a deleted build, a rebuild and
# a second checkout, and never touches what it did not put there.
#   check_game_folder.sh TOOL
set -uo pipefail
tool="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A build's game folder as the data generator leaves it, plus a game once saved in it.
fake_build() {
  mkdir -p "$1/data/shaders"
  echo "$2" >"$1/data/shaders/probe.frag"
  echo "track of $2" >"$1/5.txt"
  echo "scripts of $2" >"$1/KufficScripts.txt"
  echo "picture" >"$1/contact-sheet.png"
}

expect_link() {  # NAME TARGET
  local link="$player/$1"
  if [ ! -L "$link" ]; then
    fail "$1 is not a link"
  elif [ "$(readlink "$link")" != "$2" ]; then
    fail "$1 links to $(readlink "$link"), not $2"
  fi
}

expect_save() {  # CONTENT
  if [ -L "$player/Save.txt" ] || [ ! -f "$player/Save.txt" ]; then
    fail "Save.txt is not a file of its own"
  elif [ "$(cat "$player/Save.txt")" != "$1" ]; then
    fail "Save.txt holds \"$(cat "$player/Save.txt")\", not \"$1\""
  fi
}

run_tool() {  # FOLDER: runs the tool with the test's XDG_DATA_HOME, keeps its output
  XDG_DATA_HOME="$work/xdg" "$tool" "$1" >"$work/out" 2>"$work/err"
}

player="$work/xdg/locus"
one="$work/one/build/game"
two="$work/two/build/game"
fake_build "$one" one
printf '2\r\n5' >"$one/Save.txt"

# First use: the folder is made, the data and text files linked, the old game carried over.
run_tool "$one" || fail "first run ended with status $?"
[ "$(cat "$work/out")" = "$player" ] || fail "printed \"$(cat "$work/out")\", not the folder"
[ -s "$work/err" ] && fail "first run spoke on stderr: $(cat "$work/err")"
expect_link data "$one/data"
expect_link 5.txt "$one/5.txt"
expect_link KufficScripts.txt "$one/KufficScripts.txt"
[ "$(cat "$player/data/shaders/probe.frag")" = one ] || fail "data/ does not reach the build's"
[ -e "$player/contact-sheet.png" ] && fail "the contact sheet, no file of the game's, was linked"
expect_save $'2\r\n5'

# The player goes on and owns other files; the build is deleted and made again.
printf '4\r\n1' >"$player/Save.txt"
echo "mine" >"$player/notes"
rm -rf "$work/one"
fake_build "$one" one-again
printf '1\r\n0' >"$one/Save.txt"
run_tool "$one" || fail "run after a rebuild ended with status $?"
expect_save $'4\r\n1'
[ "$(cat "$player/data/shaders/probe.frag")" = one-again ] || fail "data/ is not the rebuilt build's"
[ "$(cat "$player/notes")" = mine ] || fail "the player's own file changed"

# A second checkout takes the links over and keeps the game.
fake_build "$two" two
run_tool "$two" || fail "run from a second checkout ended with status $?"
expect_link data "$two/data"
expect_link 5.txt "$two/5.txt"
expect_save $'4\r\n1'

# A file of the player's in the place of a link is kept and named on stderr.
rm "$player/5.txt"
echo "my own track" >"$player/5.txt"
run_tool "$one" || fail "run over the player's own 5.txt ended with status $?"
[ ! -L "$player/5.txt" ] && [ "$(cat "$player/5.txt")" = "my own track" ] || fail "the player's 5.txt was replaced"
grep -q 'kept.*5.txt' "$work/err" || fail "the kept 5.txt was not named: $(cat "$work/err")"
expect_link data "$one/data"

# Without XDG_DATA_HOME, or with a relative one, the folder is under HOME.
for xdg in unset relative; do
  home="$work/home-$xdg"
  mkdir -p "$home"
  if [ "$xdg" = unset ]; then
    out="$(cd "$work" && env -u XDG_DATA_HOME HOME="$home" "$tool" "$one")" || fail "$xdg: status $?"
  else
    out="$(cd "$work" && XDG_DATA_HOME=xdg HOME="$home" "$tool" "$one")" || fail "$xdg: status $?"
  fi
  [ "$out" = "$home/.local/share/locus" ] || fail "$xdg XDG_DATA_HOME gave \"$out\""
  [ -L "$home/.local/share/locus/data" ] || fail "$xdg XDG_DATA_HOME: no data link"
done

# Usage errors: no folder, or one that does not exist.
for args in "" "$work/nowhere"; do
  XDG_DATA_HOME="$work/xdg" "$tool" $args >/dev/null 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "arguments \"$args\" gave status $status, not 2"
done

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "game folder: all checks passed"
