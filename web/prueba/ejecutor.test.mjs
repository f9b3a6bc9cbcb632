// The page's runner with no page around it, under Node: every golden transcript, its
// input given a turn at a time and only when the program asks for it. When it asks, all
// that it must have written by then is there (the prompt too) and nothing more; at the end
// the bytes and the exit status are the transcript's.
//   PILA_MODULO=build/web-build/web/pila.wasm PILA_TRANSCRIPCIONES=tests/transcripciones node --test ...
import assert from 'node:assert/strict';
import { readFile, readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { ejecutar } from '../ejecutor.mjs';
import { leerTranscripcion } from './transcripcion.mjs';

const moduloWasm = process.env.PILA_MODULO;
const carpeta = process.env.PILA_TRANSCRIPCIONES;
const modulo = await WebAssembly.compile(await readFile(moduloWasm));
const nombres = (await readdir(carpeta)).filter((n) => n.endsWith('.txt')).sort();

const bytes = (texto) => Buffer.from(texto, 'latin1');

for (const nombre of nombres) {
  test(nombre, async () => {
    const { turnos, estado } = leerTranscripcion(join(carpeta, nombre));
    let escrito = '';
    let esperado = '';
    let turno = 0;
    const resultado = await ejecutar(modulo, {
      escribir: (trozo, fd) => {
        assert.equal(fd, 1, 'nothing is written on standard error');
        escrito += Buffer.from(trozo).toString('latin1');
      },
      // Late, as a person types: the program has to wait for it.
      leer: () => new Promise((resolver) => {
        setTimeout(() => {
          if (turno >= turnos.length || turnos[turno].entrada === '') {
            resolver(null);
            return;
          }
          esperado += turnos[turno].salida;
          assert.equal(escrito, esperado, `before typing ${JSON.stringify(turnos[turno].entrada)}`);
          resolver(bytes(turnos[turno].entrada));
          turno += 1;
        }, 1);
      }),
    });
    assert.equal(escrito, turnos.map((t) => t.salida).join(''));
    assert.equal(resultado, estado);
  });
}

test('the command line reaches the program', async () => {
  let escrito = '';
  const resultado = await ejecutar(modulo, {
    argumentos: ['--version'],
    escribir: (trozo) => { escrito += Buffer.from(trozo).toString('latin1'); },
    leer: () => null,
  });
  assert.match(escrito, /^pila \d+\.\d+\.\d+\n$/);
  assert.equal(resultado, 0);
});
