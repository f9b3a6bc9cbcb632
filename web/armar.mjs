// Makes the page: one index.html that holds everything it runs (its styles, its code and
// the program's module in base64), so that it opens from disk or from any host at any path
// in one round trip, with a Content-Security-Policy that allows exactly its own inline style
// and script, by their hashes, and the compiling of its module. (licencias.txt, beside it,
// is cmake/licencias.cmake's.)
//   node armar.mjs DESTINO MODULO.wasm
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [destino, moduloWasm] = process.argv.slice(2);
if (!destino || !moduloWasm) {
  process.stderr.write('usage: node armar.mjs DESTINO MODULO.wasm\n');
  process.exit(2);
}
const fuente = (nombre) => readFileSync(fileURLToPath(new URL(nombre, import.meta.url)), 'utf8');

function sustituir(texto, marca, valor) {
  if (!texto.includes(marca)) throw new Error(`${marca} is not in the text`);
  return texto.replace(marca, () => valor);
}

// The runner is a module for Node's tests; in the page it is plain code before the page's.
const ejecutor = sustituir(fuente('ejecutor.js'), 'export async function ejecutar', 'async function ejecutar');
const codigo = `(() => {\n'use strict';\n${ejecutor}\n${fuente('pagina.js')}})();\n`;
const estilo = fuente('estilo.css');
const huella = (texto) => `'sha256-${createHash('sha256').update(texto, 'utf8').digest('base64')}'`;
const politica = [
  "default-src 'none'",
  `script-src ${huella(codigo)} 'wasm-unsafe-eval'`,
  `style-src ${huella(estilo)}`,
  'img-src data:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

let pagina = fuente('index.html');
pagina = sustituir(pagina, '@POLITICA@', politica);
pagina = sustituir(pagina, '@ESTILO@', estilo);
pagina = sustituir(pagina, '@MODULO@', readFileSync(moduloWasm).toString('base64'));
pagina = sustituir(pagina, '@CODIGO@', codigo);
if (/<\/script/i.test(codigo) || /<\/style/i.test(estilo)) throw new Error('the code would end its own element');

mkdirSync(destino, { recursive: true });
writeFileSync(join(destino, 'index.html'), pagina);
