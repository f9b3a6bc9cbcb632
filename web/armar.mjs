// Makes the page: one index.html that holds everything it runs (its styles, its code and
// the program's module in base64), so that it opens from disk or from any host at any path
// in one round trip, with a Content-Security-Policy that allows exactly its own inline style
// and script, by their hashes, and the compiling of its module. (licencias.txt, beside it,
// is cmake/licencias.cmake's.) PUBLICADA, where given, is the address the page is published
// at: the page names it, so that a link to a session copied from disk opens there.
//   node armar.mjs DESTINO MODULO.wasm [PUBLICADA]
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { Script } from 'node:vm';
import { menuDelPrograma } from './lineas-del-menu.mjs';
import { fileURLToPath } from 'node:url';

const [destino, moduloWasm, publicada = ''] = process.argv.slice(2);
if (!destino || !moduloWasm) {
  process.stderr.write('usage: node armar.mjs DESTINO MODULO.wasm [PUBLICADA]\n');
  process.exit(2);
}
// Only an http(s) address, written as an attribute's value can hold it.
let enlacePublicado = '';
if (publicada !== '') {
  const url = new URL(publicada);
  if (url.protocol !== 'https:' && url.protocol !== 'http:') throw new Error(`${publicada} is not an http(s) address`);
  url.hash = '';
  const atributo = url.href.replaceAll('&', '&amp;').replaceAll('"', '&quot;').replaceAll('<', '&lt;');
  enlacePublicado = `\n<link rel="canonical" href="${atributo}">`;
}
const fuente = (nombre) => readFileSync(fileURLToPath(new URL(nombre, import.meta.url)), 'utf8');

function sustituir(texto, marca, valor) {
  if (!texto.includes(marca)) throw new Error(`${marca} is not in the text`);
  return texto.replace(marca, () => valor);
}

// The runner is a module for Node's tests; in the page it is plain code before the page's,
// whose parts share one scope, in this order (pagina.js says what each holds).
const PARTES = ['pagina.js', 'registro.js', 'dibujo.js', 'frases.js', 'pasos.js', 'enlace.js', 'historia.js',
  'ejecucion.js', 'entrada.js', 'reproduccion.js', 'compartir.js', 'inicio.js'];
const ejecutor = sustituir(fuente('ejecutor.mjs'), 'export async function ejecutar', 'async function ejecutar');
// Its lines of comment are left out of the page: less for the browser to read at the start.
const sinComentarios = (texto) => texto.replace(/^[ \t]*\/\/.*\n/gm, '');
const codigo = `(() => {\n'use strict';\n${[ejecutor, ...PARTES.map(fuente)].map(sinComentarios).join('\n')}})();\n`;
// The QR code's encoder, uqr from npm (package.json pins it), as it is published: kept in the
// page as text, and run only when a QR code is first asked for (compartir.js), so that the
// start does not parse it. Its `encode` is left on the element that runs it.
const moduloQr = readFileSync(createRequire(import.meta.url).resolve('uqr').replace(/index\.cjs$/, 'index.mjs'), 'utf8');
const exportacion = /^export \{[^}]*\};\s*$/m;
if (!exportacion.test(moduloQr)) throw new Error('uqr does not end with the export this script expects');
const codigoQr = `document.currentScript.codificar = (() => {\n'use strict';\n${sinComentarios(moduloQr.replace(exportacion, ''))}\nreturn encode;\n})();\n`;
// A name declared twice in two parts fails here, not in a visitor's browser.
const arranque = fuente('arranque.js');
new Script(codigo, { filename: 'index.html' });
new Script(arranque, { filename: 'index.html' });
new Script(codigoQr, { filename: 'index.html' });
// (Its comments left out too.)
const estilo = fuente('estilo.css').replace(/\/\*[\s\S]*?\*\/\n?/g, '');
const huella = (texto) => `'sha256-${createHash('sha256').update(texto, 'utf8').digest('base64')}'`;
const politica = [
  "default-src 'none'",
  `script-src ${huella(arranque)} ${huella(codigo)} ${huella(codigoQr)} 'wasm-unsafe-eval'`,
  `style-src ${huella(estilo)}`,
  'img-src data:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

// How many slots the stack has, as the module itself says (its one export that needs no
// import): the page's text and its picture of memory, one item a slot, top first.
const bytesDelModulo = readFileSync(moduloWasm);
const sinImportaciones = new Proxy({}, { get: () => new Proxy({}, { get: () => () => { throw new Error('no call'); } }) });
const { instance: sinEjecutar } = await WebAssembly.instantiate(bytesDelModulo, sinImportaciones);
const casillas = sinEjecutar.exports.casillas_de_pila();
if (!Number.isInteger(casillas) || casillas < 1) throw new Error(`the module says the stack has ${casillas} slots`);
const itemsDeLaPila = Array.from({ length: casillas }, (_, i) => casillas - 1 - i)
  .map((casilla) => `<li id="casilla-${casilla}" data-casilla="${casilla}"></li>`).join('');

// The first menu, as the program writes it (app/lineas_del_menu.h), is in the page itself:
// on screen in the first frame, before the program runs; the program's own menu takes its
// place, the same text, when it comes.
const menuPrevio = menuDelPrograma().replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;');

let pagina = fuente('index.html');
pagina = sustituir(pagina, '@MENU@', menuPrevio);
pagina = pagina.replaceAll('@CASILLAS@', String(casillas));
pagina = sustituir(pagina, '@CASILLAS_DE_LA_PILA@', itemsDeLaPila);
pagina = sustituir(pagina, '@POLITICA@', politica);
pagina = sustituir(pagina, '@PUBLICADA@', enlacePublicado);
pagina = sustituir(pagina, '@ESTILO@', estilo);
pagina = sustituir(pagina, '@MODULO@', bytesDelModulo.toString('base64'));
pagina = sustituir(pagina, '@CODIGO@', codigo);
pagina = sustituir(pagina, '@ARRANQUE@', arranque);
pagina = sustituir(pagina, '@CODIGO_QR@', codigoQr);
if (/<\/script/i.test(codigo + codigoQr + arranque) || /<\/style/i.test(estilo)) throw new Error('the code would end its own element');

mkdirSync(destino, { recursive: true });
writeFileSync(join(destino, 'index.html'), pagina);
