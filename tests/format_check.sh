#!/usr/bin/env bash
# format_check.sh CLANG_FORMAT: fails, naming the files, when a C++ source of the project is not
# formatted as .clang-format says. Run from the source folder; build folders are not sources.
set -euo pipefail
clang_format=$1
find app assets bench draw fuzz game host input interop sound tests web \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 "$clang_format" --dry-run --Werror
