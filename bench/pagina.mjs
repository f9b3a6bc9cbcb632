// The page's benchmark, printed and never asserted:
// - its weight: each file of build/web, and gzipped as a host would serve it;
// - the start, from navigation to the first menu on screen and to the program ready for a
//   line, beside a bare page that only writes the menu's text from an inline script and
//   the page's layout floor (its own HTML and styles, with a one-line script that writes the
//   menu in place of its code), side by side from the same local static server in headless
//   Chromium, many loads each, unthrottled, with the processor four times slower, and at
//   100 ms of latency;
// - the answer, from the Enter key to the next menu on screen, at the start and after
//   1,000 commands, in Chromium and in Firefox ESR;
// - a step, from a key on the steps' range to the step on screen, at the same two moments and
//   at 2,000 lines, in both, and in Chromium at 2,000 lines with the processor four times
//   slower too; and at 2,000 lines with the program's code shown, a step and a line of the
//   program's within it (a key in the code's box to the line on screen);
// - memory per line of session: the JavaScript heap, after a collection, between 1,030 and
//   2,000 lines, in Chromium;
// - 20,000 lines pasted at once: how long until all are taken, and the longest wait
//   between two frames meanwhile, in both;
// - Lighthouse 12's four scores, desktop and mobile, against the same plain server (Node's
//   http, no compression, no cache headers: the cache and compression audits are that
//   server's).
//   cmake --workflow --preset web && node bench/pagina.mjs [LOADS]
import { readdirSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch as lanzarChrome } from 'chrome-launcher';
import lighthouse from 'lighthouse';
import escritorio from 'lighthouse/core/config/desktop-config.js';
import { menuDelPrograma } from '../web/lineas-del-menu.mjs';
import { lanzar, pegar, servir } from '../web/prueba/navegador.mjs';

const carpeta = process.env.PILA_PAGINA || fileURLToPath(new URL('../build/web', import.meta.url));
const cargas = Number(process.argv[2] ?? 21);
const menu = menuDelPrograma();
const ultimaLinea = menu.slice(menu.lastIndexOf('\n', menu.length - 2) + 1);
const mediana = (valores) => [...valores].sort((a, b) => a - b)[Math.floor(valores.length / 2)];

let total = 0;
console.log('weight, gzip -9, as a host serves it:');
for (const archivo of readdirSync(carpeta).sort()) {
  const bytes = readFileSync(join(carpeta, archivo));
  const comprimido = gzipSync(bytes, { level: 9 }).length;
  total += comprimido;
  console.log(`  ${archivo.padEnd(16)} ${String(bytes.length).padStart(7)} B  ${String(comprimido).padStart(7)} B gzipped`);
}
console.log(`  ${'all together'.padEnd(16)} ${' '.repeat(9)}  ${String(total).padStart(7)} B gzipped (${(total / 1024).toFixed(1)} KiB)`);
const pagina = gzipSync(readFileSync(join(carpeta, 'index.html')), { level: 9 }).length;
console.log(`  the page, index.html, ${(pagina / 1000).toFixed(1)} KB gzipped (at most 45 KB)`);

const desnuda = `<!doctype html><html lang="es"><head><meta charset="utf-8"><title>pila</title>
<link rel="icon" href="data:,"></head><body><pre id="registro"></pre>
<script>document.getElementById('registro').textContent = ${JSON.stringify(menu)};</script></body></html>`;

// The floor: the page as it is but for its code, which is one line that writes the menu in
// place of its start, and the start's two one-line calls left out (and no policy, which
// would refuse that line). The module's and the code's texts stay, read and never run.
const indice = readFileSync(join(carpeta, 'index.html'), 'utf8');
const inicioDeLaPagina = /<script id="arranque">[\s\S]*?<\/script>/.exec(indice);
const llamadas = indice.match(/<script>[^<]*<\/script>\n?/g) ?? [];
if (inicioDeLaPagina === null || llamadas.length !== 2) throw new Error('index.html has not the start and its two calls this script expects');
const piso = llamadas.reduce((parcial, llamada) => parcial.replace(llamada, ''), indice)
  .replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, '')
  .replace(inicioDeLaPagina[0], () => `<script>document.getElementById('programa').hidden = false; document.getElementById('menu-previo').textContent = ${JSON.stringify(menu)};</script>`);

