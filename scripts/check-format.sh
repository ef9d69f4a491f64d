#!/usr/bin/env bash
# Fails naming each C++ file of the tree whose layout differs from the project's
# .clang-format; scripts/format.sh mends what a change touched.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z "$formatter" ]]; then
    echo "clang-format is missing: run scripts/install-packages.sh" >&2
    exit 1
fi
unformatted=$(git ls-files -z '*.cpp' '*.h' \
    | xargs -0 -P"$(nproc)" -n 20 sh -c 'for f; do "$0" --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$formatter" \
    | sort)
if [[ -n "$unformatted" ]]; then
    echo "Not laid out as .clang-format says (mend with scripts/format.sh):" >&2
    echo "$unformatted" | sed 's/^/  /' >&2
    exit 1
fi
