#!/bin/bash
# The README's own blocks, read from it and run as written, each in a folder that holds only
# what its section says to have: the release's files (the check and the signatures, each
# system's install block, the module's), and a fresh copy of the sources, as a clone has
# them (the program built and started, the page built and tested). A block that starts the
# program is given "5" (leave) and must show the menu and end with status 0. apt and dnf are
# not this machine's to run, nor xdg-open with no screen: where a block calls them, a
# stand-in takes their place that requires what it was given to be such a package, or a page.
#   bash tests/leame.sh entrega SOURCES RELEASE FOLDER
#   bash tests/leame.sh fuentes SOURCES FOLDER [--sin-pagina]   (with it, not the page's block)
set -euo pipefail
modo=$1
fuentes=$(cd "$2" && pwd)
if [ "$modo" = entrega ]; then
  entrega=$(cd "$3" && pwd)
  shift
fi
mkdir -p "$3"
carpeta=$(cd "$3" && pwd)
fallar() { echo "FAILED: $*" >&2; exit 1; }
rm -rf "${carpeta:?}"/*

# bloque START: the README's fenced block that has a line starting with START.
bloque() {
  local texto
  texto=$(awk -v inicio="$1" '/^```/ { if (dentro && tomado) { printf "%s", texto; exit } dentro = !dentro; texto = ""; tomado = 0; next }
    dentro { texto = texto $0 "\n"; if (index($0, inicio) == 1) tomado = 1 }' "$fuentes/README.md")
  [ -n "$texto" ] || fallar "README.md has no block with a line that starts with '$1'"
  echo "$texto"
}
# correr FOLDER NAME BLOCK...: the blocks in one shell in FOLDER, as pasted into a terminal:
# each line run, its failure the block's; "5" on standard input.
correr() {
  local aqui=$1 nombre=$2 salida
  shift 2
  printf '%s\n' "$@" | sed '1i set -e' > "$carpeta/$nombre.sh"
  salida=$(cd "$aqui" && printf '5\n' | PATH=$carpeta/sustitutos:$PATH bash "$carpeta/$nombre.sh" 2>&1) \
    || { echo "$salida" >&2; fallar "$nombre: the README's block failed as written"; }
  echo "$salida"
}
# arranca FOLDER NAME BLOCK...: the blocks run (correr), and the program started by them: its
# menu, then its goodbye.
arranca() {
  local salida
  salida=$(correr "$@")
  grep -q $'^Escoja una opcion\r$' <<< "$salida" && grep -q $'^chau\r$' <<< "$salida" \
    || { echo "$salida" | tail -n 20 >&2; fallar "$2: the block did not start the program"; }
}
# sustituto NAME: a stand-in on the blocks' PATH, its script on standard input.
sustituto() {
  mkdir -p "$carpeta/sustitutos"
  cat > "$carpeta/sustitutos/$1"
  chmod +x "$carpeta/sustitutos/$1"
}

# descargas NAME GLOB...: a folder with SHA256SUMS and those of the release's files.
descargas() {
  local aqui=$carpeta/$1 patron
  shift
  mkdir -p "$aqui"
  cp "$entrega/SHA256SUMS" "$aqui/"
  for patron; do
    compgen -G "$entrega/$patron" >/dev/null || fallar "the release holds no $patron"
    cp "$entrega"/$patron "$aqui/"
  done
  echo "$aqui"
}
comprobar=$(bloque 'sha256sum ')
firmas=$(bloque 'gpg --homedir anillo --verify ')
debian=$(bloque 'apt install ')
fedora=$(bloque 'dnf install ')
tarball=$(bloque 'tar -xzf pila-$V-$arch')
wasi=$(bloque 'node pila-$V-wasi/')
# (its line that builds and starts the program: the other is the suite this runs in)
programa=$(bloque 'cmake --workflow --preset release' | grep '^cmake --workflow --preset release')
pagina=$(bloque 'cmake --workflow --preset web')

if [ "$modo" = fuentes ]; then
  copia=$carpeta/copia
  mkdir -p "$copia"
  sh "$fuentes/cmake/copiar-fuentes.sh" "$fuentes" "$copia"
  arranca "$copia" fuentes "$programa"
  echo "the build block: the program built and started"
  [ "${4:-}" != --sin-pagina ] || { echo "the page's block: left out (web was)"; exit 0; }
  sustituto xdg-open <<'FIN'
#!/bin/sh
[ -s "$1" ] && grep -q '<title>' "$1" || { echo "xdg-open: no page at $1" >&2; exit 1; }
echo "xdg-open: would open $1"
FIN
  correr "$copia" pagina "$pagina" | grep '^xdg-open: would open'
  echo "the page's block: built and tested"
  exit 0
fi
V=$(sed -n 's/^[0-9a-f]*  pila-\([^-]*\)\.tar\.gz$/\1/p' "$entrega/SHA256SUMS")
# (the package managers': the file must be a package of that kind for this machine)
sustituto apt <<'FIN'
#!/bin/sh
[ "$1" = install ] && [ -f "$2" ] && dpkg-deb --info "$2" >/dev/null \
  && [ "$(dpkg-deb -f "$2" Architecture)" = "$(dpkg --print-architecture)" ] || { echo "apt: not this machine's package: $*" >&2; exit 1; }
echo "apt: would install $2"
FIN
sustituto dnf <<'FIN'
#!/bin/sh
[ "$1" = install ] && [ -f "$2" ] && [ "$(rpm -qp --qf '%{ARCH}' "$2" 2>/dev/null)" = "$(rpm --eval %_arch)" ] \
  || { echo "dnf: not this machine's package: $*" >&2; exit 1; }
echo "dnf: would install $2"
FIN

if [ -f "$entrega/SHA256SUMS.asc" ]; then
  aqui=$(descargas firmas SHA256SUMS.asc firmante.asc firmante.txt "pila-$V.tar.gz" "pila-$V.tar.gz.asc")
  salida=$(correr "$aqui" firmas "$comprobar" "$firmas")
  [ "$(grep -c 'Good signature from' <<< "$salida")" = 2 ] || { echo "$salida" >&2; fallar "firmas: not two good signatures"; }
  echo "the check and the signatures: as written, two good signatures"
else
  echo "the signatures: left out (the release is not signed)"
fi

aqui=$(descargas debian "pila_${V}_$(dpkg --print-architecture).deb")
correr "$aqui" debian "$comprobar" "$debian" | grep '^apt: would install'
aqui=$(descargas fedora "pila-$V-1.$(rpm --eval %_arch).rpm")
correr "$aqui" fedora "$comprobar" "$fedora" | grep '^dnf: would install'
aqui=$(descargas tarball "pila-$V-$(uname -m)-linux-gnu.tar.gz")
arranca "$aqui" tarball "$comprobar" "$tarball"
echo "the tarball's block: the program started"
aqui=$(descargas wasi "pila-$V-wasi.tar.gz")
arranca "$aqui" wasi "$comprobar" "$wasi"
echo "the module's block: the program started under Node"