// When the menu's last line is in the transcript, the next frame shows it: that frame's
// time, from the navigation's start, is the figure.
function medirMenu(ultima) {
  const observador = new MutationObserver(() => {
    const registro = document.getElementById('registro');
    if (registro && registro.textContent.includes(ultima)) {
      observador.disconnect();
      requestAnimationFrame(() => { window.menuEnPantalla = performance.now(); });
    }
  });
  observador.observe(document, { childList: true, subtree: true, characterData: true });
}

const servidor = await servir(carpeta, { '/desnuda.html': desnuda, '/piso.html': piso });

async function arranque(navegador, latencia, lentitud = 1) {
  const tiempos = { '/': [], '/desnuda.html': [], '/piso.html': [] };
  const listos = [];
  for (let i = 0; i < cargas + 1; i += 1) {
    for (const ruta of Object.keys(tiempos)) {
      const pagina = await navegador.newPage();
      if (lentitud > 1) {
        const sesion = await pagina.createCDPSession();
        await sesion.send('Emulation.setCPUThrottlingRate', { rate: lentitud });
      }
      if (latencia) {
        const sesion = await pagina.createCDPSession();
        await sesion.send('Network.enable');
        await sesion.send('Network.setCacheDisabled', { cacheDisabled: true });
        await sesion.send('Network.emulateNetworkConditions',
          { offline: false, latency: latencia, downloadThroughput: -1, uploadThroughput: -1 });
      }
      await pagina.evaluateOnNewDocument(medirMenu, ultimaLinea.slice(0, -1));
      await pagina.goto(`${servidor.origen}${ruta}`);
      await pagina.waitForFunction(() => window.menuEnPantalla !== undefined);
      // The first load of each fills the browser's caches: it is left out. The page's own
      // marks when its program is first ready for a line.
      if (i > 0) tiempos[ruta].push(await pagina.evaluate(() => window.menuEnPantalla));
      if (i > 0 && ruta === '/') {
        await pagina.waitForFunction(() => performance.getEntriesByName('pila-lista').length > 0);
        listos.push(await pagina.evaluate(() => performance.getEntriesByName('pila-lista')[0].startTime));
      }
      await pagina.close();
    }
  }
  return { propia: mediana(tiempos['/']), desnudo: mediana(tiempos['/desnuda.html']), suelo: mediana(tiempos['/piso.html']),
    lista: mediana(listos) };
}

// A page at the menu that records, for each Enter, the time until the next menu is on
// screen.
async function abrirMidiendo(navegador) {
  const pagina = await navegador.newPage();
  await pagina.setViewport({ width: 1024, height: 768 });
  await pagina.goto(`${servidor.origen}/`);
  await pagina.waitForFunction((texto) => document.getElementById('registro').textContent.endsWith(texto), {}, menu);
  await pagina.evaluate((texto) => {
    window.respuestas = [];
    let desde = null;
    document.getElementById('entrada').addEventListener('keydown', (evento) => {
      if (evento.key === 'Enter') desde = performance.now();
    }, { capture: true });
    new MutationObserver(() => {
      if (desde === null || !document.getElementById('registro').textContent.endsWith(texto)) return;
      const inicio = desde;
      desde = null;
      requestAnimationFrame(() => { window.respuestas.push(performance.now() - inicio); });
    }).observe(document.getElementById('registro'), { childList: true, subtree: true, characterData: true });
    // A key on the range shows its step at once (the page's own listener comes first): the
    // next frame has it on screen.
    window.pasos = [];
    let tecla = null;
    const rango = document.getElementById('paso');
    rango.addEventListener('keydown', () => { tecla = performance.now(); }, { capture: true });
    rango.addEventListener('input', () => {
      const inicio = tecla;
      requestAnimationFrame(() => { window.pasos.push(performance.now() - inicio); });
    });
    // A key in the code's box walks to a line of the program's at once, as a step does.
    window.lineas = [];
    let teclaDeLinea = null;
    const caja = document.getElementById('fuentes');
    caja.addEventListener('keydown', () => { teclaDeLinea = performance.now(); }, { capture: true });
    new MutationObserver(() => {
      if (teclaDeLinea === null) return;
      const inicio = teclaDeLinea;
      teclaDeLinea = null;
      requestAnimationFrame(() => { window.lineas.push(performance.now() - inicio); });
    }).observe(document.getElementById('linea-en-palabras'), { childList: true, subtree: true, characterData: true });
  }, menu);
  return pagina;
}

