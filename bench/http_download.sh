#!/usr/bin/env bash
# Download throughput of the client's HTTP downloader beside curl, in the
# same run: nginx from Debian on loopback serves one file (100 MB by
# default); each client fetches it to disk three times, alternately. Prints
# each run's MB/s (1 MB = 1000000 bytes), the best of each, the client's
# share of curl's rate (target: at least 80 %), and the client's peak
# resident memory, which stays flat however large the file (the body
# streams to disk). Use a Release build.
# Build first: cmake --build build-release --target http_fetch
#   bench/http_download.sh [build dir, default build-release] [MB, default 100]
set -euo pipefail
build=$(readlink -f "${1:-build-release}")
megabytes=${2:-100}
fail() { echo "http download: $*"; exit 1; }
[[ -x "$build/bench/http_fetch" ]] || fail "no $build/bench/http_fetch: build the target http_fetch"
[[ -x /usr/sbin/nginx ]] || fail "nginx is not installed (Debian package nginx-light)"
command -v curl >/dev/null || fail "curl is not installed"

work=$(mktemp -d)
nginx_pid=""
cleanup() {
  [[ -n "$nginx_pid" ]] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/www"
head -c "$((megabytes * 1000000))" /dev/urandom >"$work/www/big.ogg"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
cat >"$work/nginx.conf" <<CONF
daemon off;
master_process off;
worker_processes 1;
pid $work/nginx.pid;
error_log $work/error.log;
events { worker_connections 64; }
http {
  access_log off;
  client_body_temp_path $work/body; proxy_temp_path $work/proxy;
  fastcgi_temp_path $work/fastcgi; uwsgi_temp_path $work/uwsgi; scgi_temp_path $work/scgi;
  sendfile on;
  server { listen 127.0.0.1:$port; root $work/www; }
}
CONF
/usr/sbin/nginx -p "$work" -e "$work/error.log" -c "$work/nginx.conf" &
nginx_pid=$!
for _ in $(seq 1 100); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.05; done

rate() { python3 -c "print(f'{$1 / $2 / 1e6:.1f}')"; }
best_curl=0 best_client=0 peak=0
for run in 1 2 3; do
  rm -f "$work/curl.out" "$work/client.out"
  read -r curl_seconds < <(curl -s -o "$work/curl.out" -w '%{time_total}\n' "http://127.0.0.1:$port/big.ogg")
  cmp -s "$work/curl.out" "$work/www/big.ogg" || fail "curl's copy differs"
  line=$("$build/bench/http_fetch" 127.0.0.1 "$port" /big.ogg "$work/client.out") || fail "the client's download failed: $line"
  cmp -s "$work/client.out" "$work/www/big.ogg" || fail "the client's copy differs"
  read -r _ bytes _ client_seconds _ rss <<<"$line"
  bytes=$(stat -c %s "$work/www/big.ogg")
  curl_rate=$(rate "$bytes" "$curl_seconds")
  client_rate=$(rate "$bytes" "$client_seconds")
  echo "run $run: curl $curl_rate MB/s, client $client_rate MB/s, client peak RSS $rss kB"
  best_curl=$(python3 -c "print(max($best_curl, $curl_rate))")
  best_client=$(python3 -c "print(max($best_client, $client_rate))")
  peak=$((rss > peak ? rss : peak))
done
echo "best: curl $best_curl MB/s, client $best_client MB/s ($(python3 -c "print(f'{100 * $best_client / $best_curl:.0f}')") % of curl); client peak RSS $peak kB for $megabytes MB"
