#!/usr/bin/env bash
# Builds the client and runs it on the sample package; arguments go to vqr-client
# (without any, it runs five seconds).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" --target vqr-client
if [ $# -eq 0 ]; then set -- --seconds 5; fi
exec "$build/app/vqr-client" "$@"