// Back and forward again with the arrow keys, `cuantos` times each, in the element `foco`
// (focused first, and `antes` pressed there, when given), each timed into window[`lista`];
// the focus back in the input.
async function idaYVuelta(pagina, foco, lista, cuantos, antes = null) {
  await pagina.focus(foco);
  if (antes !== null) await pagina.keyboard.press(antes);
  // (What `antes` brought about is timed too, and left out.)
  await new Promise((listo) => { setTimeout(listo, 100); });
  const desde = await pagina.evaluate((nombre) => window[nombre].length, lista);
  for (let i = 0; i < 2 * cuantos; i += 1) {
    await aDestiempo(pagina, i);
    await pagina.keyboard.press(i % 2 === 0 ? 'ArrowLeft' : 'ArrowRight');
    await pagina.waitForFunction((nombre, n) => window[nombre].length > n, {}, lista, desde + i);
  }
  await pagina.focus('#entrada');
  return mediana((await pagina.evaluate((nombre) => window[nombre], lista)).slice(desde));
}
// A step: the range's keys. A line of the program's within the step shown: the code's box's,
// from the step's last line.
const pasos = (pagina, cuantos) => idaYVuelta(pagina, '#paso', 'pasos', cuantos);
const lineas = (pagina, cuantos) => idaYVuelta(pagina, '#fuentes', 'lineas', cuantos, 'End');

// Each key at another moment of the frame (0 to 16 ms after one began), so that the figures
// are what the work costs, not where in the frame the key happened to fall.
function aDestiempo(pagina, i) {
  return pagina.evaluate((demora) => new Promise((listo) => {
    requestAnimationFrame(() => { setTimeout(listo, demora); });
  }), (i * 7) % 17);
}

// The JavaScript heap in use after a collection (Chromium).
async function memoriaEnUso(pagina) {
  const sesion = await pagina.createCDPSession();
  await sesion.send('HeapProfiler.enable');
  await sesion.send('HeapProfiler.collectGarbage');
  const { usedSize } = await sesion.send('Runtime.getHeapUsage');
  await sesion.detach();
  return usedSize;
}

async function respuestas(pagina, cuantas) {
  const antes = await pagina.evaluate(() => window.respuestas.length);
  for (let i = 0; i < cuantas; i += 1) {
    await pagina.keyboard.type('3');
    await aDestiempo(pagina, i);
    await pagina.keyboard.press('Enter');
    await pagina.waitForFunction((n) => window.respuestas.length > n, {}, antes + i);
  }
  return mediana((await pagina.evaluate(() => window.respuestas)).slice(antes));
}

async function uso(nombre) {
  const navegador = await lanzar(nombre);
  try {
    const pagina = await abrirMidiendo(navegador);
    const alPrincipio = await respuestas(pagina, 15);
    const pasoAlPrincipio = await pasos(pagina, 8);
    await pegar(pagina, '3\n'.repeat(1000));
    await pagina.waitForFunction((ultima) => document.getElementById('registro').textContent.endsWith(ultima)
      && document.getElementById('entrada').value === '', { timeout: 120000, polling: 200 }, ultimaLinea);
    await new Promise((listo) => { setTimeout(listo, 500); });
    const despues = await respuestas(pagina, 15);
    const pasoDespues = await pasos(pagina, 8);
    const heapA1030 = nombre === 'chromium' ? await memoriaEnUso(pagina) : null;
    // At 2,000 lines, and (in Chromium, which can) with the processor four times slower.
    await pegar(pagina, '3\n'.repeat(2000 - 1030));
    await pagina.waitForFunction((ultima) => document.getElementById('registro').textContent.endsWith(ultima)
      && document.getElementById('entrada').value === '', { timeout: 120000, polling: 200 }, ultimaLinea);
    await new Promise((listo) => { setTimeout(listo, 500); });
    const pasoA2000 = await pasos(pagina, 8);
    const porLinea = heapA1030 === null ? null : ((await memoriaEnUso(pagina)) - heapA1030) / (2000 - 1030);
    await pagina.click('#codigo-del-programa summary');
    const pasoConCodigo = await pasos(pagina, 8);
    const lineaA2000 = await lineas(pagina, 8);
    let pasoLento = null;
    let lineaLenta = null;
    if (nombre === 'chromium') {
      const sesion = await pagina.createCDPSession();
      await sesion.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      pasoLento = await pasos(pagina, 8);
      lineaLenta = await lineas(pagina, 8);
      await sesion.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    }
    await pagina.close();

    const otra = await abrirMidiendo(navegador);
    const pegado = await otra.evaluate(() => new Promise((listo) => {
      window.cuadros = [];
      const contar = (momento) => { window.cuadros.push(momento); requestAnimationFrame(contar); };
      requestAnimationFrame(contar);
      requestAnimationFrame(() => listo(performance.now()));
    }));
    await pegar(otra, `${'3\n'.repeat(19999)}5\n`);
    await otra.waitForFunction(() => document.getElementById('estado').textContent !== '', { timeout: 600000, polling: 100 });
    const { tiempo, mayor } = await otra.evaluate((desde) => {
      const cuadros = window.cuadros.filter((c) => c >= desde);
      let espera = 0;
      for (let i = 1; i < cuadros.length; i += 1) espera = Math.max(espera, cuadros[i] - cuadros[i - 1]);
      return { tiempo: performance.now() - desde, mayor: espera };
    }, pegado);
    await otra.close();
    return {
      alPrincipio, despues, pasoAlPrincipio, pasoDespues, pasoA2000, pasoLento, pasoConCodigo, lineaA2000, lineaLenta, porLinea, tiempo, mayor,
    };
  } finally {
    await navegador.close();
  }
}

