// Remakes web/captura.png, the README's picture of the page: the road session (push 42,
// list, show the top, leave) typed into the page in headless Chromium.
//   cmake --workflow --preset web && node web/captura.mjs
import { fileURLToPath } from 'node:url';
import { esperarEstado, esperarTexto, lanzar, servir } from './prueba/navegador.mjs';

const aqui = (ruta) => fileURLToPath(new URL(ruta, import.meta.url));
const servidor = await servir(process.env.PILA_PAGINA || aqui('../build/web'));
const navegador = await lanzar('chromium');
try {
  const pagina = await navegador.newPage();
  await pagina.setViewport({ width: 720, height: 1000 });
  await pagina.goto(`${servidor.origen}/`);
  await esperarTexto(pagina, '------------------------\n');
  for (const linea of ['1', '42', '4', '3', '5']) {
    await pagina.keyboard.type(linea);
    await pagina.keyboard.press('Enter');
  }
  await esperarEstado(pagina);
  await pagina.screenshot({ path: aqui('captura.png'), fullPage: true });
} finally {
  await navegador.close();
  await servidor.cerrar();
}
