// Remakes the README's pictures of the page, in headless Chromium: web/captura.png, a short
// session typed at desktop size (push 42, $FF and -7, pop, list the stack), memory drawn beside
// the transcript, the program waiting for the next choice; and web/captura-telefono.png, at
// phone size, four pushes and the prompt for a fifth, the picture held above the input; and
// web/captura-codigo.png, the program's code beside the picture, a push walked back to the
// line that writes its slot.
//   cmake --workflow --preset web && node web/captura.mjs
import { fileURLToPath } from 'node:url';
import { menuDelPrograma } from './lineas-del-menu.mjs';
import { esperarTexto, lanzar, servir } from './prueba/navegador.mjs';

const aqui = (ruta) => fileURLToPath(new URL(ruta, import.meta.url));
const servidor = await servir(process.env.PILA_PAGINA || aqui('../build/web'));
const navegador = await lanzar('chromium');
const menu = menuDelPrograma();

async function teclear(pagina, lineas, final) {
  for (const linea of lineas) {
    await pagina.keyboard.type(linea);
    await pagina.keyboard.press('Enter');
  }
  await esperarTexto(pagina, final);
  // The frames that draw the last step and bring the cursor into sight.
  await pagina.evaluate(() => new Promise((listo) => { requestAnimationFrame(() => requestAnimationFrame(listo)); }));
}

try {
  const pagina = await navegador.newPage();
  await pagina.setViewport({ width: 900, height: 760 });
  await pagina.goto(`${servidor.origen}/`);
  await esperarTexto(pagina, menu);
  await teclear(pagina, ['1', '42', '1', '$FF', '1', '-7', '2', '4'], `{42}\n${menu}`);
  await pagina.screenshot({ path: aqui('captura.png'), fullPage: true });

  const telefono = await navegador.newPage();
  await telefono.setViewport({ width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  await telefono.goto(`${servidor.origen}/`);
  await esperarTexto(telefono, menu);
  await teclear(telefono, ['1', '11', '1', '22', '1', '33', '2', '1', '44', '1'], 'Que dato? ');
  await telefono.screenshot({ path: aqui('captura-telefono.png') });

  const codigo = await navegador.newPage();
  await codigo.setViewport({ width: 1100, height: 760 });
  await codigo.goto(`${servidor.origen}/`);
  await esperarTexto(codigo, menu);
  await teclear(codigo, ['1', '42', '1', '-7'], `Dato Apilado\n${menu}`);
  await codigo.click('#codigo-del-programa summary');
  await codigo.waitForSelector('.fuente li[aria-current]');
  const apuntada = () => codigo.$eval('.fuente li[aria-current] code', (c) => c.textContent.trim());
  while (await apuntada() !== 'pila[tope] = dato;') await codigo.click('#linea-anterior');
  await codigo.evaluate(() => new Promise((listo) => { requestAnimationFrame(() => requestAnimationFrame(listo)); }));
  await codigo.screenshot({ path: aqui('captura-codigo.png') });
} finally {
  await navegador.close();
  await servidor.cerrar();
}
