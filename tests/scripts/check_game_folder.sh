#!/usr/bin/env bash
# tools/game-folder against a temporary XDG_DATA_HOME and fake build folders: the player's
# folder is made and linked to the build, keeps "Save.txt" through a deleted build, a rebuild and
# a second checkout, carries an old game over once only, and never touches what it did not put
# there. Then ./run in a copy of the checkout whose build is a stub: it starts the game in that
# folder, and stops with game-folder's one message when the folder cannot be prepared.
#   check_game_folder.sh TOOL RUN
set -uo pipefail
tool="$1"
run="$2"
work="$(cd "$(mktemp -d)" && pwd -P)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
# The reasons the tools give, as the checks spell them.
export LC_ALL=C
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

# The old game is carried over once only, so a Save.txt deleted to start over stays deleted: in
# a fresh folder, and in one that had its game before the tool kept a note of the carry-over.
for start in fresh "with a game already"; do
  xdg="$work/once-${start// /-}"
  if [ "$start" != fresh ]; then
    mkdir -p "$xdg/locus"
    printf '6\r\n2' >"$xdg/locus/Save.txt"
  fi
  XDG_DATA_HOME="$xdg" "$tool" "$one" >/dev/null || fail "$start: first run ended with status $?"
  rm -f "$xdg/locus/Save.txt"
  XDG_DATA_HOME="$xdg" "$tool" "$one" >/dev/null || fail "$start: run after the delete ended with status $?"
  [ -e "$xdg/locus/Save.txt" ] && fail "$start: the deleted Save.txt came back as \"$(cat "$xdg/locus/Save.txt")\""
done

# A disk that fills while the old game is carried over (a file size limit of 0 here, which any
# user can set, where a full file system needs root to make): the step names itself and the
# reason, leaves no part of the file, and the next run carries it over whole.
xdg="$work/full"
said="$( (trap '' XFSZ; ulimit -f 0; XDG_DATA_HOME="$xdg" "$tool" "$one" >/dev/null) 2>&1)"
status=$?
[ "$status" -eq 1 ] || fail "a full disk gave status $status, not 1"
want="game-folder: cannot carry \"$one/Save.txt\" over into \"$xdg/locus\": File too large"
[ "$said" = "$want" ] || fail "a full disk said \"$said\", not \"$want\""
left="$(cd "$xdg/locus" && ls -A | grep -vx -e data -e 5.txt -e KufficScripts.txt)"
[ -z "$left" ] && [ ! -e "$xdg/locus/Save.txt" ] || fail "a full disk left \"$left\" beside the links"
XDG_DATA_HOME="$xdg" "$tool" "$one" >/dev/null || fail "the run after a full disk ended with status $?"
player="$xdg/locus" expect_save $'1\r\n0'

# ./run in a copy of the checkout whose build is done and whose game is a stand-in, so that it
# neither builds nor starts the game. tools/build is left out: a build would fail loudly.
checkout="$work/checkout"
mkdir -p "$checkout/tools"
cp "$run" "$checkout/run"
cp "$tool" "$checkout/tools/game-folder"
fake_build "$checkout/build/game" checkout
cat >"$checkout/build/locus" <<'STUB'
#!/bin/sh
# The game's stand-in: says where it started and with what.
{ pwd -P; printf '%s\n' "$@"; } >"$STUB_SAYS"
exit 7
STUB
chmod 755 "$checkout/build/locus" "$work"
echo settings >"$checkout/build/CMakeCache.txt"
cp "$checkout/build/CMakeCache.txt" "$checkout/build/.run-built"  # made last, so nothing is newer

mkdir -m 777 "$work/stub"  # the stand-in may run as nobody
export STUB_SAYS="$work/stub/says"
XDG_DATA_HOME="$work/run-xdg" "$checkout/run" one "two words" 2>"$work/err"
status=$?
[ "$status" -eq 7 ] || fail "./run ended with status $status, not the game's 7: $(cat "$work/err")"
[ "$(cat "$STUB_SAYS" 2>/dev/null)" = "$work/run-xdg/locus"$'\none\ntwo words' ] ||
  fail "./run started the game as \"$(cat "$STUB_SAYS" 2>/dev/null)\""
[ -s "$work/err" ] && fail "./run spoke on stderr: $(cat "$work/err")"
[ -L "$work/run-xdg/locus/data" ] || fail "./run did not prepare the folder"

# A folder that cannot be prepared stops ./run before the game starts, with game-folder's one
# line naming the folder and why, where the game started in the checkout. A read-only folder does
# not stop root, so root tries it as nobody.
as_nobody() {
  if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi
}
echo "not a folder" >"$work/xdg-file"
mkdir -p "$work/read-only/locus"
chmod 555 "$work/read-only/locus"
cases=(
  "XDG_DATA_HOME a file|env XDG_DATA_HOME=$work/xdg-file|game-folder: cannot make the game folder \"$work/xdg-file/locus\": Not a directory"
  "no HOME|env -u XDG_DATA_HOME -u HOME|game-folder: no folder for the game: neither XDG_DATA_HOME nor HOME is set"
  "a read-only folder|as_nobody env XDG_DATA_HOME=$work/read-only|game-folder: cannot link \"$work/read-only/locus/data\" to \"$checkout/build/game/data\": Permission denied"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what prefix want <<<"$entry"
  rm -f "$STUB_SAYS"
  said="$($prefix "$checkout/run" 2>&1 >/dev/null)"
  status=$?
  [ "$status" -eq 1 ] || fail "$what: ./run ended with status $status, not 1"
  [ "$said" = "$want" ] || fail "$what: ./run said \"$said\", not \"$want\""
  [ -e "$STUB_SAYS" ] && fail "$what: ./run started the game in $(head -1 "$STUB_SAYS")"
done

# A build folder game-folder cannot enter: its own line too, where the shell's named the script.
mkdir -m 0 "$work/no-entry"
said="$(as_nobody env XDG_DATA_HOME="$work/run-xdg" "$checkout/tools/game-folder" "$work/no-entry" 2>&1 >/dev/null)"
status=$?
want="game-folder: cannot enter the build's game folder \"$work/no-entry\": Permission denied"
[ "$status" -eq 1 ] && [ "$said" = "$want" ] || fail "a build folder not to enter gave $status, \"$said\""

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "game folder: all checks passed"
