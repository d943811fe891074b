#!/usr/bin/env bash
# Builds the client and runs it; arguments go to vqr-client.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" --target vqr-client
exec "$build/app/vqr-client" "$@"
