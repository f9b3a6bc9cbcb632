#!/bin/sh
# The sources in FROM copied into TO: git's files, or outside a checkout every file but the
# build trees (build/, node_modules/, any folder with a CMakeCache.txt).
#   sh cmake/copiar-fuentes.sh FROM TO
set -eu
hasta=$(cd "$2" && pwd)
cd "$1"
if [ -e .git ]; then
  git ls-files -z | xargs -0 cp --parents -t "$hasta"
else
  find . \( -name .git -o -path ./build -o -path ./node_modules -o -type d -exec test -e {}/CMakeCache.txt \; \) -prune \
       -o \( -type f -o -type l \) -print0 | tar --null -T - -cf - | tar -xf - -C "$hasta"
fi
