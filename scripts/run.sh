#!/usr/bin/env bash
# Installs what is missing, builds, and starts Korvane on the example game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec build/bin/korvane examples/demo/demo.kvs "$@"
