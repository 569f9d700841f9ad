#!/usr/bin/env bash
# A settings file that another program holds open without sharing while Kopino starts: Kopino
# starts with the defaults, and once the file is free, Options and Close leave the user's values
# in it and put them in force.
# Usage: settings_held.sh KOPINO_EXE OBSERVER_EXE SCREENSHOT_DIR (on a session of scripts/wine-env.sh)
source "$(dirname "$0")/lib.sh"

write_settings '[OPTION]' 'KEY=74' 'DCOUNT=25' 'CALC=1' 'SPKEY=-1' '[WINDOW]' 'DEFAULT=1'
expected=$(settings_text)
# Wine sees the Unix file system as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
observe hold-file "$(windows_path "$settings")" "$(windows_path "$work/release")" \
  >"$work/holder.log" &
holder=$!
await 10 "the holder opening the settings file" grep -q held "$work/holder.log"
start_kopino
observe hotkey-taken d || fail "Kopino did not start with the defaults while the file was held"
touch "$work/release"
holder_done() { ! kill -0 "$holder" 2>/dev/null; }
await 10 "the holder letting the settings file go" holder_done
[ "$(settings_text)" = "$expected" ] || fail "the file changed while held: $(settings_text)"
ok "a held settings file: Kopino starts with the defaults and leaves the file alone"

open_options
close_options
[ "$(settings_text)" = "$expected" ] || fail "Close changed the user's values: $(settings_text)"
observe hotkey-taken j || fail "the file's letter J is not in force after Close"
observe hotkey-taken d && fail "Ctrl+D is still registered after Close"
ok "once free, Options and Close keep every value of the file and put them in force"
