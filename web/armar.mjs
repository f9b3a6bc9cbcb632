// Makes the page: one index.html that holds everything it runs (its styles, its code and
// the program's module in base64), so that it opens from disk or from any host at any path
// in one round trip, with a Content-Security-Policy that allows exactly its own inline style
// and script, by their hashes, and the compiling of its module. (licencias.txt, beside it,
// is cmake/licencias.cmake's.) PUBLICADA, where given, is the address the page is published
// at: the page names it, so that a link to a session copied from disk opens there.
//   node armar.mjs DESTINO MODULO.wasm LINEAS.json [PUBLICADA]
// LINEAS.json is the table of the program's lines the module's callbacks are replayed
// against, with the text of the files the page shows (rastro.mjs).
// The page's code is its modules (pagina.js and what it imports), made one script by rollup
// and made smaller by terser (package.json pins both); a circular import, or any other
// warning of rollup's, fails the build, as does a name declared twice in a module. What
// this script does besides is only what no bundler does: the slots read from the module,
// the first menu, the module in base64, the published address and the hashes.
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { rollup } from 'rollup';
import { minify } from 'terser';
import { menuDelPrograma } from './lineas-del-menu.mjs';
import { fileURLToPath } from 'node:url';

const [destino, moduloWasm, tablaDeLineas, publicada = ''] = process.argv.slice(2);
if (!destino || !moduloWasm || !tablaDeLineas) {
  process.stderr.write('usage: node armar.mjs DESTINO MODULO.wasm LINEAS.json [PUBLICADA]\n');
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

// The modules, in one scope of their own.
const paquete = await rollup({
  input: fileURLToPath(new URL('pagina.js', import.meta.url)),
  onwarn: (aviso) => { throw new Error(`rollup: ${aviso.message}`); },
});
const { output: [{ code: enUno }] } = await paquete.generate({ format: 'iife' });
await paquete.close();
const menor = async (texto) => (await minify(texto, { ecma: 2022, compress: { passes: 2 }, format: { comments: false } })).code;
const codigo = await menor(enUno);
// The QR code's encoder, uqr from npm (package.json pins it), as it is published: kept in the
// page as text, and run only when a QR code is first asked for (compartir.js), so that the
// start does not parse it. What it gives the page is left on the element that runs it.
const moduloQr = readFileSync(createRequire(import.meta.url).resolve('uqr').replace(/index\.cjs$/, 'index.mjs'), 'utf8');
const exportacion = /^export \{[^}]*\};\s*$/m;
if (!exportacion.test(moduloQr)) throw new Error('uqr does not end with the export this script expects');
// Beside `encode`, one code of two segments, made with uqr's own parts: a link's start as
// bytes and its session's short form as digits (enlace.js), each segment in its own mode.
for (const parte of ['encodeSegments', 'makeBytes', 'makeNumeric', 'toUtf8ByteArray', 'addBorder', 'EccMap']) {
  if (!new RegExp(`^(?:function|const) ${parte}\\b`, 'm').test(moduloQr)) throw new Error(`uqr has no ${parte}, which the page's QR code uses`);
}
const enDosPartes = `(texto, cifras, { ecc, border }) => {
  const qr = encodeSegments([makeBytes(toUtf8ByteArray(texto)), makeNumeric(cifras)], EccMap[ecc], 1, 40, -1, true);
  return addBorder({ version: qr.version, maskPattern: qr.mask, size: qr.size, data: qr.modules, types: qr.types }, border);
}`;
const codigoQr = await menor(`document.currentScript.codificar = (() => {\n'use strict';\n${moduloQr.replace(exportacion, '')}\nreturn { encode, enDosPartes: ${enDosPartes} };\n})();\n`);
// The page's start, a classic script that runs as the page is read, made smaller too.
const arranque = await menor(fuente('arranque.js'));
// The module compiled the moment its text is read: a call, right after it, into the start.
const compilar = "document.getElementById('arranque').compilar()";
// The page's code run the moment its text is read (a call right after it), not once the
// QR code's encoder after it is read too.
const leido = "document.getElementById('arranque').leido()";
// The styles, their comments left out: less for the browser to read at the start.
const estilo = fuente('estilo.css').replace(/\/\*[\s\S]*?\*\/\n?/g, '');
const huella = (texto) => `'sha256-${createHash('sha256').update(texto, 'utf8').digest('base64')}'`;
const politica = [
  "default-src 'none'",
  `script-src ${huella(arranque)} ${huella(compilar)} ${huella(leido)} ${huella(codigo)} ${huella(codigoQr)} 'wasm-unsafe-eval'`,
  `style-src ${huella(estilo)}`,
  'img-src data:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

// How many slots the stack has, as the module itself says (its one export that needs no
// system call; its trace's callbacks are let be): the page's text and its picture of
// memory, one item a slot, top first.
const bytesDelModulo = readFileSync(moduloWasm);
const sinImportaciones = new Proxy({}, {
  get: (_, modulo) => new Proxy({}, {
    get: () => (modulo === 'pila' ? () => {} : () => { throw new Error('no call'); }),
  }),
});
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
pagina = sustituir(pagina, '@COMPILAR@', compilar);
pagina = sustituir(pagina, '@LEIDO@', leido);
pagina = sustituir(pagina, '@CODIGO_QR@', codigoQr);
// (As JSON, read when first run; "<" escaped, so that no text of the program's ends the element.)
pagina = sustituir(pagina, '@LINEAS@', JSON.stringify(JSON.parse(readFileSync(tablaDeLineas, 'utf8'))).replaceAll('<', '\\u003c'));
if (/<\/script/i.test(codigo + codigoQr + arranque) || /<\/style/i.test(estilo)) throw new Error('the code would end its own element');

mkdirSync(destino, { recursive: true });
writeFileSync(join(destino, 'index.html'), pagina);
