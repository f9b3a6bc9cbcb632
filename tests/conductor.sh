#!/usr/bin/env bash
# The driver refuses at once, in one line, and touches nothing: a release with a time that is
# no time or on another day than CHANGELOG.md gives its version, with no one named as
# publishing it, with a runner the table misspells, with changes
# not committed, signed with a key gpg does not have or with one the sources do not publish,
# each in a checkout of its own of these sources, whose earlier release
# must stay as it was; and `test` on changes not committed says before it builds anything
# that it will make no release. Needs what the release needs (hacer's `test` runs it beside
# the release).
#   bash tests/conductor.sh SOURCES FOLDER
set -euo pipefail
# (Commits of the checkouts' own, whoever runs this, on a machine with no git identity.)
export GIT_AUTHOR_NAME=prueba GIT_AUTHOR_EMAIL=prueba@pila.invalid GIT_COMMITTER_NAME=prueba \
       GIT_COMMITTER_EMAIL=prueba@pila.invalid
fuentes=$1
carpeta=$(mkdir -p "$2" && cd "$2" && pwd)
rm -rf "$carpeta"/*
fallos=0

# copia NAME: a fresh checkout of the sources, with an earlier release in build/dist.
copia() {
  local copia=$carpeta/$1
  mkdir -p "$copia"
  sh "$fuentes/cmake/copiar-fuentes.sh" "$fuentes" "$copia"
  # (What the page's tests take from npm, so that nothing is installed for them.)
  [ ! -d "$fuentes/node_modules" ] || ln -s "$fuentes/node_modules" "$copia/node_modules"
  (cd "$copia" && git init -q && git add -A && git commit -qm prueba)
  mkdir -p "$copia/build/dist"
  echo anterior > "$copia/build/dist/SHA256SUMS"
  echo "$copia"
}
# rechaza NAME LINE COMMAND...: the command, in NAME's checkout, fails with LINE (the start of
# its last line on standard error), and leaves the earlier release and nothing else in build/.
rechaza() {
  local nombre=$1 esperado=$2 copia=$carpeta/$1 ultima estado=0
  shift 2
  (cd "$copia" && env -u CI "$@") >"$copia.salida" 2>"$copia.error" </dev/null || estado=$?
  ultima=$(tail -n 1 "$copia.error")
  if [ "$estado" -eq 0 ] || [[ $ultima != "$esperado"* ]]; then
    echo "FAILED: $nombre: $* ended with status $estado and last said: $ultima (expected: $esperado...)"
    fallos=$((fallos + 1))
  elif [ "$(cat "$copia/build/dist/SHA256SUMS")" != anterior ] || [ "$(ls "$copia/build")" != dist ]; then
    echo "FAILED: $nombre: the earlier release or build/ was touched: $(ls "$copia/build")"
    fallos=$((fallos + 1))
  else
    echo "$nombre: refused at once: $ultima"
  fi
}

# (Who publishes it given, but where that is what is refused.)
export PILA_PUBLICADOR="pila test release <pila@example.org> https://example.org/pila-test"
copia publicador >/dev/null
rechaza publicador "FAILED: the release needs who publishes it: PILA_PUBLICADOR='NAME <ADDRESS> HOME-PAGE'" \
  env -u PILA_PUBLICADOR bash hacer release
rechaza publicador "FAILED: the release needs who publishes it: PILA_PUBLICADOR='NAME <ADDRESS> HOME-PAGE'" \
  env PILA_PUBLICADOR="Ana <ana@example.net>" bash hacer release

copia fecha >/dev/null
rechaza fecha "FAILED: the release's time: SOURCE_DATE_EPOCH is '2026-12-01', not a time in seconds since the epoch" \
  env SOURCE_DATE_EPOCH=2026-12-01 bash hacer release

copia dia >/dev/null
rechaza dia "FAILED: the release is dated 2026-12-30, and CHANGELOG.md dates" \
  env SOURCE_DATE_EPOCH="$(date -u -d 2026-12-30T12:00:00 +%s)" bash hacer release

copia ejecutor >/dev/null
sed -i 's/ qemu-ppc64le-static / qemu-ppc64x-static  /' "$carpeta/ejecutor/cmake/plataformas.txt"
(cd "$carpeta/ejecutor" && git commit -qam "a runner misspelt")
# (Named as missing from its package where that is installed, which no command would change.)
if [ "$(dpkg-query -W -f='${db:Status-Status}' qemu-user-static 2>/dev/null)" = installed ]; then
  rechaza ejecutor "FAILED: the release needs linux-ppc64el's tools (missing: qemu-ppc64x-static, which the installed qemu-user-static does not bring)" \
    bash hacer release
else
  rechaza ejecutor "FAILED: the release needs linux-ppc64el's tools (missing: qemu-ppc64x-static; sudo apt-get install qemu-user-static brings them)" \
    bash hacer release
fi

copia cambios >/dev/null
echo cambio >> "$carpeta/cambios/README.md"
rechaza cambios "FAILED: the work tree has changes not committed (above)" bash hacer release

copia firma >/dev/null
mkdir -m 700 "$carpeta/gnupg"
rechaza firma "FAILED: gpg has no secret key nadie@pila.invalid" env GNUPGHOME="$carpeta/gnupg" \
  bash hacer release --sign nadie@pila.invalid

copia firmante >/dev/null
mkdir -m 700 "$carpeta/gnupg-ajeno"
GNUPGHOME="$carpeta/gnupg-ajeno" gpg --batch --quiet --passphrase '' --quick-gen-key pila-ajena ed25519 sign never 2>/dev/null
rechaza firmante "FAILED: the key pila-ajena (" env GNUPGHOME="$carpeta/gnupg-ajeno" bash hacer release --sign pila-ajena
GNUPGHOME="$carpeta/gnupg-ajeno" gpgconf --kill gpg-agent 2>/dev/null || true

# test on changes not committed: the release is said left out before the first tree starts.
copia prueba >/dev/null
echo cambio >> "$carpeta/prueba/README.md"
(cd "$carpeta/prueba" && exec setsid env -u CI bash hacer test) >"$carpeta/prueba.salida" 2>&1 </dev/null &
lider=$!
# (Ended as soon as it has said it, before it fetches or builds anything.)
for _ in $(seq 600); do
  grep -q -e '^left out: the release' -e '^== test: started' -e '^FAILED' "$carpeta/prueba.salida" && break
  sleep 0.1
done
kill -TERM -- "-$lider" 2>/dev/null || true
wait "$lider" 2>/dev/null || true
dicho=$(grep -n -m 1 '^left out: the release (the work tree has changes not committed' "$carpeta/prueba.salida" | cut -d: -f1) || true
empezado=$(grep -n -m 1 '^== test: started' "$carpeta/prueba.salida" | cut -d: -f1) || true
if [ -z "$dicho" ] || { [ -n "$empezado" ] && [ "$dicho" -gt "$empezado" ]; }; then
  echo "FAILED: test on changes not committed did not say, before its first tree, that it makes no release:"
  cat "$carpeta/prueba.salida"
  fallos=$((fallos + 1))
else
  echo "prueba: said at once: $(sed -n "${dicho}p" "$carpeta/prueba.salida")"
fi

GNUPGHOME=$carpeta/gnupg gpgconf --kill gpg-agent 2>/dev/null || true
[ "$fallos" -eq 0 ] || exit 1
rm -rf "$carpeta"
