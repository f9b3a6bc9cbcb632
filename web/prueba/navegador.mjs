// What the browser tests, the screenshot and the page benchmark share: a plain static
// server on the loopback (no special header), and Debian's Chromium or Firefox ESR,
// headless, driven by puppeteer-core.
import { accessSync, constants } from 'node:fs';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { delimiter, extname, join, normalize } from 'node:path';
import jsQR from 'jsqr';
import puppeteer from 'puppeteer-core';

const TIPOS = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves the folder (and, for the benchmark, pages given by path) on 127.0.0.1; resolves to
// { origen, cerrar }.
export function servir(carpeta, paginas = {}) {
  const servidor = createServer(async (pedido, respuesta) => {
    const ruta = new URL(pedido.url, 'http://x').pathname;
    try {
      const cuerpo = paginas[ruta] ?? await readFile(join(carpeta, normalize(ruta === '/' ? '/index.html' : ruta)));
      respuesta.writeHead(200, { 'Content-Type': TIPOS[extname(ruta)] ?? TIPOS['.html'] });
      respuesta.end(cuerpo);
    } catch {
      respuesta.writeHead(404);
      respuesta.end();
    }
  });
  return new Promise((resolver) => {
    servidor.listen(0, '127.0.0.1', () => {
      resolver({
        origen: `http://127.0.0.1:${servidor.address().port}`,
        cerrar: () => new Promise((hecho) => { servidor.closeAllConnections(); servidor.close(hecho); }),
      });
    });
  });
}

// The first of the programs found on the PATH (puppeteer wants a full path).
function enElPath(...nombres) {
  for (const nombre of nombres) {
    for (const carpeta of (process.env.PATH ?? '').split(delimiter)) {
      try {
        accessSync(join(carpeta, nombre), constants.X_OK);
        return join(carpeta, nombre);
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error(`none of ${nombres.join(', ')} is on the PATH`);
}

// Starts a headless browser: 'chromium' or 'firefox', from PILA_CHROMIUM and PILA_FIREFOX
// or the PATH. Chromium is kept off the network (this machine has none) and, only when run
// as root, started without its sandbox, which refuses root.
// Firefox keeps its users' rule for file:// pages: such a page is an origin of its own.
export function lanzar(navegador) {
  if (navegador === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.PILA_FIREFOX || enElPath('firefox-esr', 'firefox'),
      headless: true,
      extraPrefsFirefox: { 'security.fileuri.strict_origin_policy': true },
    });
  }
  const opciones = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) opciones.push('--no-sandbox');
  return puppeteer.launch({
    browser: 'chrome',
    executablePath: process.env.PILA_CHROMIUM || enElPath('chromium', 'chromium-browser'),
    headless: true,
    args: opciones,
  });
}

// The text of the transcript as the page shows it.
export function textoDe(pagina) {
  return pagina.$eval('#registro', (registro) => registro.textContent);
}

// Waits until the transcript's text ends with `final`.
export function esperarTexto(pagina, final, plazo = 10000) {
  return pagina.waitForFunction(
    (texto) => document.getElementById('registro').textContent.endsWith(texto),
    { timeout: plazo },
    final,
  );
}

// Waits for the exit status in words, and returns it.
export async function esperarEstado(pagina, plazo = 10000) {
  await pagina.waitForFunction(() => document.getElementById('estado').textContent !== '', { timeout: plazo });
  return pagina.$eval('#estado', (estado) => estado.textContent);
}

// The picture of the stack, read in the page: the text of each slot from slot 10 down to
// slot 0, and which of them are marked as the top (by their slot numbers). Any driver runs
// it (puppeteer's evaluate, selenium's executeScript).
export function leerPila() {
  const casillas = [...document.querySelector('ol[aria-label="La pila"]').children];
  return {
    casillas: casillas.map((c) => `${c.tagName}:${c.textContent}`),
    tope: casillas.flatMap((c, i) => (c.getAttribute('aria-current') === 'true' ? [10 - i] : [])),
  };
}

export function pilaDe(pagina) {
  return pagina.evaluate(leerPila);
}

// Memory beside the stack, read in the page (any driver runs it): the top as the list holds it,
// what each slot above the top still holds (null for a slot on the stack), from slot 10 down,
// the counts as written beside the picture, and the slots marked as changed.
export function leerMemoria() {
  const listaDeLaPila = document.querySelector('ol[aria-label="La pila"]');
  const casillas = [...listaDeLaPila.children];
  return {
    tope: listaDeLaPila.dataset.tope,
    restos: casillas.map((c) => c.getAttribute('data-resto')),
    cuentas: `${document.getElementById('tope').textContent}; ${document.getElementById('cantidad').textContent}`,
    cambiadas: casillas.flatMap((c, i) => (c.hasAttribute('data-cambiada') ? [10 - i] : [])),
  };
}

// A number as the page's picture and sentences write it: with the minus sign U+2212.
export const numero = (valor) => String(valor).replace('-', '\u2212');

// What it must be for memory that holds `memoria` (slot 0 first) under a stack of `cuantos`.
export function memoriaEsperada(memoria, cuantos) {
  const restos = [];
  for (let i = 10; i >= 0; i -= 1) restos.push(i < cuantos ? null : numero(memoria[i]));
  return { tope: String(cuantos - 1), restos };
}

// The step shown: the range's value and maximum, and the step in words.
export function leerPaso() {
  const rango = document.getElementById('paso');
  return { valor: Number(rango.value), maximo: Number(rango.max), palabras: document.getElementById('en-palabras').textContent };
}

// What the picture must show for a stack that holds `valores` (bottom first).
export function pilaEsperada(valores) {
  const casillas = [];
  for (let i = 10; i >= 0; i -= 1) casillas.push(`LI:${i < valores.length ? numero(valores[i]) : ''}`);
  return { casillas, tope: valores.length > 0 ? [valores.length - 1] : [] };
}

// Pastes text into the page's input, as the clipboard would.
export function pegar(pagina, texto) {
  return pagina.$eval('#entrada', (entrada, pegado) => {
    const datos = new DataTransfer();
    datos.setData('text/plain', pegado);
    // Firefox takes no clipboardData in the event's constructor: it is set on the event.
    const evento = new ClipboardEvent('paste', { bubbles: true, cancelable: true });
    Object.defineProperty(evento, 'clipboardData', { value: datos });
    entrada.dispatchEvent(evento);
  }, texto);
}

// The QR code the page shows, read in the page (any driver runs it): its picture drawn on a
// canvas, four pixels a module, and the canvas's pixels in base64.
export async function pixelesDelQr() {
  const dibujo = document.querySelector('#qr-dibujo svg');
  const imagen = new Image();
  imagen.src = `data:image/svg+xml,${encodeURIComponent(new XMLSerializer().serializeToString(dibujo))}`;
  await imagen.decode();
  const lado = dibujo.viewBox.baseVal.width * 4;
  const lienzo = document.createElement('canvas');
  lienzo.width = lado;
  lienzo.height = lado;
  const contexto = lienzo.getContext('2d');
  contexto.imageSmoothingEnabled = false;
  contexto.drawImage(imagen, 0, 0, lado, lado);
  const datos = contexto.getImageData(0, 0, lado, lado).data;
  let binario = '';
  for (let i = 0; i < datos.length; i += 1) binario += String.fromCharCode(datos[i]);
  return { lado, pixeles: btoa(binario) };
}

// What those pixels hold, read by jsQR: the text, or null.
export function leerQr({ lado, pixeles }) {
  return jsQR(new Uint8ClampedArray(Buffer.from(pixeles, 'base64')), lado, lado)?.data ?? null;
}
