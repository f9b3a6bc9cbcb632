// The page in WebKit, Safari's engine (and the only one on an iPhone): WebKitGTK's
// MiniBrowser, driven through WebKitWebDriver by selenium-webdriver, in a display of its own
// (xvfb-run). The road typed key by key, the picture of the stack through a session, a
// replayed address, and the page opened from disk; the steps, a link followed in the same
// tab, and a link that cannot be read.
//   PILA_PAGINA=build/web PILA_MINIBROWSER=.../MiniBrowser xvfb-run -a node --test ...
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { isDeepStrictEqual } from 'node:util';
import { after, before, test } from 'node:test';
import { Builder, By, Key } from 'selenium-webdriver';
import { enlaceDe, loQueAbre, MENU } from './transcripcion.mjs';
import {
  leerMemoria, leerPaso, leerPila, leerQr, memoriaEsperada, pilaEsperada, pixelesDelQr, servir,
} from './navegador.mjs';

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
      === enlaceDe(['1\n-$7f\n1\n9\n4\n2\n']), 10000, 'the typed line in the address');
  }
});

function paso() {
  return navegador.executeScript(leerPaso);
}

function esperarPaso(k) {
  return navegador.wait(async () => (await paso()).valor === k, 10000, `step ${k}`);
}

test('steps: the range\'s keys and the buttons, memory at each step, a line typed at an earlier one', async () => {
  // Push 5 and 6, pop, list: memory still holds the 6 above the top.
  await abrir(`${servidor.origen}/${enlaceDe(['1\n5\n1\n6\n2\n4\n'])}`);
  await esperarTexto(`4\n{5}\n${menu}`);
  assert.deepEqual(await paso(), { valor: 6, maximo: 6, palabras: 'Paso 6 de 6' });
  assert.deepEqual(await pila(), pilaEsperada([5]));
  const memoria = await navegador.executeScript(leerMemoria);
  assert.deepEqual({ tope: memoria.tope, restos: memoria.restos }, memoriaEsperada([5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0], 1));
  const rango = navegador.findElement(By.id('paso'));
  await rango.sendKeys(Key.ARROW_LEFT, Key.ARROW_LEFT);
  await esperarPaso(4);
  assert.deepEqual(await pila(), pilaEsperada([5, 6]));
  assert.equal(await texto(), `${menu}1\nQue dato? 5\nDato Apilado\n${menu}1\nQue dato? 6\nDato Apilado\n${menu}`);
  await rango.sendKeys(Key.HOME);
  await esperarPaso(0);
  assert.equal(await texto(), menu);
  await navegador.findElement(By.id('siguiente')).click();
  await navegador.findElement(By.id('siguiente')).click();
  await esperarPaso(2);
  assert.deepEqual(await pila(), pilaEsperada([5]));
  await navegador.wait(async () => (await navegador.executeScript('return location.hash'))
    === enlaceDe(['1\n5\n1\n6\n2\n4\n'], { paso: 2 }), 10000);
  assert.equal(await navegador.executeScript("return document.getElementById('que-hizo').textContent"),
    'Paso 2: apilar 5 en la casilla 0. Cantidad 0 → 1.');
  await navegador.findElement(By.id('ultimo')).click();
  await esperarPaso(6);
  await navegador.findElement(By.id('anterior')).click();
  await esperarPaso(5);
  // Typed at step 5, at the menu: the listing is gone, the 3 follows.
  await teclear('3');
  await esperarTexto(`2\n${menu}3\nEl dato del tope es 5\n${menu}`);
  assert.deepEqual(await paso(), { valor: 6, maximo: 6, palabras: 'Paso 6 de 6' });
  await navegador.wait(async () => (await navegador.executeScript('return location.hash'))
    === enlaceDe(['1\n5\n1\n6\n2\n3\n']), 10000);
  // Back: the session before the line typed, at the step it was typed at.
  await navegador.executeScript('history.back()');
  await navegador.wait(async () => (await navegador.executeScript('return location.hash'))
    === enlaceDe(['1\n5\n1\n6\n2\n4\n'], { paso: 5 }), 10000, 'Back');
  await esperarPaso(5);

  // &paso= opens at that step, in a link of either form.
  await abrir(`${servidor.origen}/${enlaceDe(['1\n5\n1\n6\n2\n4\n'], { paso: 4 })}`);
  await esperarPaso(4);
  assert.deepEqual(await pila(), pilaEsperada([5, 6]));
  await abrir(`${servidor.origen}/#entrada=${encodeURIComponent('1\n5\n1\n6\n2\n4\n')}&paso=4`);
  await esperarPaso(4);
  assert.deepEqual(await pila(), pilaEsperada([5, 6]));
});

// The line of the program's code pointed at, with its mark, and the step's line in words.
const lineaApuntada = () => navegador.executeScript(`
  const li = document.querySelector('.fuente li[aria-current]');
  return li && li.querySelector('.marca').textContent + ' ' + li.querySelector('code').textContent.trim();`);

