// The page in WebKit, Safari's engine (and the only one on an iPhone): WebKitGTK's
// MiniBrowser, driven through WebKitWebDriver by selenium-webdriver, in a display of its own
// (xvfb-run). The road typed key by key, the picture of the stack through a session, a
// replayed address, and the page opened from disk.
//   PILA_PAGINA=build/web PILA_MINIBROWSER=.../MiniBrowser xvfb-run -a node --test ...
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { isDeepStrictEqual } from 'node:util';
import { after, before, test } from 'node:test';
import { Builder, By, Key } from 'selenium-webdriver';
import { MENU } from './transcripcion.mjs';
import { leerPila, pilaEsperada, servir } from './navegador.mjs';

const menu = MENU.replaceAll('\r\n', '\n');
const desdeElDisco = pathToFileURL(join(process.env.PILA_PAGINA, 'index.html')).href;

let servidor;
let controlador;
let navegador;

// A free port on the loopback for the driver.
function puertoLibre() {
  return new Promise((resolver, rechazar) => {
    const prueba = createServer();
    prueba.on('error', rechazar);
    prueba.listen(0, '127.0.0.1', () => {
      const { port } = prueba.address();
      prueba.close(() => resolver(port));
    });
  });
}

before(async () => {
  servidor = await servir(process.env.PILA_PAGINA);
  const puerto = await puertoLibre();
  controlador = spawn(process.env.PILA_WEBKITWEBDRIVER || 'WebKitWebDriver', [`--port=${puerto}`],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  const constructor = new Builder().usingServer(`http://127.0.0.1:${puerto}`).withCapabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: process.env.PILA_MINIBROWSER, args: ['--automation'] },
  });
  // The driver takes a moment to listen.
  for (let intento = 0; ; intento += 1) {
    try {
      navegador = await constructor.build();
      break;
    } catch (error) {
      if (intento === 50) throw error;
      await new Promise((listo) => { setTimeout(listo, 100); });
    }
  }
});
after(async () => {
  await navegador?.quit();
  controlador?.kill();
  await servidor?.cerrar();
});

const texto = () => navegador.executeScript("return document.getElementById('registro').textContent");
const estado = () => navegador.executeScript("return document.getElementById('estado').textContent");

function esperarTexto(final) {
  return navegador.wait(async () => (await texto()).endsWith(final), 10000, `the transcript to end with ${JSON.stringify(final)}`);
}

function pila() {
  return navegador.executeScript(leerPila);
}

async function abrir(direccion) {
  // A page of another address first, so that an address that differs only in its fragment
  // is loaded anew.
  await navegador.get('about:blank');
  await navegador.get(direccion);
}

async function teclear(linea) {
  await navegador.findElement(By.id('entrada')).sendKeys(linea, Key.ENTER);
}

test('the road, typed key by key, with the picture of the stack', async () => {
  await abrir(`${servidor.origen}/`);
  await esperarTexto(menu);
  await teclear('1');
  await esperarTexto('Que dato? ');
  assert.deepEqual(await pila(), pilaEsperada([]));
  await teclear('42');
  await esperarTexto(`Que dato? 42\nDato Apilado\n${menu}`);
  assert.deepEqual(await pila(), pilaEsperada([42]));
  for (const linea of ['4', '3', '5']) await teclear(linea);
  await navegador.wait(async () => (await estado()) !== '', 10000);
  assert.equal(await estado(), 'estado de salida 0');
  assert.equal(await texto(), `${menu}1\nQue dato? 42\nDato Apilado\n${menu}4\n{42}\n`
    + `${menu}3\nEl dato del tope es 42\n${menu}5\nchau\n`);
});

test('the picture through a session that fills the stack past full, in every form of number, and empties it', async () => {
  await abrir(`${servidor.origen}/`);
  await esperarTexto(menu);
  const valores = [];
  for (const [dato, valor] of [['$FF', 255], ['-0x10', -16], ['+7', 7], ['x7FFFFFFF', 2147483647],
    ['-2147483648', -2147483648], ['007', 7], ['$FFFFFFFF', -1], ['0X1f', 31], ['-$80000000', -2147483648],
    ['-0', 0], ['12', 12]]) {
    await teclear('1');
    await esperarTexto('Que dato? ');
    await teclear(dato);
    valores.push(valor);
    await esperarTexto(`Que dato? ${dato}\nDato Apilado\n${menu}`);
    assert.deepEqual(await pila(), pilaEsperada(valores), `after pushing ${dato}`);
  }
  await teclear('1');
  await esperarTexto(`1\nLa Pila esta llena\n${menu}`);
  assert.deepEqual(await pila(), pilaEsperada(valores));
  while (valores.length > 0) {
    await teclear('2');
    valores.pop();
    await navegador.wait(async () => isDeepStrictEqual(await pila(), pilaEsperada(valores)), 10000,
      `the picture of ${valores.length} values`);
  }
});

test('a replayed address, served and opened from disk', async () => {
  for (const base of [`${servidor.origen}/`, desdeElDisco]) {
    await abrir(`${base}#entrada=${encodeURIComponent('1\n-$7f\n1\n9\n4\n')}`);
    await esperarTexto(`4\n{9}\n{-127}\n${menu}`);
    assert.equal(await texto(), `${menu}1\nQue dato? -$7f\nDato Apilado\n${menu}1\nQue dato? 9\n`
      + `Dato Apilado\n${menu}4\n{9}\n{-127}\n${menu}`, base);
    assert.deepEqual(await pila(), pilaEsperada([-127, 9]), base);
    await teclear('2');
    await esperarTexto(`2\n${menu}`);
    assert.deepEqual(await pila(), pilaEsperada([-127]), base);
    await navegador.wait(async () => (await navegador.executeScript('return location.hash'))
      === `#entrada=${encodeURIComponent('1\n-$7f\n1\n9\n4\n2\n')}`, 10000, 'the typed line in the address');
  }
});
