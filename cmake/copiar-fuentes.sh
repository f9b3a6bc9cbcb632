#!/bin/sh
# Copies the sources in FROM into the folder TO: in a git checkout, the files git tracks, as
# the work tree has them; elsewhere (sources unpacked from their archive), every file but
# what builds and tests make there: build/, node_modules/, and any other build tree, a
# folder holding a CMakeCache.txt (a distribution's obj-<triplet> or redhat-linux-build).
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