test('the program\'s code: the lines a step ran, walked with the buttons and the keys, memory at each, a link that names a line', async () => {
  await abrir(`${servidor.origen}/${enlaceDe(['1\n', '7\n'])}`);
  await esperarTexto(`7\nDato Apilado\n${menu}`);
  await navegador.findElement(By.css('#codigo-del-programa summary')).click();
  await navegador.wait(async () => (await lineaApuntada()) === '▶ opcion = LeerEntero();', 10000, 'the last line pointed at');
  const corrieron = await navegador.executeScript(
    "return [...document.querySelectorAll('.fuente li[data-corrio] code')].map((c) => c.textContent.trim())");
  for (const una of ['++tope;', 'pila[tope] = dato;', '++cantidad;']) assert.ok(corrieron.includes(una), una);
  assert.ok(!corrieron.includes('EscribirLinea("La Pila esta llena");'));
  const caja = navegador.findElement(By.id('fuentes'));
  for (let i = 0; i < 60 && (await lineaApuntada()) !== '▶ ++tope;'; i += 1) await caja.sendKeys(Key.ARROW_LEFT);
  assert.equal(await lineaApuntada(), '▶ ++tope;');
  assert.equal((await navegador.executeScript(leerMemoria)).cuentas, 'tope = 0 (antes \u22121); cantidad = 0');
  await navegador.findElement(By.id('linea-siguiente')).click();
  assert.equal(await lineaApuntada(), '▶ pila[tope] = dato;');
  assert.deepEqual(await pila(), pilaEsperada([7]));
  assert.ok((await texto()).endsWith('Que dato? 7\n'));
  const hash = await navegador.executeScript('return location.hash');
  assert.match(hash, /&paso=2\.\d+&c=/);
  await abrir(`${servidor.origen}/${hash}`);
  await navegador.wait(async () => (await lineaApuntada()) === '▶ pila[tope] = dato;', 10000, 'opened at the line');
  assert.ok((await texto()).endsWith('Que dato? 7\n'));
});

test('a link followed in the same tab, and one that cannot be read', async () => {
  await abrir(`${servidor.origen}/#entrada=1%0A5%0A`);
  await esperarTexto(`Dato Apilado\n${menu}`);
  await navegador.executeScript('location.href = arguments[0]', `${servidor.origen}/#entrada=${encodeURIComponent('1\n8\n4\n')}`);
  await esperarTexto(`4\n{8}\n${menu}`);
  assert.deepEqual(await pila(), pilaEsperada([8]));

  await abrir(`${servidor.origen}/#entrada=1%0A5%0A%E0%A4%A`);
  await esperarTexto(menu);
  const alerta = await navegador.executeScript("const e = document.querySelector('[role=alert]'); return e.hidden ? null : e.textContent");
  assert.match(alerta ?? '', /No se pudo leer[\s\S]*%E0%A4%A[\s\S]*empezó vacía/);
  assert.equal(await texto(), menu);
  await new Promise((listo) => { setTimeout(listo, 400); });
  assert.equal(await navegador.executeScript('return location.hash'), '#entrada=1%0A5%0A%E0%A4%A');

  // A link cut short: said so, with what it still held.
  await abrir(`${servidor.origen}/${enlaceDe(['1\n5\n1\n6\n2\n4\n']).slice(0, 10)}`);
  await esperarTexto(menu);
  assert.match(await navegador.executeScript("return document.getElementById('alerta').textContent"),
    /El enlace está cortado: solo se pudieron leer sus primeras 3 líneas/);
});

// Lines given at once, as a paste gives them, then the page reloaded at once, or left and its
// address, as it stood, opened again: every line comes back.
test('no line lost: lines pasted, then a reload at once, or the page left and its address opened', async () => {
  const lineas = Array.from({ length: 20 }, (_, i) => ['1\n', `${i}\n`]).flat().slice(0, 40);
  const pegarLineas = () => navegador.executeScript(`
    const datos = new DataTransfer();
    datos.setData('text/plain', arguments[0]);
    document.getElementById('entrada').dispatchEvent(new ClipboardEvent('paste', { clipboardData: datos, bubbles: true, cancelable: true }));`,
  lineas.join(''));
  const entero = enlaceDe(lineas);
  const hash = () => navegador.executeScript('return location.hash');
  await abrir(`${servidor.origen}/`);
  await esperarTexto(menu);
  await pegarLineas();
  await navegador.navigate().refresh();
  await navegador.wait(async () => (await hash()) === entero, 10000, 'the whole session after the reload');
  await esperarPaso(lineas.length);

  await abrir(`${servidor.origen}/`);
  await esperarTexto(menu);
  await pegarLineas();
  const comoEstaba = await navegador.executeScript('return location.href');
  await abrir(comoEstaba);
  await navegador.wait(async () => (await hash()) === entero, 10000, 'the whole session, its address opened again');
  await esperarPaso(lineas.length);
});

test('"Código QR": the session\'s link, read back from its picture', async () => {
  const direccion = `${servidor.origen}/${enlaceDe(['1\n5\n3\n'], { paso: 2 })}`;
  await abrir(direccion);
  await esperarPaso(2);
  await navegador.findElement(By.id('mostrar-qr')).click();
  await navegador.wait(() => navegador.executeScript("return document.getElementById('qr').open"), 10000);
  assert.deepEqual(loQueAbre(leerQr(await navegador.executeScript(pixelesDelQr))), loQueAbre(direccion));
});
