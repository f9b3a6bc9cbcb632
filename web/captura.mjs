// Remakes web/captura.png, the README's picture of the page: a short session typed into the
// page in headless Chromium (push 42, $FF and -7, then list the stack), the stack drawn
// beside the transcript, the program waiting for the next choice.
//   cmake --workflow --preset web && node web/captura.mjs
import { fileURLToPath } from 'node:url';
import { esperarTexto, lanzar, servir } from './prueba/navegador.mjs';

const aqui = (ruta) => fileURLToPath(new URL(ruta, import.meta.url));
const servidor = await servir(process.env.PILA_PAGINA || aqui('../build/web'));
const navegador = await lanzar('chromium');
try {
  const pagina = await navegador.newPage();
  await pagina.setViewport({ width: 900, height: 700 });
  await pagina.goto(`${servidor.origen}/`);
  await esperarTexto(pagina, '------------------------\n');
  for (const linea of ['1', '42', '1', '$FF', '1', '-7', '4']) {
    await pagina.keyboard.type(linea);
    await pagina.keyboard.press('Enter');
  }
  await esperarTexto(pagina, '{42}\nEscoja una opcion\n1:APILAR\n2:DESAPILAR\n3:MOSTRAR TOPE\n4;MOSTRAR PILA\n5:SALIR\n------------------------\n');
  await pagina.screenshot({ path: aqui('captura.png'), fullPage: true });
} finally {
  await navegador.close();
  await servidor.cerrar();
}
