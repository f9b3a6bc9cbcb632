// The page in real browsers, headless: Chromium at desktop size, Chromium at 360 x 640 with
// touch, Chromium without JavaScript Promise Integration, and Firefox ESR. Each session is
// typed key by key (or tapped, or pasted) and the transcript on the page compared with the
// bytes the program writes, CR LF shown as a line break, the typed lines echoed. No
// request may go to another origin, and nothing may go wrong in the page.
//   PILA_PAGINA=build/web PILA_CHROMIUM=... PILA_FIREFOX=... node --test ...
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { MENU } from './transcripcion.mjs';
import { esperarEstado, esperarTexto, lanzar, servir, textoDe } from './navegador.mjs';

const menu = MENU.replaceAll('\r\n', '\n');

const configuraciones = [
  { nombre: 'Chromium', navegador: 'chromium', ventana: { width: 1024, height: 768 } },
  { nombre: 'Chromium at phone size, with touch', navegador: 'chromium', tactil: true,
    ventana: { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 } },
  { nombre: 'Chromium without JavaScript Promise Integration', navegador: 'chromium', sinJspi: true,
    ventana: { width: 1024, height: 768 } },
  { nombre: 'Firefox ESR', navegador: 'firefox', ventana: { width: 1024, height: 768 } },
];

let servidor;
before(async () => { servidor = await servir(process.env.PILA_PAGINA); });
after(async () => { await servidor.cerrar(); });

