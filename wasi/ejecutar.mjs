// Runs a WebAssembly program for WASI (preview 1) under Node's built-in WASI: the
// program's standard streams are this process's own, its arguments are the ones given
// after it, and its exit status is this process's exit status.
//   node wasi/ejecutar.mjs PROGRAM.wasm [ARGUMENT...]
import { readFile } from 'node:fs/promises';
import process from 'node:process';
import { WASI } from 'node:wasi';

const [programa, ...argumentos] = process.argv.slice(2);
if (!programa) {
  process.stderr.write('usage: node ejecutar.mjs PROGRAM.wasm [ARGUMENT...]\n');
  process.exit(2);
}

// Node warns on standard error that WASI is experimental; that line is not the program's,
// and its standard error must hold only what it writes itself. Any other warning is
// shown as Node shows it.
process.removeAllListeners('warning');
process.on('warning', (aviso) => {
  if (aviso.name === 'ExperimentalWarning' && /\bWASI\b/.test(aviso.message)) return;
  process.stderr.write(`(node:${process.pid}) ${aviso.name}: ${aviso.message}\n`);
});

const wasi = new WASI({
  version: 'preview1',
  args: ['pila', ...argumentos],
  env: {},
  stdin: 0,
  stdout: 1,
  stderr: 2,
  returnOnExit: true,
});
// Node 19.8 and later give the imports whole; Node 18 (Debian 12's) gives WASI's calls only.
const importaciones = typeof wasi.getImportObject === 'function'
  ? wasi.getImportObject()
  : { wasi_snapshot_preview1: wasi.wasiImport };
const modulo = await WebAssembly.compile(await readFile(programa));
const instancia = await WebAssembly.instantiate(modulo, importaciones);
process.exitCode = wasi.start(instancia);