async function faro(configuracion) {
  const chrome = await lanzarChrome({
    chromePath: process.env.PILA_CHROMIUM || '/usr/bin/chromium',
    chromeFlags: ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  });
  try {
    const { lhr } = await lighthouse(`${servidor.origen}/`, { port: chrome.port, output: 'json', logLevel: 'error' }, configuracion);
    return Object.values(lhr.categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`).join(', ');
  } finally {
    chrome.kill();
  }
}

try {
  const chromium = await lanzar('chromium');
  try {
    for (const [latencia, lentitud] of [[0, 1], [0, 4], [100, 1]]) {
      const { propia, desnudo, suelo, lista } = await arranque(chromium, latencia, lentitud);
      const como = latencia ? `${latencia} ms of latency` : (lentitud > 1 ? `the processor ${lentitud} times slower` : 'unthrottled');
      console.log(`start, from navigation, median of ${cargas} loads, ${como}:`);
      console.log(`  the first menu on screen: the page ${propia.toFixed(1)} ms, its floor ${suelo.toFixed(1)} ms, a bare page `
        + `${desnudo.toFixed(1)} ms: ${(propia / suelo).toFixed(2)} of the floor (at most 1.15), ${(propia / desnudo).toFixed(2)} of the bare page`);
      console.log(`  the program ready for a line: ${lista.toFixed(1)} ms, ${(lista / suelo).toFixed(2)} of the floor (at most 1.4)`);
    }
  } finally {
    await chromium.close();
  }
  for (const [nombre, titulo] of [['chromium', 'Chromium'], ['firefox', 'Firefox ESR']]) {
    const {
      alPrincipio, despues, pasoAlPrincipio, pasoDespues, pasoA2000, pasoLento, pasoConCodigo, lineaA2000, lineaLenta, porLinea, tiempo, mayor,
    } = await uso(nombre);
    console.log(`${titulo}:`);
    console.log(`  the answer, Enter to the next menu on screen, median of 15: ${alPrincipio.toFixed(1)} ms at the start, `
      + `${despues.toFixed(1)} ms after 1,000 commands`);
    console.log(`  a step, a key on the range to the step on screen, median of 16: ${pasoAlPrincipio.toFixed(1)} ms at the start, `
      + `${pasoDespues.toFixed(1)} ms after 1,000 commands, ${pasoA2000.toFixed(1)} ms at 2,000 lines`
      + `${pasoLento === null ? '' : ` (${pasoLento.toFixed(1)} ms with the processor four times slower; at most 30)`}`);
    console.log(`  at 2,000 lines with the program's code shown, median of 16: a step ${pasoConCodigo.toFixed(1)} ms, a line of the program's `
      + `${lineaA2000.toFixed(1)} ms${lineaLenta === null ? '' : ` (${lineaLenta.toFixed(1)} ms with the processor four times slower; at most 30)`}`);
    if (porLinea !== null) console.log(`  memory per line of session, from 1,030 to 2,000 lines: ${(porLinea / 1024).toFixed(2)} KiB of JavaScript heap`);
    console.log(`  20,000 lines pasted: all taken in ${(tiempo / 1000).toFixed(2)} s, the longest wait between two frames ${mayor.toFixed(0)} ms`);
  }
  console.log('Lighthouse 12.2.3, against a plain Node server on the loopback (no compression, no cache headers):');
  console.log(`  desktop: ${await faro(escritorio)}`);
  console.log(`  mobile:  ${await faro(undefined)}`);
} finally {
  await servidor.cerrar();
}
