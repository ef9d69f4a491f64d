#!/usr/bin/env bash
# Formats the C++ lines a change touched, by the project's .clang-format: what is not yet
# committed, or with a base (a commit or branch) everything changed since it.
#   scripts/format.sh            # the uncommitted change
#   scripts/format.sh main       # everything since main
#   scripts/format.sh --all      # every file (done once; needs a reason to do again)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z "$formatter" ]]; then
    echo "clang-format is missing: sudo apt-get install clang-format" >&2
    exit 1
fi
if [[ "${1:-}" == "--all" ]]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 -P"$(nproc)" -n 20 "$formatter" -i
    exit 0
fi
# git clang-format formats only the changed lines, so an untouched neighbour keeps its shape.
git_clang_format=$(command -v git-clang-format-14 || command -v git-clang-format || true)
if [[ -z "$git_clang_format" ]]; then
    echo "git-clang-format is missing: sudo apt-get install clang-format" >&2
    exit 1
fi
# New files are not known to git until added; formatting them whole is what they need.
git ls-files -z --others --exclude-standard -- '*.cpp' '*.h' | xargs -0 -r "$formatter" -i
"$git_clang_format" --binary "$formatter" --extensions cpp,h --force ${1:+"$1"} 
