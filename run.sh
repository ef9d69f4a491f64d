#!/usr/bin/env bash
# Builds Lumeno (Release, in build/) and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target lumeno
exec build/lumeno "$@"
