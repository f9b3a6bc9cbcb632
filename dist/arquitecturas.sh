# The Linux platforms, one a line: the build preset whose tree makes it, the names of its
# architecture (Debian's, the tarball's, RPM's), the qemu-user emulator that runs its
# programs here ("-" where this machine runs them itself), and the prefix of Debian's
# cross compiler for it ("-" for this machine's own). Read by tests/run-all, dist/build
# and dist/probar.
arquitecturas=(
  "test          amd64    x86_64       x86_64   -                    -"
  "linux-arm64   arm64    aarch64      aarch64  qemu-aarch64-static  aarch64-linux-gnu"
  "linux-armhf   armhf    armv7        armv7hl  qemu-arm-static      arm-linux-gnueabihf"
  "linux-i386    i386     i686         i686     -                    i686-linux-gnu"
  "linux-ppc64el ppc64el  powerpc64le  ppc64le  qemu-ppc64le-static  powerpc64le-linux-gnu"
  "linux-s390x   s390x    s390x        s390x    qemu-s390x-static    s390x-linux-gnu"
  "linux-riscv64 riscv64  riscv64      riscv64  qemu-riscv64-static  riscv64-linux-gnu"
)
# The version, from project() in CMakeLists.txt.
version=$(sed -n 's/^project(pila VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
