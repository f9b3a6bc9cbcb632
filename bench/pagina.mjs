// The page's benchmark: what a host serves (every file of build/web gzipped, all together),
// and the start, from navigation to the first menu on screen, beside a bare page that only
// writes the menu's text from an inline script. Both are loaded in turn from the same
// local static server in headless Chromium, many times; the medians are printed, never
// asserted.
//   cmake --workflow --preset web && node bench/pagina.mjs [LOADS]
import { readdirSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { lanzar, servir } from '../web/prueba/navegador.mjs';

const carpeta = process.env.PILA_PAGINA || fileURLToPath(new URL('../build/web', import.meta.url));
const cargas = Number(process.argv[2] ?? 21);

let total = 0;
console.log('weight, gzip -9, as a host serves it:');
for (const archivo of readdirSync(carpeta).sort()) {
  const bytes = readFileSync(join(carpeta, archivo));
  const comprimido = gzipSync(bytes, { level: 9 }).length;
  total += comprimido;
  console.log(`  ${archivo.padEnd(16)} ${String(bytes.length).padStart(7)} B  ${String(comprimido).padStart(7)} B gzipped`);
}
console.log(`  ${'all together'.padEnd(16)} ${' '.repeat(9)}  ${String(total).padStart(7)} B gzipped (${(total / 1024).toFixed(1)} KiB; at most 40 KB)`);

const menu = 'Escoja una opcion\n1:APILAR\n2:DESAPILAR\n3:MOSTRAR TOPE\n4;MOSTRAR PILA\n5:SALIR\n------------------------\n';
const desnuda = `<!doctype html><html lang="es"><head><meta charset="utf-8"><title>pila</title>
<link rel="icon" href="data:,"></head><body><pre id="registro"></pre>
<script>document.getElementById('registro').textContent = ${JSON.stringify(menu)};</script></body></html>`;

// When the menu's last line is in the transcript, the next frame shows it: that frame's
// time, from the navigation's start, is the figure.
function medirMenu() {
  const observador = new MutationObserver(() => {
    const registro = document.getElementById('registro');
    if (registro && registro.textContent.includes('------------------------')) {
      observador.disconnect();
      requestAnimationFrame(() => { window.menuEnPantalla = performance.now(); });
    }
  });
  observador.observe(document, { childList: true, subtree: true, characterData: true });
}

const servidor = await servir(carpeta, { '/desnuda.html': desnuda });
const navegador = await lanzar('chromium');
const tiempos = { '/': [], '/desnuda.html': [] };
try {
  for (let i = 0; i < cargas + 1; i += 1) {
    for (const ruta of Object.keys(tiempos)) {
      const pagina = await navegador.newPage();
      await pagina.evaluateOnNewDocument(medirMenu);
      await pagina.goto(`${servidor.origen}${ruta}`);
      await pagina.waitForFunction(() => window.menuEnPantalla !== undefined);
      // The first load of each fills the browser's caches: it is left out.
      if (i > 0) tiempos[ruta].push(await pagina.evaluate(() => window.menuEnPantalla));
      await pagina.close();
    }
  }
} finally {
  await navegador.close();
  await servidor.cerrar();
}
const mediana = (valores) => [...valores].sort((a, b) => a - b)[Math.floor(valores.length / 2)];
const pagina = mediana(tiempos['/']);
const desnudo = mediana(tiempos['/desnuda.html']);
console.log(`start, navigation to the first menu on screen, median of ${cargas} loads:`);
console.log(`  the page       ${pagina.toFixed(1)} ms`);
console.log(`  a bare page    ${desnudo.toFixed(1)} ms (the menu's text from an inline script)`);
console.log(`  ratio          ${(pagina / desnudo).toFixed(2)} (at most 1.5)`);
