#!/usr/bin/env bash
# Formats the C++ sources with .clang-format: `tools/format.sh` rewrites them
# in place, `tools/format.sh --check` only reports (and fails on) what would
# change. Files with C++20 requires clauses are left alone: clang-format 14
# joins a requires clause with the declaration below it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp' | xargs grep -L -E '^\s*requires\b')
if [[ "${1:-}" == "--check" ]]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
