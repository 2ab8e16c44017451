#!/bin/sh
# Makes a fresh authority and two keys signed by it, and writes what the
# programs carry:
#   vexa_rpc/vexa_builtin_keys.cpp    the client's key pair and the authority's
#                                     public key, as byte arrays
#   tools/reference_server_key.blob   the reference game server's key pair
# The authority's private key text goes to the file named by the first
# argument, which must lie outside the repository: keep it (or not) to sign
# further keys; it is never committed and never built into a program.
#
# usage: tools/make_builtin_keys.sh <authority-private-key-out> [path-of-vexa_keytool]
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 <authority-private-key-out> [vexa_keytool]" >&2; exit 2; }
authority_out=$1
keytool=${2:-$repo/build/tools/vexa_keytool}

out_dir=$(cd "$(dirname "$authority_out")" && pwd)
case "$out_dir/" in
  "$repo"/*) echo "$0: the authority's private key must not go into the repository" >&2; exit 1 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$keytool" new QuorvaneAuthority qvauthority "$authority_out" 4096
"$keytool" public "$authority_out" "$work/authority.pub"
"$keytool" new tolvik tvkclient "$work/client.key" 3072
"$keytool" sign "$authority_out" "$work/client.key"
"$keytool" new Quorvane qvserver "$work/server.key" 3072
"$keytool" sign "$authority_out" "$work/server.key"
"$keytool" check "$work/authority.pub" "$work/client.key"
"$keytool" check "$work/authority.pub" "$work/server.key"

# The tags are those of vexa_rpc/vexa_builtin_keys.h.
"$keytool" wrap tvkclkey "$work/client.key" "$work/client.blob"
"$keytool" wrap tvkauthk "$work/authority.pub" "$work/authority.blob"
"$keytool" wrap tvksrvky "$work/server.key" "$repo/tools/reference_server_key.blob"

{
  echo "// Made by tools/make_builtin_keys.sh; do not edit."
  echo "#include \"vexa_rpc/vexa_builtin_keys.h\""
  echo
  echo "// The client's own key pair, signed by the authority; tag kClientKeyTag."
  "$keytool" cpp vexa_builtin_client_key "$work/client.blob"
  echo
  echo "// The authority's public key; tag kAuthorityKeyTag."
  "$keytool" cpp vexa_builtin_authority_key "$work/authority.blob"
} > "$repo/vexa_rpc/vexa_builtin_keys.cpp"
