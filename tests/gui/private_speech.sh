# Sourced by a window test after window_test.sh: speech-dispatcher started
# for the test alone (its own runtime directory, configuration and log, its
# espeak-ng module sounding into ALSA's null device), the address the client
# is given, and helpers that read what reached the service from its log.
# speech-dispatcher is a real peer: missing, the test skips (exit 77), and
# fails under the test command (TOLVIK_REQUIRE_PROGRAMS=1).
speech_dir="$work/speech"
speechd_address="unix_socket:$speech_dir/speechd.sock"
speech_log="$speech_dir/log/speech-dispatcher.log"

require_speech_service() {
  [[ -x /usr/bin/speech-dispatcher && -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]] && return 0
  [[ -n "${TOLVIK_REQUIRE_PROGRAMS:-}" ]] && fail "speech-dispatcher or its espeak-ng module is missing"
  echo "$test_name: skipped, speech-dispatcher is missing"
  exit 77
}

# Log level 5 is the first that logs the text of each message.
start_speech_service() {
  mkdir -p "$speech_dir/conf/modules" "$speech_dir/log"
  cat >"$speech_dir/conf/speechd.conf" <<CONF
LogLevel 5
LogDir "$speech_dir/log"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
  : >"$speech_dir/conf/modules/espeak-ng.conf"
  env -i PATH="$PATH" HOME="$speech_dir" XDG_RUNTIME_DIR="$speech_dir" \
    /usr/bin/speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$speech_dir/speechd.sock" --config-dir "$speech_dir/conf" --log-dir "$speech_dir/log" \
    --pid-file "$speech_dir/speechd.pid" >"$speech_dir/out.txt" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    [[ -S "$speech_dir/speechd.sock" ]] && return 0
    sleep 0.1
  done
  return 1
}

# The messages the service queued, one a line, in order.
spoken() { sed -n 's/.*Queueing message |\(.*\)| with priority [0-9]*$/\1/p' "$speech_log" 2>/dev/null; }

# Waits up to $2 seconds for a message that holds the text $1 (a fixed
# string) to reach the service.
wait_for_speech() {
  for _ in $(seq 1 $(($2 * 10))); do
    spoken | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