for (const configuracion of configuraciones) {
  describe(configuracion.nombre, () => {
    let navegador;
    before(async () => { navegador = await lanzar(configuracion.navegador); });
    after(async () => { await navegador?.close(); });

    // A fresh page with the menu on it; what went wrong in it is gathered for `cerrar`.
    async function abrir() {
      const pagina = await navegador.newPage();
      const problemas = [];
      pagina.on('pageerror', (error) => problemas.push(`page error: ${error.message}`));
      pagina.on('console', (mensaje) => {
        if (mensaje.type() === 'error') problemas.push(`console: ${mensaje.text()}`);
      });
      pagina.on('request', (pedido) => {
        const url = pedido.url();
        if (!url.startsWith(`${servidor.origen}/`) && !url.startsWith('data:')) problemas.push(`request to ${url}`);
      });
      await pagina.setViewport(configuracion.ventana);
      if (configuracion.sinJspi) {
        await pagina.evaluateOnNewDocument(() => {
          delete WebAssembly.Suspending;
          delete WebAssembly.promising;
        });
      }
      await pagina.goto(`${servidor.origen}/`);
      await esperarTexto(pagina, menu);
      if (configuracion.sinJspi) {
        assert.equal(await pagina.evaluate(() => 'Suspending' in WebAssembly), false);
      }
      const cerrar = async () => {
        await pagina.close();
        assert.deepEqual(problemas, []);
      };
      return { pagina, cerrar };
    }

    async function teclear(pagina, linea) {
      await pagina.keyboard.type(linea, { delay: 5 });
      await pagina.keyboard.press('Enter');
    }

    test('the road, typed key by key: the prompt shows first, the answer on its line', async () => {
      const { pagina, cerrar } = await abrir();
      assert.equal(await pagina.evaluate(() => document.activeElement.id), 'entrada', 'focus in the input');
      assert.equal(await pagina.$eval('#entrada', (e) => e.labels.length), 1, 'the input has a label');
      assert.equal(await pagina.$eval('#registro', (e) => e.getAttribute('role')), 'log');
      await teclear(pagina, '1');
      await esperarTexto(pagina, 'Que dato? ');
      // The input stands at the cursor: on the prompt's line, right after it.
      const alLado = await pagina.evaluate(() => {
        const rango = document.createRange();
        rango.selectNodeContents(document.getElementById('registro'));
        const lineas = rango.getClientRects();
        const ultima = lineas[lineas.length - 1];
        const caja = document.getElementById('entrada').getBoundingClientRect();
        return Math.abs(caja.bottom - ultima.bottom) < ultima.height && caja.left >= ultima.right - 1;
      });
      assert.ok(alLado, 'the input is on the prompt\'s line');
      await teclear(pagina, '42');
      await esperarTexto(pagina, `Que dato? 42\nDato Apilado\n${menu}`);
      for (const linea of ['4', '3', '5']) await teclear(pagina, linea);
      assert.equal(await esperarEstado(pagina), 'estado de salida 0');
      assert.equal(await textoDe(pagina), `${menu}1\nQue dato? 42\nDato Apilado\n${menu}4\n{42}\n`
        + `${menu}3\nEl dato del tope es 42\n${menu}5\nchau\n`);
      assert.equal(await pagina.$eval('#entrada', (e) => e.hidden), true);
      await cerrar();
    });

    test('a token that is not a number: the report, and status 106', async () => {
      const { pagina, cerrar } = await abrir();
      await teclear(pagina, '3abc');
      assert.equal(await esperarEstado(pagina), 'estado de salida 106');
      assert.equal(await textoDe(pagina), `${menu}3abc\nRuntime error 106 at 00000004\n`);
      await cerrar();
    });

    test('end of input at the menu: status 0, and no "chau"', async () => {
      const { pagina, cerrar } = await abrir();
      if (configuracion.tactil) {
        await pagina.tap('#fin');
      } else {
        await pagina.keyboard.down('Control');
        await pagina.keyboard.press('d');
        await pagina.keyboard.up('Control');
      }
      assert.equal(await esperarEstado(pagina), 'estado de salida 0');
      assert.equal(await textoDe(pagina), menu);
      await cerrar();
    });

    test('four lines pasted at once are taken one after another', async () => {
      const { pagina, cerrar } = await abrir();
      await pagina.$eval('#entrada', (entrada, texto) => {
        const datos = new DataTransfer();
        datos.setData('text/plain', texto);
        // Firefox takes no clipboardData in the event's constructor: it is set on the event.
        const evento = new ClipboardEvent('paste', { bubbles: true, cancelable: true });
        Object.defineProperty(evento, 'clipboardData', { value: datos });
        entrada.dispatchEvent(evento);
      }, '1\n7\n4\n5\n');
      assert.equal(await esperarEstado(pagina), 'estado de salida 0');
      assert.equal(await textoDe(pagina), `${menu}1\nQue dato? 7\nDato Apilado\n${menu}4\n{7}\n${menu}5\nchau\n`);
      await cerrar();
    });

    test('Backspace while typing edits the line before it is sent', async () => {
      const { pagina, cerrar } = await abrir();
      await pagina.keyboard.type('13');
      await pagina.keyboard.press('Backspace');
      await pagina.keyboard.press('Enter');
      await esperarTexto(pagina, 'Que dato? ');
      await pagina.keyboard.type('49');
      await pagina.keyboard.press('Backspace');
      await teclear(pagina, '2');
      await teclear(pagina, '4');
      await esperarTexto(pagina, `4\n{42}\n${menu}`);
      await cerrar();
    });

    test('a fresh run after the end: a new menu and an empty stack', async () => {
      const { pagina, cerrar } = await abrir();
      await teclear(pagina, '1');
      await esperarTexto(pagina, 'Que dato? ');
      await teclear(pagina, '9');
      await teclear(pagina, '5');
      assert.equal(await esperarEstado(pagina), 'estado de salida 0');
      assert.equal(await pagina.evaluate(() => document.activeElement.id), 'otra', 'focus on the fresh-run control');
      if (configuracion.tactil) await pagina.tap('#otra');
      else await pagina.keyboard.press('Enter');
      await pagina.waitForFunction(() => document.getElementById('registro').textContent.startsWith('Escoja'));
      await esperarTexto(pagina, menu);
      assert.equal(await pagina.evaluate(() => document.activeElement.id), 'entrada');
      await teclear(pagina, '3');
      await esperarTexto(pagina, `${menu}3\nLa PILA esta vacia\n${menu}`);
      assert.equal(await textoDe(pagina), `${menu}3\nLa PILA esta vacia\n${menu}`);
      assert.equal(await pagina.$eval('#estado', (e) => e.textContent), '');
      await cerrar();
    });

    if (configuracion.tactil) {
      test('nothing is cut off at 360 px', async () => {
        const { pagina, cerrar } = await abrir();
        const medidas = await pagina.evaluate(() => ({
          ancho: document.documentElement.scrollWidth,
          ventana: window.innerWidth,
          partes: ['terminal', 'fin', 'entrada'].map((id) => document.getElementById(id).getBoundingClientRect().right),
        }));
        assert.ok(medidas.ancho <= medidas.ventana, `the page is ${medidas.ancho} px wide`);
        for (const derecha of medidas.partes) assert.ok(derecha <= medidas.ventana, `${derecha} px`);
        await cerrar();
      });
    }
  });
}
