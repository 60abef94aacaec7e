#!/bin/bash
# Runs a command inside x11session.sh (a private X display, window manager
# and session bus) with a home of its own, made for the Orca screen reader
# and its speech server (orca_speech.py starts both): their settings, and
# the desktop settings that the accessibility bus writes when Orca turns
# accessibility on, stay in it and go with it, so no one's own settings are
# touched. Speech is synthesised by espeak-ng and played to ALSA's null
# device, which throws it away at once: no sound card is needed, and speech
# never stalls waiting for one.
# Usage: orca-session.sh command [argument...]
set -uo pipefail

here=$(dirname "$0")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

export HOME="$home"
export XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"

printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"

# Speech Dispatcher reads $XDG_CONFIG_HOME/speech-dispatcher/speechd.conf
# instead of the system's. orca_speech.py starts it; nothing else may.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'END'
LogLevel 2
DisableAutoSpawn
AudioOutputMethod "alsa"
AudioALSADevice "default"
AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"
DefaultModule espeak-ng
END

# Tells orca_speech.py that it runs in such a home.
export TETRADS_ORCA_HOME="$home"

"$here/x11session.sh" "$@" &
session=$!
trap 'kill -TERM "$session" 2>/dev/null; wait "$session"; exit 143' TERM INT HUP
wait "$session"
