#!/usr/bin/env bash
# The settings file: read from and written to $XDG_CONFIG_HOME/kopino/KOPINO.INI, or
# ~/.config/kopino/ when the variable is unset; a KOPINO.INI beside the executable is used
# instead when there is one.
# Usage: settings_file.sh KOPINO EDITOR CLIP_OWNER SCREENSHOT_DIR (on a session of scripts/x11-env.sh)
source "$(dirname "$0")/lib.sh"

# Ctrl+`letter` opens the popup, and Ctrl+`other` is no hotkey: it reaches the editor, and so does
# a marker typed after it.
letter_in_force() {
  local letter=$1 other=$2
  copy "the letter is $letter"
  paste_entry 0 "the letter is $letter" "Ctrl+$letter"
  clear_editor
  focus_editor
  xdotool key "ctrl+$other"
  xdotool type z
  await_editor z "a marker typed after Ctrl+$other"
  popup_hidden || fail "Ctrl+$other opened the popup"
}

write_settings '[OPTION]' 'KEY=74' 'DCOUNT=12' 'CALC=0' 'SPKEY=-1' '[WINDOW]' 'DEFAULT=0'
start_trayer
start_editor
start_kopino
paste_entry() {
  local taps=$1 text=$2 what=$3
  clear_editor
  focus_editor
  open_popup "$letter"
  tap "$letter" "$taps"
  release_ctrl
  await_editor "$text" "$what"
  await 3 "the popup hiding after the paste" popup_hidden
}
letter=j
letter_in_force j d
ok "KEY=74 read from \$XDG_CONFIG_HOME/kopino/KOPINO.INI: Ctrl+J opens the popup"
choose_menu_item q
await_kopino_end
for key in KEY=74 DCOUNT=12 SPKEY=-1 WIDTH=1280 HEIGHT=1024; do
  settings_text | grep -qx "$key" || fail "Quit left no $key in the XDG file: $(settings_text)"
done
ok "Quit writes the window's position and the screen into the XDG file, keeping the options"

# Without XDG_CONFIG_HOME: ~/.config/kopino/KOPINO.INI, made at the first save.
mkdir -p "$work/home"
settings=$work/home/.config/kopino/KOPINO.INI
xdg_config_home=$XDG_CONFIG_HOME
unset XDG_CONFIG_HOME
export HOME=$work/home
start_kopino
letter=d
letter_in_force d j
choose_menu_item q
await_kopino_end
settings_text | grep -qx "WIDTH=1280" || fail "no settings file in ~/.config/kopino"
ok "without XDG_CONFIG_HOME the settings file is ~/.config/kopino/KOPINO.INI"

# Portable use: a KOPINO.INI beside the executable wins.
export XDG_CONFIG_HOME=$xdg_config_home
settings=$work/bin/KOPINO.INI
write_settings '[OPTION]' 'KEY=75'
xdg_before=$(cat "$work/config/kopino/KOPINO.INI")
start_kopino
letter=k
letter_in_force k j
choose_menu_item q
await_kopino_end
settings_text | grep -qx 'WIDTH=1280' || fail "Quit did not write the file beside the executable"
[ "$(cat "$work/config/kopino/KOPINO.INI")" = "$xdg_before" ] ||
  fail "the XDG file changed although a KOPINO.INI is beside the executable"
ok "a KOPINO.INI beside the executable is read and written instead"

# Dotfiles: an XDG KOPINO.INI that is a link into a dotfiles folder is read through the link,
# and Quit writes the link's target; the link stays a link.
rm -f "$work/bin/KOPINO.INI"
mkdir -p "$work/dotfiles"
printf '%s\n' '[OPTION]' 'KEY=76' >"$work/dotfiles/kopino.ini"
rm -f "$work/config/kopino/KOPINO.INI"
ln -s ../../dotfiles/kopino.ini "$work/config/kopino/KOPINO.INI"
settings=$work/dotfiles/kopino.ini
start_kopino
letter=l
letter_in_force l j
choose_menu_item q
await_kopino_end
[ -L "$work/config/kopino/KOPINO.INI" ] || fail "Quit replaced the link with a plain file"
settings_text | grep -qx 'WIDTH=1280' || fail "Quit did not write the link's target: $(settings_text)"
settings_text | grep -qx 'KEY=76' || fail "the link's target lost KEY=76: $(settings_text)"
ok "a KOPINO.INI linked into a dotfiles folder is read and written through the link"

# A FIFO at the settings path is no settings file: start-up does not wait for a writer, the
# defaults are in force, and Quit reports that it cannot write there and ends.
rm "$work/config/kopino/KOPINO.INI"
mkfifo "$work/config/kopino/KOPINO.INI"
start_kopino
letter=d
letter_in_force d l
choose_menu_item q
# The box itself, a dialog window: a tray icon is titled "Kopino" too.
await 5 "a box saying that the settings file cannot be written" window_of_type Kopino DIALOG
answer_box Kopino Return
await_kopino_end
[ -p "$work/config/kopino/KOPINO.INI" ] || fail "the FIFO at the settings path was replaced"
ok "a FIFO at the settings path: the defaults, and Quit reports the file it cannot write"
