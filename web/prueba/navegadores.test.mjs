// The page in real browsers, headless: Chromium at desktop size, Chromium at 360 x 640 with
// touch, Chromium without JavaScript Promise Integration, and Firefox ESR (or one of them).
// Each session is typed key by key (or tapped, or pasted, or replayed from the address) and
// the transcript on the page compared with the bytes the program writes, CR LF shown as a line break, the
// typed lines echoed; the picture of the stack is compared with the stack the program must
// hold. The page is served from a plain static server, and opened from disk as well. No
// request may go to another origin, nothing may go wrong in the page, and its
// Content-Security-Policy may refuse nothing. The tests are grouped by behaviour; each runs in
// the configurations that behaviour differs by (`en`).
//   PILA_PAGINA=build/web PILA_CHROMIUM=... PILA_FIREFOX=... [PILA_CONFIGURACION=key] node --test ...
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { FRASES } from './frases.mjs';
import { cambiadosPorCorreo, enlaceAntiguo, enlaceDe, loQueAbre, MENU } from './transcripcion.mjs';
import {
  esperarEstado, esperarTexto, lanzar, leerMemoria, leerQr, pixelesDelQr, leerPaso, memoriaEsperada, numero, pegar, pilaDe, pilaEsperada, servir,
  textoDe,
} from './navegador.mjs';

const menu = MENU.replaceAll('\r\n', '\n');
const desdeElDisco = pathToFileURL(join(process.env.PILA_PAGINA, 'index.html')).href;
const fuenteAxe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Each with its key (PILA_CONFIGURACION=key runs that one alone, as each is a test of its own
// in CTest, so that the browsers run side by side; none runs them all).
const todas = [
  { clave: 'chromium', nombre: 'Chromium', navegador: 'chromium', ventana: { width: 1024, height: 768 } },
  { clave: 'telefono', nombre: 'Chromium at phone size, with touch', navegador: 'chromium', tactil: true,
    ventana: { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 } },
  { clave: 'sin-jspi', nombre: 'Chromium without JavaScript Promise Integration', navegador: 'chromium', sinJspi: true,
    ventana: { width: 1024, height: 768 } },
  { clave: 'firefox', nombre: 'Firefox ESR', navegador: 'firefox', ventana: { width: 1024, height: 768 } },
];
const elegida = process.env.PILA_CONFIGURACION;
const configuraciones = elegida ? todas.filter(({ clave }) => clave === elegida) : todas;
if (configuraciones.length === 0) {
  throw new Error(`PILA_CONFIGURACION=${elegida}: no such configuration (${todas.map(({ clave }) => clave).join(', ')})`);
}

// A session that fills the stack with numbers in every form, overflows it, and empties it:
// each line typed, and the stack (bottom first) the program must hold once it waits again.
const llenarYVaciar = [];
{
  const valores = [];
  for (const [dato, valor] of [['1', 1], ['$FF', 255], ['-0x10', -16], ['+7', 7], ['x7FFFFFFF', 2147483647],
    ['-2147483648', -2147483648], ['007', 7], ['$FFFFFFFF', -1], ['0X1f', 31], ['-$80000000', -2147483648],
    ['-0', 0]]) {
    llenarYVaciar.push(['1', [...valores]]);
    valores.push(valor);
    llenarYVaciar.push([dato, [...valores]]);
  }
  // Full: no prompt, and the next line is read as a choice of the menu.
  llenarYVaciar.push(['1', [...valores]], ['99', [...valores]]);
  while (valores.length > 0) {
    valores.pop();
    llenarYVaciar.push(['2', [...valores]]);
  }
  llenarYVaciar.push(['2', []]);
}

// A lesson: the stack filled with numbers in several forms, listed, overflowed, listed, emptied
// down to one value and listed, then emptied past empty. Each line, with the stack (bottom
// first) and the memory (slot 0 first) the program must hold once it waits again.
const leccion = [];
{
  const valores = [];
  const memoria = new Array(11).fill(0);
  const anotar = (linea) => leccion.push({ linea, valores: [...valores], memoria: [...memoria] });
  for (const [dato, valor] of [['7', 7], ['$FF', 255], ['-3', -3], ['x10', 16], ['+0', 0], ['-0x2', -2],
    ['2147483647', 2147483647], ['9', 9], ['-2147483648', -2147483648], ['0X1f', 31], ['12', 12]]) {
    anotar('1');
    valores.push(valor);
    memoria[valores.length - 1] = valor;
    anotar(dato);
    if (valores.length === 3) anotar('4');
  }
  anotar('1');
  anotar('4');
  while (valores.length > 1) {
    valores.pop();
    anotar('2');
  }
  anotar('4');
  valores.pop();
  anotar('2');
  anotar('2');
}
const lineasDeLaLeccion = leccion.map(({ linea }) => `${linea}\n`);
// The stack and memory at step k: after k lines.
// A line's text as the page quotes it in a sentence: isolated from the sentence's direction.
const citado = (texto) => `«\u2068${texto}\u2069»`;
const enElPaso = (k) => (k === 0 ? { valores: [], memoria: new Array(11).fill(0) } : leccion[k - 1]);
// What step k of the lesson did, in the page's words, and the slot it wrote or took off.
function fraseEsperada(k) {
  if (k === 0) return { frase: 'Paso 0: el programa escribe su menú y espera una opción.', cambiadas: [] };
  const { linea, valores, memoria } = leccion[k - 1];
  const a = enElPaso(k - 1).valores.length;
  const b = valores.length;
  const n = numero;
  if (b > a) {
    const escrito = linea === String(valores[b - 1]) ? '' : ` (escrito ${citado(linea)}${/[$xX]/.test(linea) ? ' en base 16' : ''})`;
    return { frase: `Paso ${k}: apilar ${n(valores[b - 1])}${escrito} en la casilla ${b - 1}. Cantidad ${a} → ${b}.`, cambiadas: [b - 1] };
  }
  if (b < a) {
    return { frase: `Paso ${k}: desapilar. Tope ${n(a - 1)} → ${n(b - 1)}; el ${n(memoria[a - 1])} queda en la casilla ${a - 1}, fuera de la pila.`,
      cambiadas: [a - 1] };
  }
  const igual = (frase) => ({ frase: `Paso ${k}: ${frase}`, cambiadas: [] });
  if (linea === '1') return igual(a === 11 ? 'la pila está llena: nada cambia.' : 'el programa pide el número que se apila.');
  if (linea === '2') return igual('la pila está vacía: nada cambia.');
  assert.equal(linea, '4');
  return igual(`la pila listada, del tope al fondo: ${b === 1 ? 'un número' : `${b} números`}; nada cambia.`);
}

let servidor;
before(async () => { servidor = await servir(process.env.PILA_PAGINA); });
after(async () => { await servidor.cerrar(); });

// Each configuration's browser, launched for its first test and closed after the last.
const lanzados = new Map();
after(async () => {
  for (const lanzado of lanzados.values()) await lanzado.then((navegador) => navegador.close(), () => {});
});

// What a test is given for its configuration: the configuration, its browser, and the helpers
// that depend on them.
async function herramientas(configuracion) {
  if (!lanzados.has(configuracion.clave)) lanzados.set(configuracion.clave, lanzar(configuracion.navegador));
  const navegador = await lanzados.get(configuracion.clave);

  // A fresh page with the menu on it (unless told not to wait for it); what went wrong in
  // it is gathered for `cerrar`.
  async function abrir({ direccion = `${servidor.origen}/`, antes, menuEntero = true, ventana = configuracion.ventana } = {}) {
    const pagina = await navegador.newPage();
    const problemas = [];
    const propio = direccion.startsWith('file:') ? direccion.split('#')[0] : `${servidor.origen}/`;
    pagina.on('pageerror', (error) => problemas.push(`page error: ${error.message}`));
    pagina.on('console', (mensaje) => {
      if (mensaje.type() === 'error' || mensaje.type() === 'warn') problemas.push(`console: ${mensaje.text()}`);
    });
    pagina.on('request', (pedido) => {
      const url = pedido.url();
      if (!url.startsWith(propio) && !url.startsWith('data:')) problemas.push(`request to ${url}`);
    });
    await pagina.setViewport(ventana);
    await pagina.evaluateOnNewDocument(() => {
      window.violaciones = [];
      document.addEventListener('securitypolicyviolation', (evento) => {
        window.violaciones.push(`${evento.violatedDirective} ${evento.blockedURI}`);
      });
    });
    if (configuracion.sinJspi) {
      await pagina.evaluateOnNewDocument(() => {
        delete WebAssembly.Suspending;
        delete WebAssembly.promising;
      });
    }
    if (antes) await pagina.evaluateOnNewDocument(antes);
    await pagina.goto(direccion);
    if (menuEntero) await esperarTexto(pagina, menu);
    if (configuracion.sinJspi) {
      assert.equal(await pagina.evaluate(() => 'Suspending' in WebAssembly), false);
    }
    const cerrar = async () => {
      problemas.push(...(await pagina.evaluate(() => window.violaciones)).map((v) => `refused by the policy: ${v}`));
      await pagina.close();
      assert.deepEqual(problemas, []);
    };
    return { pagina, cerrar };
  }

  // Sends the typed line with the button, as a finger or a mouse does.
  async function pulsarEnviar(pagina, linea) {
    await pagina.keyboard.type(linea);
    if (configuracion.tactil) await pagina.tap('#enviar');
    else await pagina.click('#enviar');
  }

  // A session to print: 42 and -7 pushed, one popped, and a transcript longer than a page.
  async function abrirParaImprimir() {
    const abierta = await abrir({ direccion: `${servidor.origen}/#entrada=1%0A42%0A1%0A-7%0A2%0A` });
    await esperarTexto(abierta.pagina, `2\n${menu}`);
    await pegar(abierta.pagina, '4\n'.repeat(40));
    await abierta.pagina.waitForFunction(() => document.getElementById('registro').textContent.split('\n').length > 320);
    await esperarEspera(abierta.pagina);
    return abierta;
  }

  // Taps or clicks a button; one the picture held at the top of a phone covers is scrolled
  // to first, as a finger would.
  async function pulsar(pagina, selector) {
    if (configuracion.tactil) {
      await pagina.$eval(selector, (boton) => {
        const caja = boton.getBoundingClientRect();
        if (!boton.contains(document.elementFromPoint((caja.left + caja.right) / 2, (caja.top + caja.bottom) / 2))) {
          boton.scrollIntoView({ block: 'center' });
        }
      });
      await pagina.tap(selector);
    } else {
      await pagina.click(selector);
    }
  }
  return { configuracion, navegador, abrir, pulsarEnviar, abrirParaImprimir, pulsar };
}

// A behaviour's test, once for each configuration named that this run has (PILA_CONFIGURACION
// names one): given its tools, and node:test's context.
function en(claves, nombre, cuerpo) {
  for (const configuracion of configuraciones.filter(({ clave }) => claves.includes(clave))) {
    test(`${nombre} [${configuracion.clave}]`, async (t) => cuerpo(await herramientas(configuracion), t));
  }
}

async function teclear(pagina, linea) {
  await pagina.keyboard.type(linea, { delay: 5 });
  await pagina.keyboard.press('Enter');
}

// Waits for the step shown to be k.
function esperarPaso(pagina, k) {
  return pagina.waitForFunction((paso) => document.getElementById('paso').value === String(paso)
    && document.getElementById('en-palabras').textContent.startsWith(`Paso ${paso} de`), { timeout: 10000 }, k);
}

// What a step shows: the transcript, the picture, memory beside it, the range and the controls.
function vista(pagina) {
  return pagina.evaluate(() => ({
    texto: document.getElementById('registro').textContent,
    entrada: !document.getElementById('entrada').hidden,
    estado: document.getElementById('estado').textContent,
    frase: document.getElementById('que-hizo').textContent,
    anuncio: document.getElementById('anuncio').textContent.replace(/\u00a0$/, ''),
  })).then(async (v) => ({ ...v, pila: await pilaDe(pagina), memoria: await pagina.evaluate(leerMemoria),
    paso: await pagina.evaluate(leerPaso) }));
}

// Waits for the program to wait again: at the menu or at the prompt.
function esperarEspera(pagina) {
  return pagina.waitForFunction(() => {
    const texto = document.getElementById('registro').textContent;
    return texto.endsWith('------------------------\n') || texto.endsWith('Que dato? ');
  }, { timeout: 10000 });
}

async function revisarAccesibilidad(pagina, cuando) {
  await pagina.evaluate(fuenteAxe);
  const fallas = await pagina.evaluate(async () => {
    const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
    return violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  assert.deepEqual(fallas, [], `axe-core ${cuando}`);
}

// Two frames of the page's: what it scrolls into view at the next one is done.
const dosCuadros = (pagina) => pagina.evaluate(() => new Promise((listo) => {
  requestAnimationFrame(() => { requestAnimationFrame(listo); });
}));

// What must be seen, in the page: each selector's element within the window with nothing
// over it (the point tested: near its top left corner, and its middle).
function aLaVista(selectores) {
  return selectores.flatMap((selector) => {
    const elemento = document.querySelector(selector);
    const caja = elemento.getBoundingClientRect();
    // (A part of a pixel over the edge, as scrolling into view leaves it, is in view.)
    const fuera = caja.top < -0.5 || caja.bottom > innerHeight + 0.5 || caja.left < -0.5 || caja.right > innerWidth + 0.5;
    const tapado = [[caja.left + 3, caja.top + 3], [(caja.left + caja.right) / 2, (caja.top + caja.bottom) / 2]]
      .some(([x, y]) => !elemento.contains(document.elementFromPoint(x, y)));
    return fuera || tapado ? [`${selector} ${fuera ? 'out of' : 'covered in'} the window: ${caja.top}–${caja.bottom} of ${innerHeight}`] : [];
  });
}

describe('a session typed, tapped or pasted, and its end', () => {
  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'the road, typed key by key: the prompt shows first, the answer on its line', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir();
    assert.equal(await pagina.evaluate(() => document.activeElement.id), 'entrada', 'focus in the input');
    assert.equal(await pagina.$eval('#entrada', (e) => e.labels.length), 1, 'the input has a label');
    // The transcript is no live region (a step back would read it out again): #anuncio is.
    assert.deepEqual(await pagina.$$eval('[aria-live], [role="log"]', (l) => l.map((e) => e.id)), ['anuncio']);
    // The transcript is dark in either scheme, its scroll bar too (Firefox drew a white one).
    assert.equal(await pagina.$eval('#terminal', (e) => getComputedStyle(e).colorScheme), 'dark');
    const instruccion = () => pagina.$eval('#entrada', (e) => e.labels[0].textContent);
    assert.match(await instruccion(), /opción del menú/);
    assert.equal(await pagina.$eval('#final', (e) => e.getBoundingClientRect().height + parseFloat(getComputedStyle(e).marginTop)), 0,
      'no room for an empty status');
    await teclear(pagina, '1');
    await esperarTexto(pagina, 'Que dato? ');
    await pagina.waitForFunction(() => /que se apila/.test(document.getElementById('entrada').labels[0].textContent));
    // The input stands at the cursor: on the prompt's line, right after it.
    const alLado = await pagina.evaluate(() => {
      const rango = document.createRange();
      rango.selectNodeContents(document.getElementById('linea'));
      const lineas = rango.getClientRects();
      const ultima = lineas[lineas.length - 1];
      const caja = document.getElementById('entrada').getBoundingClientRect();
      return Math.abs(caja.bottom - ultima.bottom) < ultima.height && caja.left >= ultima.right - 1;
    });
    assert.ok(alLado, 'the input is on the prompt\'s line');
    await teclear(pagina, '42');
    await esperarTexto(pagina, `Que dato? 42\nDato Apilado\n${menu}`);
    assert.match(await instruccion(), /opción del menú/);
    for (const linea of ['4', '3', '5']) await teclear(pagina, linea);
    assert.equal(await esperarEstado(pagina), 'estado de salida 0');
    assert.ok(await pagina.$eval('#final', (e) => e.getBoundingClientRect().height) > 0);
    assert.equal(await textoDe(pagina), `${menu}1\nQue dato? 42\nDato Apilado\n${menu}4\n{42}\n`
      + `${menu}3\nEl dato del tope es 42\n${menu}5\nchau\n`);
    assert.equal(await pagina.$eval('#significado', (e) => e.textContent), 'La ejecución terminó.');
    assert.deepEqual(await pilaDe(pagina), pilaEsperada([42]), 'the picture once the program has ended');
    assert.equal(await pagina.$eval('#entrada', (e) => e.hidden), true);
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'the picture follows the program\'s stack as it fills, overflows and empties; "Enviar" sends', async ({ abrir, pulsarEnviar }) => {
    const { pagina, cerrar } = await abrir();
    assert.deepEqual(await pilaDe(pagina), pilaEsperada([]));
    for (const [i, [linea, valores]] of llenarYVaciar.entries()) {
      if (i % 2 === 0) await teclear(pagina, linea);
      else await pulsarEnviar(pagina, linea);
      await esperarEspera(pagina);
      assert.deepEqual(await pilaDe(pagina), pilaEsperada(valores), `after line ${i + 1}, ${linea}`);
    }
    const texto = await textoDe(pagina);
    assert.ok(texto.includes(`${menu}1\nLa Pila esta llena\n${menu}99\n${menu}2\n`), 'full, then 99 at the menu');
    assert.ok(texto.endsWith(`${menu}2\nLa PILA esta vacia\n${menu}`));
    assert.equal(await pagina.evaluate(() => document.activeElement.id), 'entrada', 'focus stays in the input');
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'a token that is not a number: the report, status 106, and what it means', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir();
    await teclear(pagina, '3abc');
    assert.equal(await esperarEstado(pagina), 'estado de salida 106');
    assert.equal(await textoDe(pagina), `${menu}3abc\nRuntime error 106 at 00000004\n`);
    assert.equal(await pagina.$eval('#significado', (e) => e.textContent), 'Lo escrito no es un número.');
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'end of input at the menu: status 0, and no "chau"', async ({ abrir, configuracion }) => {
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

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'four lines pasted at once are taken one after another', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir();
    await pegar(pagina, '1\n7\n4\n5\n');
    assert.equal(await esperarEstado(pagina), 'estado de salida 0');
    assert.equal(await textoDe(pagina), `${menu}1\nQue dato? 7\nDato Apilado\n${menu}4\n{7}\n${menu}5\nchau\n`);
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'Backspace while typing edits the line before it is sent', async ({ abrir }) => {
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

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'after the end no key starts a new session; "Ejecutar de nuevo" does, and Back brings the last one back', async ({ abrir, pulsar }) => {
    const { pagina, cerrar } = await abrir();
    await teclear(pagina, '1');
    await esperarTexto(pagina, 'Que dato? ');
    await teclear(pagina, '9');
    await teclear(pagina, '5');
    assert.equal(await esperarEstado(pagina), 'estado de salida 0');
    const terminada = enlaceDe(['1\n', '9\n', '5\n']);
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, terminada);
    const alTerminar = await textoDe(pagina);
    assert.notEqual(await pagina.evaluate(() => document.activeElement.id), 'otra', 'not on the fresh-run control');
    // Keys typed on: nothing starts by itself.
    for (const tecla of ['Enter', ' ', '5', 'Enter']) await pagina.keyboard.press(tecla);
    await new Promise((listo) => { setTimeout(listo, 400); });
    assert.equal(await textoDe(pagina), alTerminar);
    assert.equal(await pagina.evaluate(() => location.hash), terminada);
    await pulsar(pagina, '#otra');
    await esperarTexto(pagina, menu);
    await pagina.waitForFunction(() => location.hash === '');
    assert.deepEqual(await pilaDe(pagina), pilaEsperada([]));
    assert.equal(await pagina.evaluate(() => document.activeElement.id), 'entrada');
    // A line after a pause: a change of its own.
    await new Promise((listo) => { setTimeout(listo, 1100); });
    await teclear(pagina, '3');
    await esperarTexto(pagina, `${menu}3\nLa PILA esta vacia\n${menu}`);
    assert.equal(await textoDe(pagina), `${menu}3\nLa PILA esta vacia\n${menu}`);
    assert.equal(await pagina.$eval('#estado', (e) => e.textContent), '');
    // Back: the fresh run; and again, the session that ended, as it was.
    await pagina.evaluate(() => { history.back(); });
    await pagina.waitForFunction(() => location.hash === '');
    await esperarTexto(pagina, menu);
    assert.equal(await textoDe(pagina), menu);
    await pagina.evaluate(() => { history.back(); });
    await esperarTexto(pagina, 'chau\n');
    assert.equal(await textoDe(pagina), alTerminar);
    assert.equal(await pagina.$eval('#estado', (e) => e.textContent), 'estado de salida 0');
    assert.equal(await pagina.evaluate(() => location.hash), terminada);
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'lines given after the program ended are no steps: they are said not read, and stay in the address', async ({ abrir, pulsar }) => {
    for (const { lineas, pasos, sinLeer } of [
      { lineas: ['1\n', '7\n', '5\n', '1\n', '8\n', '3\n'], pasos: 3, sinLeer: `3 líneas dadas después del final no se leyeron: ${citado('1')}, ${citado('8')}, ${citado('3')}.` },
      // The byte 0x1A ends the input within its line: what follows is not read either.
      { lineas: ['4\x1a2\n', '3\n'], pasos: 1, sinLeer: `Una línea dada después del final no se leyó: ${citado('3')}.` },
    ]) {
      const direccion = enlaceDe(lineas);
      const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${direccion}`, menuEntero: false });
      assert.equal(await esperarEstado(pagina), 'estado de salida 0');
      await esperarPaso(pagina, pasos);
      assert.equal(await pagina.$eval('#en-palabras', (e) => e.textContent), `Paso ${pasos} de ${pasos}`);
      assert.equal(await pagina.$eval('#paso', (e) => e.max), String(pasos));
      assert.equal(await pagina.$eval('#siguiente', (e) => e.getAttribute('aria-disabled')), 'true');
      assert.equal(await pagina.$eval('#no-leidas', (e) => (e.hidden ? '' : e.textContent)), `${sinLeer} Siguen en el enlace.`);
      // A step back and forth: the last is still the one the program ended at.
      await pulsar(pagina, '#anterior');
      await esperarPaso(pagina, pasos - 1);
      await pulsar(pagina, '#ultimo');
      await esperarPaso(pagina, pasos);
      await pagina.waitForFunction((esperada) => location.hash === esperada, {}, direccion);
      await cerrar();
    }
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'a last piece with no line end stays in the input and in the address', async ({ abrir, pulsar }) => {
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/#entrada=1%0A-4`, menuEntero: false });
    await esperarTexto(pagina, 'Que dato? ');
    assert.equal(await pagina.$eval('#entrada', (e) => e.value), '-4');
    await new Promise((listo) => { setTimeout(listo, 400); });
    assert.equal(await pagina.evaluate(() => location.hash), '#entrada=1%0A-4');
    // Written again as the steps move, it keeps the piece.
    await pulsar(pagina, '#anterior');
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe(['1\n', '-4'], { paso: 0 }));
    await pulsar(pagina, '#ultimo');
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe(['1\n', '-4']));
    await pagina.focus('#entrada');
    await pagina.keyboard.press('Enter');
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe(['1\n', '-4\n']));
    assert.deepEqual(await pilaDe(pagina), pilaEsperada([-4]));
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'keys typed before the program starts are kept', async ({ abrir }) => {
    // The program's module takes a while to compile, as on a slow phone.
    const { pagina, cerrar } = await abrir({
      menuEntero: false,
      antes: () => {
        // Where the keys go from the moment the page's code has run, before any frame.
        document.addEventListener('DOMContentLoaded', () => { window.enfocadoAlEmpezar = document.activeElement?.id; });
        const compilar = WebAssembly.compile;
        // Compiled once the test lets it, however slowly the keys were typed (and not on the
        // page's thread, as a browser may refuse).
        const soltado = new Promise((listo) => { window.soltarElModulo = listo; });
        WebAssembly.compile = (bytes) => soltado.then(() => compilar.call(WebAssembly, bytes));
        WebAssembly.Module = new Proxy(WebAssembly.Module, { construct() { throw new RangeError('not on this thread'); } });
      },
    });
    assert.equal(await pagina.evaluate(() => window.enfocadoAlEmpezar), 'entrada', 'the input has the focus at once');
    // The menu the page came with is there already.
    assert.equal(await textoDe(pagina), menu, 'typed before the program started');
    await teclear(pagina, '1');
    await teclear(pagina, '42');
    await pagina.keyboard.type('4');
    assert.equal(await textoDe(pagina), menu, 'still typed before the program started');
    await pagina.evaluate(() => { window.soltarElModulo(); });
    await esperarTexto(pagina, `${menu}1\nQue dato? 42\nDato Apilado\n${menu}`);
    assert.equal(await pagina.$eval('#entrada', (e) => e.value), '4');
    await cerrar();
  });

  // (A page in a tab behind another has no frames in Chromium: its code waits there.)
  en(['chromium', 'telefono', 'sin-jspi'], 'lines typed before the page\'s code runs, after its first frame, are kept for the program', async ({ configuracion, navegador }) => {
    const delante = await navegador.newPage();
    const pagina = await navegador.newPage();
    await pagina.setViewport(configuracion.ventana);
    await delante.bringToFront();
    await pagina.goto(`${servidor.origen}/`);
    await pagina.keyboard.type('1');
    await pagina.keyboard.press('Enter');
    await pagina.keyboard.type('4');
    assert.equal(await textoDe(pagina), menu, 'the menu the page came with');
    assert.equal(await pagina.evaluate(() => performance.getEntriesByName('pila-lista').length), 0, 'no program yet');
    await pagina.bringToFront();
    await esperarTexto(pagina, `${menu}1\nQue dato? `);
    assert.equal(await pagina.$eval('#entrada', (e) => e.value), '4', 'what was being typed stays in the input');
    await pagina.keyboard.type('2');
    await pagina.keyboard.press('Enter');
    await esperarTexto(pagina, `Que dato? 42\nDato Apilado\n${menu}`);
    assert.deepEqual(await pilaDe(pagina), pilaEsperada([42]));
    await pagina.close();
    await delante.close();
  });
});

describe('the steps', () => {
  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'steps: back and forth through a lesson, with the transcript and memory as they were at each', async ({ abrir, pulsar }) => {
    const n = leccion.length;
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion)}`, menuEntero: false });
    await esperarTexto(pagina, `2\nLa PILA esta vacia\n${menu}`);
    assert.deepEqual(await pagina.evaluate(leerPaso), { valor: n, maximo: n, palabras: `Paso ${n} de ${n}` });
    // Back one step at a time with the range's own key, from the last to the first.
    await pagina.focus('#paso');
    let despues = await vista(pagina);
    for (let k = n - 1; k >= 0; k -= 1) {
      await pagina.keyboard.press('ArrowLeft');
      await esperarPaso(pagina, k);
      const ahora = await vista(pagina);
      const { valores, memoria } = enElPaso(k);
      const donde = `at step ${k}, after ${k > 0 ? leccion[k - 1].linea : 'nothing'}`;
      assert.deepEqual(ahora.pila, pilaEsperada(valores), donde);
      assert.deepEqual({ tope: ahora.memoria.tope, restos: ahora.memoria.restos }, memoriaEsperada(memoria, valores.length), donde);
      // Marked: the slot the line wrote or took off the stack (by the top's move, so that a
      // 0 pushed onto fresh memory, or a pop, is marked too); and what the step did, said
      // beside the picture and announced.
      const { frase, cambiadas } = fraseEsperada(k);
      assert.deepEqual(ahora.memoria.cambiadas, cambiadas, donde);
      assert.equal(ahora.frase, frase, donde);
      assert.equal(ahora.anuncio, frase, donde);
      assert.equal(ahora.paso.maximo, n);
      assert.ok(despues.texto.startsWith(ahora.texto) && despues.texto.length > ahora.texto.length, `${donde}: the transcript then`);
      assert.ok(ahora.texto.endsWith(menu) || ahora.texto.endsWith('Que dato? '), `${donde}: the program waits`);
      assert.ok(ahora.entrada, `${donde}: the input`);
      assert.equal(ahora.estado, '', donde);
      // Right after a listing, the picture holds what the program listed.
      if (k > 0 && leccion[k - 1].linea === '4') {
        const listado = ahora.texto.slice(ahora.texto.lastIndexOf(`${menu}4\n`)).match(/^\{-?\d+\}$/gm).map((l) => numero(l.slice(1, -1)));
        assert.deepEqual(ahora.pila.casillas.filter((c) => c !== 'LI:').map((c) => c.slice(3)), listado, donde);
      }
      despues = ahora;
    }
    assert.equal(despues.texto, menu, 'step 0 is the first menu');
    assert.equal((await pagina.evaluate(leerMemoria)).cuentas, 'tope = \u22121; cantidad = 0', 'the minus sign in the picture too');
    // A pop: the top's move is written beside the picture.
    await pagina.keyboard.press('End');
    await esperarPaso(pagina, n);
    await pulsar(pagina, '#primero');
    await esperarPaso(pagina, 0);
    for (let i = 0; i < 26; i += 1) await pulsar(pagina, '#siguiente');
    await esperarPaso(pagina, 26);
    assert.equal(leccion[25].linea, '2');
    assert.equal((await pagina.evaluate(leerMemoria)).cuentas, 'tope = 9 (antes 10); cantidad = 10 (antes 11)');
    await pulsar(pagina, '#anterior');
    await esperarPaso(pagina, 25);
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe(lineasDeLaLeccion, { paso: 25 }));
    await pulsar(pagina, '#ultimo');
    await esperarPaso(pagina, n);
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe(lineasDeLaLeccion));
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], '&paso= opens at that step, as a replay of its lines shows it; a line typed there drops the later ones', async ({ abrir, pulsar }) => {
    const n = leccion.length;
    for (const k of [0, 5, 21, n - 1, n + 7]) {
      const paso = Math.min(k, n);
      const { pagina, cerrar } = await abrir({
        direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion, { paso: k })}`, menuEntero: false });
      await esperarPaso(pagina, paso);
      const enElEnlace = await vista(pagina);
      const replay = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion.slice(0, paso))}`, menuEntero: false });
      await esperarPaso(replay.pagina, paso);
      await esperarEspera(replay.pagina);
      const repetida = await vista(replay.pagina);
      assert.deepEqual({ ...enElEnlace, paso: null }, { ...repetida, paso: null }, `step ${k}`);
      assert.deepEqual(enElEnlace.paso, { valor: paso, maximo: n, palabras: `Paso ${paso} de ${n}` });
      await replay.cerrar();
      // The address keeps the step shown.
      await new Promise((listo) => { setTimeout(listo, 400); });
      const enlace = await pagina.evaluate(() => location.hash);
      assert.equal(enlace, enlaceDe(lineasDeLaLeccion, { paso: paso === n ? null : paso }));
      // The keys go to the steps: Enter rewrites nothing.
      assert.equal(await pagina.evaluate(() => document.activeElement.id), 'paso', `the focus at step ${k}`);
      await pagina.keyboard.press('Enter');
      await new Promise((listo) => { setTimeout(listo, 400); });
      assert.equal(await pagina.evaluate(() => location.hash), enlace, 'Enter on the steps');
      // A step beyond the session's is said so.
      assert.equal(await pagina.$eval('[role="alert"]', (e) => (e.hidden ? '' : e.textContent)),
        k > n ? `El enlace pide el paso ${citado(k)}, que no es un paso de esta sesión (de 0 a ${n}): se muestra el último.` : '');
      if (k === 21) {
        // At a menu: what is typed follows the lines kept, and the later ones are gone.
        assert.ok(enElEnlace.texto.endsWith(menu));
        // (Scrolled to first, as a visitor does, out from under the picture held at the top
        // of a phone's screen.)
        await pagina.$eval('#entrada', (e) => { e.scrollIntoView({ block: 'nearest' }); });
        await pulsar(pagina, '#entrada');
        await teclear(pagina, '3');
        await esperarTexto(pagina, `${menu}3\nEl dato del tope es 31\n${menu}`);
        assert.equal(await textoDe(pagina), `${enElEnlace.texto}3\nEl dato del tope es 31\n${menu}`);
        assert.deepEqual(await pagina.evaluate(leerPaso), { valor: 22, maximo: 22, palabras: 'Paso 22 de 22' });
        await pagina.waitForFunction((esperado) => location.hash === esperado, {},
          enlaceDe([...lineasDeLaLeccion.slice(0, 21), '3\n']));
      }
      await cerrar();
    }
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'the way back from a typo (status 106) and from "Fin de la entrada"', async ({ abrir, pulsar }) => {
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/#entrada=1%0A5%0A3abc%0A`, menuEntero: false });
    assert.equal(await esperarEstado(pagina), 'estado de salida 106');
    assert.deepEqual(await pagina.evaluate(leerPaso), { valor: 3, maximo: 3, palabras: 'Paso 3 de 3' });
    await pulsar(pagina, '#anterior');
    await esperarPaso(pagina, 2);
    assert.equal(await pagina.$eval('#estado', (e) => e.textContent), '');
    assert.equal(await pagina.$eval('#entrada', (e) => e.hidden), false);
    assert.equal(await textoDe(pagina), `${menu}1\nQue dato? 5\nDato Apilado\n${menu}`);
    await pagina.focus('#entrada');
    await teclear(pagina, '4');
    await esperarTexto(pagina, `${menu}4\n{5}\n${menu}`);
    assert.deepEqual(await pagina.evaluate(leerPaso), { valor: 3, maximo: 3, palabras: 'Paso 3 de 3' });
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe(['1\n', '5\n', '4\n']));
    await pulsar(pagina, '#fin');
    assert.equal(await esperarEstado(pagina), 'estado de salida 0');
    assert.deepEqual(await pagina.evaluate(leerPaso), { valor: 4, maximo: 4, palabras: 'Paso 4 de 4' });
    // The end of input is kept in the address: opened again, the program ends as it did.
    const cerrada = enlaceDe(['1\n', '5\n', '4\n'], { fin: true });
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, cerrada);
    const otraVez = await abrir({ direccion: `${servidor.origen}/${cerrada}`, menuEntero: false });
    assert.equal(await esperarEstado(otraVez.pagina), 'estado de salida 0');
    assert.equal(await textoDe(otraVez.pagina), await textoDe(pagina));
    assert.deepEqual(await otraVez.pagina.evaluate(leerPaso), { valor: 4, maximo: 4, palabras: 'Paso 4 de 4' });
    assert.equal(await otraVez.pagina.$eval('#que-hizo', (e) => e.textContent),
      'Paso 4: fin de la entrada; el programa terminó con estado 0.');
    await otraVez.cerrar();
    await pulsar(pagina, '#anterior');
    await esperarPaso(pagina, 3);
    await pagina.focus('#entrada');
    await teclear(pagina, '3');
    await esperarTexto(pagina, `${menu}4\n{5}\n${menu}3\nEl dato del tope es 5\n${menu}`);
    assert.equal(await pagina.$eval('#estado', (e) => e.textContent), '');
    assert.equal(await pagina.$eval('#fin', (e) => e.disabled), false);
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe(['1\n', '5\n', '4\n', '3\n']));
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'each step says what its line did: a blank line, a choice not on the menu, an empty listing, a number in another base or beyond 32 bits, the 0 of the end of input', async ({ abrir }) => {
    for (const { lineas, paso, fin = false, frase } of FRASES) {
      const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineas, { paso, fin })}`, menuEntero: false });
      await esperarPaso(pagina, paso);
      assert.equal(await pagina.$eval('#que-hizo', (e) => e.textContent), frase, JSON.stringify(lineas));
      await cerrar();
    }
  });

  en(['chromium', 'telefono', 'firefox'], '"Reproducir" steps through the lesson at the pace chosen, says "Pausa" while it plays, and stops at the last step, at a key or at a click', async ({ abrir, pulsar }) => {
    const n = lineasDeLaLeccion.length;
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion)}`, menuEntero: false });
    await esperarPaso(pagina, n);
    const boton = () => pagina.$eval('#reproducir', (e) => ({ texto: e.textContent, grueso: getComputedStyle(e).fontWeight }));
    const quieto = await boton();
    assert.equal(quieto.texto, 'Reproducir');
    await pagina.select('#velocidad', '400');
    // From the last step, it starts over from the first; at this pace, the steps it
    // passes are not announced.
    const anuncioAntes = await pagina.$eval('#anuncio', (e) => e.textContent);
    await pulsar(pagina, '#reproducir');
    const tocando = await boton();
    assert.equal(tocando.texto, 'Pausa');
    assert.notEqual(tocando.grueso, quieto.grueso, 'drawn otherwise while it plays');
    await pagina.waitForFunction(() => Number(document.getElementById('paso').value) >= 2 && Number(document.getElementById('paso').value) < 10);
    assert.equal(await pagina.$eval('#anuncio', (e) => e.textContent), anuncioAntes);
    await pagina.keyboard.press('Shift');
    const parado = Number(await pagina.$eval('#paso', (e) => e.value));
    await new Promise((listo) => { setTimeout(listo, 1000); });
    assert.equal(Number(await pagina.$eval('#paso', (e) => e.value)), parado, 'a key stops it');
    assert.equal((await boton()).texto, 'Reproducir');
    assert.equal(await pagina.$eval('#anuncio', (e) => e.textContent.trim()),
      `Reproducción detenida. ${await pagina.$eval('#que-hizo', (e) => e.textContent)}`, 'where it stopped is announced');
    // On from there; the pace changed as it plays (a click on its label, a key on it)
    // does not stop it; a click elsewhere does.
    await pulsar(pagina, '#reproducir');
    await pagina.waitForFunction((desde) => Number(document.getElementById('paso').value) > desde, {}, parado);
    await pulsar(pagina, 'label[for="velocidad"]');
    await pagina.$eval('#velocidad', (e) => { e.value = '2000'; e.dispatchEvent(new Event('change', { bubbles: true })); });
    await pagina.keyboard.press('ArrowDown');
    assert.equal((await boton()).texto, 'Pausa', 'changing the pace does not stop it');
    const conOtroPaso = Number(await pagina.$eval('#paso', (e) => e.value));
    await pagina.waitForFunction((desde) => Number(document.getElementById('paso').value) > desde, { timeout: 10000 }, conOtroPaso);
    await pulsar(pagina, 'figure');
    const otraVez = Number(await pagina.$eval('#paso', (e) => e.value));
    await new Promise((listo) => { setTimeout(listo, 1000); });
    assert.equal(Number(await pagina.$eval('#paso', (e) => e.value)), otraVez, 'a click stops it');
    // From three steps before the last, on to it, where it stops by itself.
    await pagina.select('#velocidad', '400');
    await pagina.$eval('#paso', (rango, k) => { rango.value = String(k); rango.dispatchEvent(new Event('input')); }, n - 3);
    await esperarPaso(pagina, n - 3);
    await pulsar(pagina, '#reproducir');
    await pagina.waitForFunction((ultimo) => document.getElementById('paso').value === String(ultimo)
      && document.getElementById('reproducir').textContent === 'Reproducir', { timeout: 30000 }, n);
    await cerrar();
  });

  // (Every size is set here: the desktop configurations try them all, a phone's among them.)
  en(['chromium', 'firefox'], 'the step in view at every size: opened at a step, its sentence, the slot it changed and the steps; on a phone on its side, nothing over the input; a cut link\'s alert from its first word', async ({ abrir, configuracion, navegador }) => {
    const tactil = configuracion.navegador === 'chromium' ? { isMobile: true, hasTouch: true } : {};
    const escritorio = [[1024, 600], [1280, 720], [1366, 657], [1440, 789], [1920, 1080]];
    const telefonos = [[360, 640], [320, 568], [640, 360]];
    const ventanas = [...escritorio.map(([width, height]) => ({ width, height })),
      ...telefonos.map(([width, height]) => ({ width, height, ...tactil }))];
    for (const ventana of ventanas) {
      const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion, { paso: 13 })}`,
        menuEntero: false, ventana });
      await esperarPaso(pagina, 13);
      await dosCuadros(pagina);
      const donde = `${ventana.width}×${ventana.height}`;
      assert.deepEqual(await pagina.evaluate(aLaVista, ['#que-hizo', '[data-cambiada]', '#paso', '#siguiente']), [], donde);
      assert.equal(await pagina.evaluate(() => document.activeElement.id), 'paso', donde);
      await cerrar();
    }
    for (const ventana of telefonos.map(([width, height]) => ({ width, height, ...tactil }))) {
      const donde = `${ventana.width}×${ventana.height}`;
      // Lines typed: the input and the button that sends it in view, under nothing.
      const { pagina, cerrar } = await abrir({ ventana });
      for (const una of ['1', '5', '1', '7', '4']) await teclear(pagina, una);
      await esperarTexto(pagina, `4\n{7}\n{5}\n${menu}`);
      await dosCuadros(pagina);
      assert.deepEqual(await pagina.evaluate(aLaVista, ['#entrada', '#enviar']), [], donde);
      await cerrar();
      // A cut link: its alert's first words.
      const cortado = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion).slice(0, 40)}`, ventana });
      await dosCuadros(cortado.pagina);
      assert.deepEqual(await cortado.pagina.evaluate(aLaVista, ['#alerta-texto']), [], `${donde}, the alert`);
      await cortado.cerrar();
    }
  });
  en(['chromium', 'telefono', 'firefox'], 'a teacher\'s note at a step travels in the link, is shown and heard beside its sentence, and never runs as a line', async ({ abrir, pulsar }) => {
    const n = lineasDeLaLeccion.length;
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion, { paso: 3 })}`, menuEntero: false });
    await esperarPaso(pagina, 3);
    await pulsar(pagina, '.anotar summary');
    await pagina.focus('#escribir-nota');
    await pagina.keyboard.type('¿Qué guarda la casilla 1?');
    await pagina.keyboard.press('Enter');
    await pagina.keyboard.type('5');
    // (The address holds the whole note once every key is taken: a browser under load may
    // still be taking them when the typing returns.)
    await pagina.waitForFunction((nota) => {
      const campo = location.hash.split('&').find((uno) => uno.startsWith('notas=3.'));
      return campo !== undefined && decodeURIComponent(campo.slice('notas=3.'.length)) === nota;
    }, { timeout: 5000 }, '¿Qué guarda la casilla 1?\n5');
    assert.match(await pagina.evaluate(() => location.hash), /&notas=3\.[^&]*&c=/);
    assert.equal(await pagina.$eval('#nota', (e) => e.textContent), 'Nota: ¿Qué guarda la casilla 1?\n5');
    assert.equal(await pagina.$eval('#en-palabras', (e) => e.textContent), `Paso 3 de ${n}`, 'no line given');
    const conNota = await pagina.evaluate(() => location.href);
    await cerrar();

    const otra = await abrir({ direccion: conNota, menuEntero: false });
    await esperarPaso(otra.pagina, 3);
    assert.equal(await otra.pagina.$eval('#nota', (e) => (e.hidden ? null : e.textContent)), 'Nota: ¿Qué guarda la casilla 1?\n5');
    assert.equal(await otra.pagina.evaluate(() => document.getElementById('pila').getAttribute('data-tope')), '0');
    await pulsar(otra.pagina, '#siguiente');
    await esperarPaso(otra.pagina, 4);
    assert.equal(await otra.pagina.$eval('#nota', (e) => e.hidden), true, 'only at its step');
    await pulsar(otra.pagina, '#anterior');
    await esperarPaso(otra.pagina, 3);
    const dicho = await otra.pagina.$eval('#anuncio', (e) => e.textContent);
    assert.ok(dicho.startsWith('Paso 3: ') && dicho.endsWith('Nota: ¿Qué guarda la casilla 1?\n5'), dicho);
    await otra.cerrar();
  });

  // A projector's sizes, the window the whole screen: a teacher steps on without scrolling.
  en(['chromium', 'firefox'], 'on a projector, opened at a step and after ›: the sentence, the changed slot, the step in words, its controls and "Reproducir" in view; "Letra grande" for the back row; nothing over the input at 200% zoom', async ({ abrir, pulsar }) => {
    for (const [width, height] of [[1024, 768], [1280, 800], [1366, 768], [1920, 1080]]) {
      const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion, { paso: 13 })}`,
        menuEntero: false, ventana: { width, height } });
      await esperarPaso(pagina, 13);
      await dosCuadros(pagina);
      const enVista = ['#que-hizo', '[data-cambiada]', '#en-palabras', '#anterior', '#paso', '#siguiente', '#reproducir'];
      assert.deepEqual(await pagina.evaluate(aLaVista, enVista), [], `${width}×${height}, opened`);
      // (Step 14 asks for a number: no slot changes.)
      await pulsar(pagina, '#siguiente');
      await esperarPaso(pagina, 14);
      await dosCuadros(pagina);
      assert.deepEqual(await pagina.evaluate(aLaVista, enVista.filter((e) => e !== '[data-cambiada]')), [], `${width}×${height}, after ›`);
      await cerrar();
    }
    // "Letra grande" for the back row: the sentence and the picture larger, all of it still
    // in view.
    for (const [width, height, veces, anchura] of [[1920, 1080, 1.5, 1.35], [1366, 768, 1.2, 1]]) {
      const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion, { paso: 13 })}`,
        menuEntero: false, ventana: { width, height } });
      await esperarPaso(pagina, 13);
      const tamano = () => pagina.evaluate(() => ({
        frase: parseFloat(getComputedStyle(document.getElementById('que-hizo')).fontSize),
        dibujo: document.querySelector('.dibujo').getBoundingClientRect().width,
        pulsado: document.getElementById('grande').getAttribute('aria-pressed'),
      }));
      const antes = await tamano();
      await pulsar(pagina, '#grande');
      const despues = await tamano();
      assert.equal(despues.pulsado, 'true');
      assert.ok(despues.frase >= veces * antes.frase && despues.dibujo >= anchura * antes.dibujo,
        `${width}×${height}: ${JSON.stringify({ antes, despues })}`);
      await pulsar(pagina, '#siguiente');
      await esperarPaso(pagina, 14);
      await dosCuadros(pagina);
      assert.deepEqual(await pagina.evaluate(aLaVista, ['#que-hizo', '#en-palabras', '#anterior', '#paso', '#siguiente', '#reproducir']), [],
        `${width}×${height}, large`);
      await pulsar(pagina, '#grande');
      assert.deepEqual(await tamano(), antes, 'and back');
      await cerrar();
    }
    // At 200% zoom (half as many CSS pixels, each two device pixels): lines typed, and
    // nothing over the input and its buttons.
    for (const [width, height] of [[512, 384], [640, 400], [683, 384], [960, 540]]) {
      const { pagina, cerrar } = await abrir({ ventana: { width, height, deviceScaleFactor: 2 } });
      for (const una of ['1', '5', '1', '7', '4']) await teclear(pagina, una);
      await esperarTexto(pagina, `4\n{7}\n{5}\n${menu}`);
      await dosCuadros(pagina);
      assert.deepEqual(await pagina.evaluate(aLaVista, ['#entrada', '#enviar', '#fin']), [], `${width}×${height} at 200%`);
      await cerrar();
    }
  });
});

// The program's code beside the picture, read in the page: each line's text, whether the step
// shown ran it, and the one pointed at with its mark.
function leerCodigo() {
  const lineas = [...document.querySelectorAll('.fuente li')];
  const apuntada = document.querySelector('.fuente li[aria-current]');
  return {
    corrieron: lineas.filter((li) => li.hasAttribute('data-corrio')).map((li) => li.querySelector('code').textContent.trim()),
    apuntada: apuntada ? `${apuntada.querySelector('.marca').textContent} ${apuntada.querySelector('code').textContent.trim()}` : null,
    enPalabras: document.getElementById('linea-en-palabras').textContent,
  };
}
// Walks the step's lines with a button until the line pointed at is `texto`.
async function caminarHasta(pagina, pulsar, boton, texto) {
  for (let i = 0; i < 80; i += 1) {
    if ((await pagina.evaluate(leerCodigo)).apuntada === `▶ ${texto}`) return;
    await pulsar(pagina, boton);
  }
  assert.fail(`no line ${texto} walking with ${boton}: ${JSON.stringify(await pagina.evaluate(leerCodigo))}`);
}

describe('the program\'s code', () => {
  en(['chromium', 'telefono', 'firefox'], 'the lines a step ran marked beside the picture, the last pointed at, each walked to with memory and the transcript as they were; the link names the line', async ({ abrir, pulsar }) => {
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(['1\n', '5\n', '1\n', '7\n'])}`, menuEntero: false });
    await esperarTexto(pagina, `7\nDato Apilado\n${menu}`);
    await pulsar(pagina, '#codigo-del-programa summary');
    await pagina.waitForFunction(() => document.querySelector('.fuente li[aria-current]'));
    const alFinal = await pagina.evaluate(leerCodigo);
    assert.equal(alFinal.apuntada, '▶ opcion = LeerEntero();');
    for (const una of ['Numero dato = LeerEntero();', '++tope;', 'pila[tope] = dato;', '++cantidad;', 'EscribirLinea("Dato Apilado");', 'EscribirMenu();']) {
      assert.ok(alFinal.corrieron.includes(una), `${una} marked: ${alFinal.corrieron}`);
    }
    for (const una of ['EscribirLinea("La Pila esta llena");', 'EscribirSinSalto("Que dato? ");', '--tope;']) {
      assert.ok(!alFinal.corrieron.includes(una), `${una} not marked`);
    }
    assert.match(alFinal.enPalabras, /^Línea (\d+) de \1 del paso 4: app\/menu\.cpp, línea \d+$/);
    // Back to the line that moves the top: the top moved, the slot not written yet, the
    // count as it was, the transcript up to the number echoed.
    await caminarHasta(pagina, pulsar, '#linea-anterior', '++tope;');
    const enElTope = await pagina.evaluate(leerMemoria);
    assert.equal(enElTope.cuentas, 'tope = 1 (antes 0); cantidad = 1');
    assert.ok((await textoDe(pagina)).endsWith('Que dato? 7\n'));
    assert.ok(!(await pagina.evaluate(leerCodigo)).corrieron.includes('pila[tope] = dato;'), 'the lines after it not marked yet');
    const casillaUno = () => pagina.evaluate(() => document.getElementById('casilla-1').textContent);
    assert.equal(await casillaUno(), '0');
    await pulsar(pagina, '#linea-siguiente');
    assert.equal((await pagina.evaluate(leerCodigo)).apuntada, '▶ pila[tope] = dato;');
    assert.equal(await casillaUno(), '7');
    assert.equal((await pagina.evaluate(leerMemoria)).cuentas, 'tope = 1 (antes 0); cantidad = 1');
    await caminarHasta(pagina, pulsar, '#linea-siguiente', 'EscribirLinea("Dato Apilado");');
    assert.ok((await textoDe(pagina)).endsWith('Que dato? 7\nDato Apilado\n'));
    assert.equal((await pagina.evaluate(leerMemoria)).cuentas, 'tope = 1 (antes 0); cantidad = 2 (antes 1)');
    // The address names the line; opened, the page is there, the code shown.
    const linea = Number(/Línea (\d+) de/.exec((await pagina.evaluate(leerCodigo)).enPalabras)[1]);
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe(['1\n', '5\n', '1\n', '7\n'], { paso: `4.${linea}` }));
    const direccion = await pagina.evaluate(() => location.href);
    await cerrar();
    const otra = await abrir({ direccion, menuEntero: false });
    await otra.pagina.waitForFunction(() => document.querySelector('.fuente li[aria-current]'));
    assert.equal((await otra.pagina.evaluate(leerCodigo)).apuntada, '▶ EscribirLinea("Dato Apilado");');
    assert.ok((await textoDe(otra.pagina)).endsWith('Que dato? 7\nDato Apilado\n'));
    await dosCuadros(otra.pagina);
    assert.deepEqual(await otra.pagina.evaluate(aLaVista, ['#que-hizo', '.fuente li[aria-current]', '#linea-anterior', '#linea-siguiente']), []);
    await otra.cerrar();
  });

  en(['chromium', 'firefox'], 'the keys walk the lines and a screen reader hears each line\'s number and text; "Reproducir" goes through every line of each step', async ({ abrir, pulsar }) => {
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(['2\n', '9\n'], { paso: 0 })}`, menuEntero: false });
    await esperarPaso(pagina, 0);
    await pulsar(pagina, '#codigo-del-programa summary');
    await pagina.focus('#fuentes');
    await pagina.keyboard.press('Home');
    const primera = await pagina.evaluate(leerCodigo);
    assert.match(primera.enPalabras, /^Línea 1 de \d+ del paso 0: app\/menu\.cpp, línea \d+$/);
    await pagina.keyboard.press('ArrowRight');
    const segunda = await pagina.evaluate(leerCodigo);
    const n = /línea (\d+)$/.exec(segunda.enPalabras)[1];
    assert.equal((await vista(pagina)).anuncio, `Línea ${n} de app/menu.cpp: ${segunda.apuntada.slice(2)}`);
    await pagina.keyboard.press('ArrowLeft');
    assert.equal((await pagina.evaluate(leerCodigo)).enPalabras, primera.enPalabras);
    // Played at the quickest pace: each step's lines, from its first to its last, in turn.
    await pagina.evaluate(() => {
      window.vistas = [];
      new MutationObserver(() => { window.vistas.push(document.getElementById('linea-en-palabras').textContent); })
        .observe(document.getElementById('linea-en-palabras'), { childList: true, characterData: true, subtree: true });
    });
    await pagina.select('#velocidad', '400');
    await pulsar(pagina, '#reproducir');
    await pagina.waitForFunction(() => document.getElementById('reproducir').textContent === 'Reproducir', { timeout: 60000 });
    const vistas = await pagina.evaluate(() => window.vistas);
    for (const k of [0, 1, 2]) {
      const delPaso = vistas.filter((v) => v.includes(` del paso ${k}:`)).map((v) => Number(/^Línea (\d+) de/.exec(v)[1]));
      const cuantas = Number(new RegExp(`de (\\d+) del paso ${k}:`).exec(vistas.find((v) => v.includes(` del paso ${k}:`)))[1]);
      assert.deepEqual([...new Set(delPaso)], Array.from({ length: cuantas }, (_, i) => i + (k === 0 ? 2 : 1)).filter((i) => i <= cuantas), `step ${k}: ${vistas}`);
    }
    await cerrar();
  });

  en(['telefono'], 'on a phone the code is one tap away and the step still in view; at 200% zoom the line walked to stays in view', async ({ abrir, pulsar }) => {
    for (const ventana of [undefined, { width: 512, height: 384, deviceScaleFactor: 2 }, { width: 640, height: 400, deviceScaleFactor: 2 }]) {
      const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(['1\n', '7\n', '4\n'], { paso: 3 })}`, menuEntero: false, ventana });
      await esperarPaso(pagina, 3);
      await pulsar(pagina, '#codigo-del-programa summary');
      await pagina.waitForFunction(() => document.querySelector('.fuente li[aria-current]'));
      await dosCuadros(pagina);
      const donde = JSON.stringify(ventana ?? 'phone');
      assert.deepEqual(await pagina.evaluate(aLaVista, ['.fuente li[aria-current]', '#linea-anterior', ...(ventana ? [] : ['#que-hizo'])]), [], donde);
      for (let i = 0; i < 6; i += 1) {
        await pulsar(pagina, '#linea-anterior');
        await dosCuadros(pagina);
        assert.deepEqual(await pagina.evaluate(aLaVista, ['.fuente li[aria-current]', '#linea-anterior']), [], `${donde}, walked back ${i + 1}`);
      }
      await cerrar();
    }
  });

  en(['chromium'], 'the marks are not colour alone: in forced colours the line pointed at keeps its arrow and its outline', async ({ abrir, pulsar }) => {
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(['1\n', '7\n'])}`, menuEntero: false });
    await esperarTexto(pagina, `7\nDato Apilado\n${menu}`);
    const cdp = await pagina.createCDPSession();
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    assert.equal(await pagina.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
    await pulsar(pagina, '#codigo-del-programa summary');
    await pagina.waitForFunction(() => document.querySelector('.fuente li[aria-current]'));
    const marcas = await pagina.evaluate(() => {
      const apuntada = document.querySelector('.fuente li[aria-current]');
      const otra = document.querySelector('.fuente li[data-corrio]:not([aria-current])');
      return {
        flecha: apuntada.querySelector('.marca').textContent,
        borde: getComputedStyle(apuntada).outlineStyle,
        punto: otra.querySelector('.marca').textContent,
        visible: getComputedStyle(apuntada.querySelector('.marca')).color !== getComputedStyle(apuntada).backgroundColor,
      };
    });
    assert.deepEqual(marcas, { flecha: '▶', borde: 'solid', punto: '•', visible: true });
    await cdp.send('Emulation.setEmulatedMedia', { features: [] });
    await revisarAccesibilidad(pagina, 'with the code open');
    await cerrar();
  });
});

// A photo of the page as a phone at the back of a room takes it: the window at 30%, blurred
// 1.5 px, turned 7°, with less contrast and noise; read by zbar, not the tests' own decoder.
async function fotoDeLejos(pagina) {
  const foto = await pagina.screenshot({ encoding: 'base64' });
  const degradada = await pagina.evaluate(async (base64) => {
    const imagen = new Image();
    imagen.src = `data:image/png;base64,${base64}`;
    await imagen.decode();
    const lienzo = document.createElement('canvas');
    lienzo.width = Math.round(imagen.width * 0.3);
    lienzo.height = Math.round(imagen.height * 0.3);
    const c = lienzo.getContext('2d');
    c.fillStyle = '#888';
    c.fillRect(0, 0, lienzo.width, lienzo.height);
    c.filter = 'blur(1.5px) contrast(0.75)';
    c.translate(lienzo.width / 2, lienzo.height / 2);
    c.rotate((7 * Math.PI) / 180);
    c.translate(-lienzo.width / 2, -lienzo.height / 2);
    c.drawImage(imagen, 0, 0, lienzo.width, lienzo.height);
    const datos = c.getImageData(0, 0, lienzo.width, lienzo.height);
    let semilla = 12345;
    for (let i = 0; i < datos.data.length; i += 4) {
      semilla = (semilla * 1103515245 + 12345) & 0x7fffffff;
      const ruido = ((semilla / 0x7fffffff) - 0.5) * 30;
      for (let j = 0; j < 3; j += 1) datos.data[i + j] = Math.max(0, Math.min(255, datos.data[i + j] + ruido));
    }
    c.putImageData(datos, 0, 0);
    return lienzo.toDataURL('image/png').split(',')[1];
  }, foto);
  const carpeta = mkdtempSync(join(tmpdir(), 'pila-qr-'));
  try {
    writeFileSync(join(carpeta, 'foto.png'), Buffer.from(degradada, 'base64'));
    try {
      return execFileSync(process.env.PILA_ZBARIMG, ['--raw', '-q', join(carpeta, 'foto.png')], { encoding: 'utf8' }).trim();
    } catch {
      return null;
    }
  } finally {
    rmSync(carpeta, { recursive: true, force: true });
  }
}

describe('the QR code from the back of a room', () => {
  en(['chromium'], 'on a projector a lesson\'s code, and a longer session\'s, is read from a blurred, turned photo of the screen by another decoder than the tests\'; one too dense for the screen says so', async ({ abrir, pulsar }) => {
    const leccion100 = Array.from({ length: 100 }, (_, i) => ['1\n', `${(i * 37) % 1000}\n`, '4\n'][i % 3]);
    const mostrar = async (lineas, ventana, paso) => {
      const direccion = `${servidor.origen}/${enlaceDe(lineas, { paso })}`;
      const abierta = await abrir({ direccion, menuEntero: false, ventana });
      await esperarPaso(abierta.pagina, paso);
      await pulsar(abierta.pagina, '#mostrar-qr');
      await abierta.pagina.waitForSelector('#qr-dibujo svg');
      await dosCuadros(abierta.pagina);
      // (The code holds the page's address: the last step's names no step.)
      return { ...abierta, direccion: await abierta.pagina.evaluate(() => location.href), texto: await abierta.pagina.$eval('#qr-texto', (e) => e.textContent) };
    };
    // Read, the code opens the session the page shows, at its step: the page's link, or its
    // short form.
    for (const ventana of [{ width: 1920, height: 1080 }, { width: 1280, height: 720 }]) {
      for (const [lineas, paso] of [[lineasDeLaLeccion, 13], [leccion100, 100]]) {
        const donde = `${lineas.length} lines at ${ventana.width}×${ventana.height}`;
        const { pagina, cerrar, direccion, texto } = await mostrar(lineas, ventana, paso);
        const leido = await fotoDeLejos(pagina);
        assert.notEqual(leido, null, `${donde}: not read`);
        assert.deepEqual(loQueAbre(leido), loQueAbre(direccion), donde);
        assert.doesNotMatch(texto, /fondo del aula/, donde);
        await cerrar();
      }
    }
    // Where the screen gives its modules too few pixels for that, the page says so.
    const sesion200 = Array.from({ length: 200 }, (_, i) => ['1\n', `${(i * 37) % 1000}\n`, '4\n'][i % 3]);
    for (const [lineas, paso, ventana] of [[sesion200, 200, { width: 1280, height: 720 }]]) {
      const { cerrar, texto } = await mostrar(lineas, ventana, paso);
      assert.match(texto, / Con \d+ módulos por lado, en esta pantalla cada uno mide \d+ píxeles: desde el fondo del aula puede no leerse; de cerca sí, o compártalo con «Copiar enlace»\.$/,
        `${lineas.length} lines at ${ventana.width}×${ventana.height}`);
      await cerrar();
    }
  });
});

describe('predict, then see', () => {
  en(['chromium', 'telefono', 'firefox'], 'a link opens the session to predict at its first step; › asks what the line will do, and the answer shows the step, told right or not, the right answers counted', async ({ abrir, pulsar }) => {
    const lineas = ['1\n', '7\n', '2\n'];
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineas, { predecir: true })}`, menuEntero: false });
    await esperarPaso(pagina, 0);
    assert.equal(await pagina.$eval('#predecir', (b) => b.getAttribute('aria-pressed')), 'true');
    const pregunta = () => pagina.evaluate(() => ({
      visible: !document.getElementById('pregunta').hidden,
      texto: document.getElementById('pregunta-texto').textContent,
      opciones: [...document.querySelectorAll('#opciones .opcion')].map((o) => o.textContent),
    }));
    await pulsar(pagina, '#siguiente');
    let ahora = await pregunta();
    assert.equal(ahora.visible, true);
    assert.equal(ahora.texto, 'Paso 1: la línea «\u20681\u2069». ¿Qué hará el programa?');
    assert.ok(ahora.opciones.includes('Pregunta «Que dato?» y espera el número.'), ahora.opciones.join(' | '));
    // Not shown yet: the step, its sentence and what the program wrote on taking the line.
    assert.equal((await pagina.evaluate(leerPaso)).valor, 0);
    assert.ok(!(await textoDe(pagina)).includes('Que dato?'));
    assert.match(await pagina.$eval('#anuncio', (e) => e.textContent), /^Paso 1: la línea «\u20681\u2069»\. ¿Qué hará el programa\? 1: /);
    await pulsar(pagina, '#opciones .opcion[data-clave="pide"]');
    await esperarPaso(pagina, 1);
    assert.equal(await pagina.$eval('#veredicto', (e) => e.textContent), 'Acertó.');
    assert.equal(await pagina.$eval('#aciertos', (e) => e.textContent), 'Aciertos: 1 de 1');
    assert.match(await pagina.$eval('#anuncio', (e) => e.textContent), /^Acertó\. Paso 1: el programa pide el número que se apila\./);
    // A wrong answer: said so, and why in the step's sentence; the picture as the run left it.
    await pulsar(pagina, '#siguiente');
    ahora = await pregunta();
    assert.equal(ahora.texto, 'Paso 2: la línea «\u20687\u2069». ¿Qué hará el programa?');
    assert.ok(ahora.opciones.includes('Apila 7 en la casilla 0: tope \u22121 → 0.'), ahora.opciones.join(' | '));
    await pulsar(pagina, '#opciones .opcion[data-clave="error"]');
    await esperarPaso(pagina, 2);
    assert.equal(await pagina.$eval('#veredicto', (e) => e.textContent), 'No: se eligió «Termina con el error 106.».');
    assert.equal(await pagina.$eval('#aciertos', (e) => e.textContent), 'Aciertos: 1 de 2');
    assert.deepEqual(await pilaDe(pagina), pilaEsperada([7]));
    assert.match(await pagina.$eval('#que-hizo', (e) => e.textContent), /^Paso 2: apilar 7 en la casilla 0\./);
    // Back and on again: an answered step is shown, not asked again; the link keeps the mode.
    await pulsar(pagina, '#anterior');
    await esperarPaso(pagina, 1);
    await pulsar(pagina, '#siguiente');
    await esperarPaso(pagina, 2);
    assert.equal((await pregunta()).visible, false);
    assert.match(await pagina.evaluate(() => location.hash), /&predecir&c=/);
    // Off: no question, no count.
    await pulsar(pagina, '#predecir');
    assert.equal(await pagina.$eval('#aciertos', (e) => e.hidden), true);
    await pulsar(pagina, '#siguiente');
    await esperarPaso(pagina, 3);
    assert.equal((await pregunta()).visible, false);
    await cerrar();
  });
});

describe('the address and the history', () => {
  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'a line typed and the page reloaded at once: the line is kept', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir();
    await teclear(pagina, '1');
    await esperarTexto(pagina, 'Que dato? ');
    await new Promise((listo) => { setTimeout(listo, 400); });
    await teclear(pagina, '42');
    await pagina.reload();
    await esperarTexto(pagina, `${menu}1\nQue dato? 42\nDato Apilado\n${menu}`);
    assert.equal(await pagina.evaluate(() => location.hash), enlaceDe(['1\n', '42\n']));
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'the address replays a session, and its lines are only ever input', async ({ abrir }) => {
    const lineas = '1\n-$7f\n1\n9\n4\n';
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/#entrada=${encodeURIComponent(lineas)}` });
    await esperarTexto(pagina, `4\n{9}\n{-127}\n${menu}`);
    assert.equal(await textoDe(pagina), `${menu}1\nQue dato? -$7f\nDato Apilado\n${menu}1\nQue dato? 9\n`
      + `Dato Apilado\n${menu}4\n{9}\n{-127}\n${menu}`);
    assert.deepEqual(await pilaDe(pagina), pilaEsperada([-127, 9]));
    // It waits for more, and what is typed joins the address.
    await teclear(pagina, '2');
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe([lineas, '2\n']));
    assert.deepEqual(await pilaDe(pagina), pilaEsperada([-127]));
    await cerrar();

    // Lines that end the run: the status, with nothing left to type.
    const fin = await abrir({ direccion: `${servidor.origen}/#entrada=1%0A5%0A5%0A`, menuEntero: false });
    assert.equal(await esperarEstado(fin.pagina), 'estado de salida 0');
    assert.equal(await textoDe(fin.pagina), `${menu}1\nQue dato? 5\nDato Apilado\n${menu}5\nchau\n`);
    assert.deepEqual(await pilaDe(fin.pagina), pilaEsperada([5]));
    await fin.cerrar();

    // Markup in the address is a token like any other: the program refuses it.
    const marcado = '<img src=x onerror="document.title=1">\n';
    const raro = await abrir({ direccion: `${servidor.origen}/#entrada=${encodeURIComponent(marcado)}`, menuEntero: false });
    assert.equal(await esperarEstado(raro.pagina), 'estado de salida 106');
    assert.equal(await textoDe(raro.pagina), `${menu}${marcado}Runtime error 106 at 00000004\n`);
    assert.equal(await raro.pagina.evaluate(() => document.querySelectorAll('img').length), 0);
    await raro.cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'a link followed in the same tab replays its own session', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/#entrada=1%0A5%0A` });
    await esperarTexto(pagina, `Dato Apilado\n${menu}`);
    const otraSesion = '1\n8\n1\n9\n4\n';
    await pagina.evaluate((enlace) => { location.href = enlace; }, `${servidor.origen}/${enlaceDe([otraSesion])}`);
    await esperarTexto(pagina, `4\n{9}\n{8}\n${menu}`);
    assert.equal(await textoDe(pagina), `${menu}1\nQue dato? 8\nDato Apilado\n${menu}1\nQue dato? 9\nDato Apilado\n`
      + `${menu}4\n{9}\n{8}\n${menu}`);
    assert.deepEqual(await pilaDe(pagina), pilaEsperada([8, 9]));
    await teclear(pagina, '2');
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe([otraSesion, '2\n']));
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'a link that cannot be read says so, starts empty, and stays until the visitor types', async ({ abrir }) => {
    // Cut as a chat or a mail client cuts a link, and a byte that is not UTF-8: each with
    // what the alert must show of it.
    for (const [roto, pieza] of [['1%0A5%0A%E0%A4%A', citado('…%E0%A4%A')], ['1%0A%0', citado('…%0')], ['50%', citado('…%')],
      ['1%0A%C3%28%0A', '%C3%28']]) {
      const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/#entrada=${roto}` });
      const alerta = await pagina.$eval('[role="alert"]', (e) => (e.hidden ? null : e.textContent));
      assert.match(alerta ?? '', /No se pudo leer/, roto);
      assert.match(alerta, /empezó vacía/, roto);
      assert.ok(alerta.includes(pieza), `${roto}: ${alerta}`);
      assert.equal(await textoDe(pagina), menu);
      assert.deepEqual(await pilaDe(pagina), pilaEsperada([]));
      await new Promise((listo) => { setTimeout(listo, 400); });
      assert.equal(await pagina.evaluate(() => location.hash), `#entrada=${roto}`, 'the link as it came');
      await teclear(pagina, '3');
      await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe(['3\n']));
      assert.equal(await pagina.$eval('[role="alert"]', (e) => e.hidden), true);
      await cerrar();
    }
  });

  // (Links, the history and playing are the page's own code, whichever way the program
  // waits: not tried again without JavaScript Promise Integration.)
  en(['chromium', 'telefono', 'firefox'], 'a link cut anywhere is the whole session or said to be cut, offering what it held; a bad step is said', async ({ abrir, pulsar, configuracion }, t) => {
    const n = lineasDeLaLeccion.length;
    const entero = enlaceDe(lineasDeLaLeccion);
    t.diagnostic(`a ${n}-line lesson's link: ${entero.length} characters after the address (${enlaceAntiguo(lineasDeLaLeccion).length} in the first form)`);
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${entero}`, menuEntero: false });
    await esperarPaso(pagina, n);
    // Cut at every length after '#' (in desktop Chromium; elsewhere at some of them, in each
    // field): the whole one opens, any other says how many lines it still held, and starts
    // empty.
    const largos = configuracion.clave === 'chromium' ? [...Array(entero.length - 2).keys()].map((i) => i + 2)
      : [2, 3, 4, 9, 60, entero.length - 12, entero.length - 11, entero.length - 4, entero.length - 1];
    for (const largo of largos) {
      const cortado = entero.slice(0, largo);
      const leidas = (cortado.slice(3).split('&')[0].match(/\./g) ?? []).length;
      await pagina.evaluate((fragmento) => { location.hash = fragmento; }, cortado);
      const esperado = leidas === 0 ? 'no se pudo leer nada'
        : (leidas === 1 ? 'solo se pudo leer su primera línea' : `solo se pudieron leer sus primeras ${leidas} líneas`);
      await pagina.waitForFunction((dicho) => !document.getElementById('alerta').hidden
        && document.getElementById('alerta-texto').textContent.includes(dicho)
        && document.getElementById('en-palabras').textContent === 'Paso 0 de 0', { timeout: 10000 }, esperado)
        .catch(() => assert.fail(`cut at ${largo}: ${cortado}`));
    }
    // What a cut one held, opened by choice: those lines, as a replay of them shows them.
    const cortado = entero.slice(0, 40);
    const leidas = (cortado.slice(3).match(/\./g) ?? []).length;
    await pagina.evaluate((fragmento) => { location.hash = fragmento; }, cortado);
    await pagina.waitForFunction(() => !document.getElementById('lo-leido').hidden);
    assert.equal(await pagina.$eval('#abrir-lo-leido', (e) => e.textContent), `Abrir las ${leidas} líneas que se pudieron leer`);
    await new Promise((listo) => { setTimeout(listo, 400); });
    assert.equal(await pagina.evaluate(() => location.hash), cortado, 'the cut link stays as it came');
    await pulsar(pagina, '#abrir-lo-leido');
    await esperarPaso(pagina, leidas);
    await esperarEspera(pagina);
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe(lineasDeLaLeccion.slice(0, leidas)));
    assert.equal(await pagina.$eval('#alerta', (e) => e.hidden), true);
    const abierta = await vista(pagina);
    const replay = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion.slice(0, leidas))}`, menuEntero: false });
    await esperarPaso(replay.pagina, leidas);
    await esperarEspera(replay.pagina);
    assert.deepEqual({ ...abierta, anuncio: '' }, { ...(await vista(replay.pagina)), anuncio: '' });
    await replay.cerrar();
    // Back: the cut link again, said to be cut.
    await pagina.evaluate(() => { history.back(); });
    await pagina.waitForFunction(() => !document.getElementById('lo-leido').hidden);
    await cerrar();

    // The first form of address opens as it did, its fields in any order; a step that is
    // not a whole number within the session is said so, and the last one shown.
    const antiguo = enlaceAntiguo(lineasDeLaLeccion.slice(0, 4));
    const primera = await abrir({ direccion: `${servidor.origen}/#paso=1&${antiguo.slice(1)}`, menuEntero: false });
    await esperarPaso(primera.pagina, 1);
    assert.equal(await primera.pagina.$eval('#alerta', (e) => e.hidden), true);
    for (const malo of ['abc', '-1', '12.5', '1e1', '5']) {
      await primera.pagina.evaluate((fragmento) => { location.hash = fragmento; }, `${antiguo}&paso=${malo}`);
      await primera.pagina.waitForFunction((dicho) => document.getElementById('alerta-texto').textContent === dicho
        && document.getElementById('en-palabras').textContent === 'Paso 4 de 4', { timeout: 10000 },
      `El enlace pide el paso ${citado(malo)}, que no es un paso de esta sesión (de 0 a 4): se muestra el último.`)
        .catch(() => assert.fail(`&paso=${malo}`));
    }
    await primera.cerrar();
  });

  en(['chromium', 'telefono', 'firefox'], 'a link as mail and chat clients change it opens whole, at its step; a cut one offers its lines at its step', async ({ abrir, pulsar }) => {
    // A space, a letter beyond ASCII, a "$", and a "%" typed in a line (which the check
    // tells from a "%" encoded twice).
    const lineas = ['1\n', '$1F y más\n', '4\n', '3 %24\n'];
    const entero = enlaceDe(lineas, { paso: 2 });
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${entero}`, menuEntero: false });
    await esperarPaso(pagina, 2);
    const esperada = await vista(pagina);
    const cambiados = cambiadosPorCorreo(entero);
    for (const [como, cambiado] of Object.entries(cambiados)) {
      await pagina.evaluate(() => { location.hash = ''; });
      await pagina.evaluate((fragmento) => { location.hash = fragmento; }, cambiado);
      await esperarPaso(pagina, 2).catch(() => assert.fail(`${como}: ${cambiado}`));
      await esperarEspera(pagina);
      assert.equal(await pagina.$eval('#alerta', (e) => e.hidden), true, `${como}: said cut`);
      assert.deepEqual({ ...(await vista(pagina)), anuncio: '' }, { ...esperada, anuncio: '' }, como);
    }
    // Cut before its check: its lines offered, opened at its step.
    const cortado = entero.slice(0, entero.indexOf('&c='));
    await pagina.evaluate((fragmento) => { location.hash = fragmento; }, cortado);
    await pagina.waitForFunction(() => !document.getElementById('lo-leido').hidden);
    await pulsar(pagina, '#abrir-lo-leido');
    await esperarPaso(pagina, 2);
    await esperarEspera(pagina);
    assert.deepEqual({ ...(await vista(pagina)), anuncio: '' }, { ...esperada, anuncio: '' }, 'the cut one, opened');
    await cerrar();
  });

  en(['chromium', 'telefono', 'firefox'], 'each change of the session is an entry of the history: Back, "Deshacer" and Ctrl+Z bring the one before back', async ({ abrir, pulsar }) => {
    const n = lineasDeLaLeccion.length;
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion)}`, menuEntero: false });
    await esperarPaso(pagina, n);
    assert.equal(await pagina.$eval('#deshacer', (e) => e.getAttribute('aria-disabled')), 'true', 'nothing to undo yet');
    // A line typed at step 5 drops the later ones, in a new entry.
    await pagina.$eval('#paso', (rango) => { rango.value = '5'; rango.dispatchEvent(new Event('input')); });
    await esperarPaso(pagina, 5);
    await pagina.focus('#entrada');
    await teclear(pagina, '3');
    const corta = enlaceDe([...lineasDeLaLeccion.slice(0, 5), '3\n']);
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, corta);
    assert.equal(await pagina.$eval('#deshacer', (e) => e.getAttribute('aria-disabled')), 'false');
    const larga = enlaceDe(lineasDeLaLeccion, { paso: 5 });
    const volver = async (como) => {
      await como();
      await pagina.waitForFunction((esperado) => location.hash === esperado, {}, larga);
      await esperarPaso(pagina, 5);
      assert.deepEqual(await pagina.evaluate(leerPaso), { valor: 5, maximo: n, palabras: `Paso 5 de ${n}` });
      await pagina.evaluate(() => { history.forward(); });
      await pagina.waitForFunction((esperado) => location.hash === esperado, {}, corta);
      await esperarPaso(pagina, 6);
    };
    await volver(() => pagina.evaluate(() => { history.back(); }));
    await volver(() => pulsar(pagina, '#deshacer'));
    await volver(async () => {
      await pagina.focus('#paso');
      await pagina.keyboard.down('Control');
      await pagina.keyboard.press('z');
      await pagina.keyboard.up('Control');
    });
    // "Fin de la entrada" at an earlier step, and undone.
    await pagina.$eval('#paso', (rango) => { rango.value = '2'; rango.dispatchEvent(new Event('input')); });
    await esperarPaso(pagina, 2);
    await pulsar(pagina, '#fin');
    assert.equal(await esperarEstado(pagina), 'estado de salida 0');
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe(lineasDeLaLeccion.slice(0, 2), { fin: true }));
    await pulsar(pagina, '#deshacer');
    await pagina.waitForFunction((esperado) => location.hash === esperado, {}, enlaceDe([...lineasDeLaLeccion.slice(0, 5), '3\n'], { paso: 2 }));
    await esperarPaso(pagina, 2);
    assert.equal(await pagina.$eval('#estado', (e) => e.textContent), '');
    await cerrar();
  });

  // (The history and the address are the page's own, whatever the window or the way the
  // module is run: tried in Chromium and Firefox.)
  en(['chromium', 'firefox'], 'no work lost: undo takes back a line or a run typed without pause, "Rehacer" brings it again, and typing after an undo keeps what was undone', async ({ abrir, pulsar }) => {
    const { pagina, cerrar } = await abrir();
    const hash = () => pagina.evaluate(() => location.hash);
    const esperarHash = (esperado, donde) => pagina.waitForFunction((h) => location.hash === h, { timeout: 5000 }, esperado)
      .catch(async () => assert.fail(`${donde}: ${await hash()} where ${esperado} was expected`));
    const deshabilitado = (selector) => pagina.$eval(selector, (e) => e.getAttribute('aria-disabled'));
    const pausa = () => new Promise((listo) => { setTimeout(listo, 1300); });
    const a = ['1\n', '5\n'];
    const b = [...a, '1\n', '6\n'];
    const c = [...b, '1\n', '7\n'];
    // Three runs given without pause (pasted: on a busy machine, keys typed may be slower
    // than the pause), a pause between them.
    for (const [i, run] of ['1\n5\n', '1\n6\n', '1\n7\n'].entries()) {
      if (i > 0) await pausa();
      await pegar(pagina, run);
    }
    await esperarHash(enlaceDe(c), 'typed');
    assert.equal(await deshabilitado('#rehacer'), 'true', 'nothing to redo yet');
    await pulsar(pagina, '#deshacer');
    await esperarHash(enlaceDe(b), 'one run undone');
    await pulsar(pagina, '#deshacer');
    await esperarHash(enlaceDe(a), 'two runs undone');
    assert.deepEqual(await pilaDe(pagina), pilaEsperada([5]));
    assert.equal(await deshabilitado('#rehacer'), 'false');
    await pulsar(pagina, '#rehacer');
    await esperarHash(enlaceDe(b), '"Rehacer"');
    for (const [tecla, esperado, donde] of [['Y', c, 'Ctrl+Y'], ['Z', b, 'Ctrl+Z'], ['Z', a, 'Ctrl+Z'], ['Y', b, 'Ctrl+Y'],
      ['Shift+Z', c, 'Ctrl+Shift+Z'], ['Z', b, 'Ctrl+Z'], ['Z', a, 'Ctrl+Z']]) {
      // (Each move brings the focus back to the input, where Ctrl+Z is the input's own.)
      await pagina.focus('#paso');
      await pagina.keyboard.down('Control');
      if (tecla.startsWith('Shift')) await pagina.keyboard.down('Shift');
      await pagina.keyboard.press(tecla.slice(-1).toLowerCase());
      if (tecla.startsWith('Shift')) await pagina.keyboard.up('Shift');
      await pagina.keyboard.up('Control');
      await esperarHash(enlaceDe(esperado), donde);
    }
    // A line typed two runs back: a branch. Undo walks back through what was undone.
    await pagina.focus('#entrada');
    await teclear(pagina, '3');
    const rama = [...a, '3\n'];
    await esperarHash(enlaceDe(rama), 'the branch');
    await esperarTexto(pagina, `3\nEl dato del tope es 5\n${menu}`);
    for (const [esperado, donde] of [[a, 'the branch undone'], [c, 'the undone runs, again'], [b, 'and back'], [a, 'and back']]) {
      await pulsar(pagina, '#deshacer');
      await esperarHash(enlaceDe(esperado), donde);
    }
    for (const [esperado, donde] of [[b, 'redone'], [c, 'redone'], [a, 'redone'], [rama, 'the branch redone']]) {
      await pulsar(pagina, '#rehacer');
      await esperarHash(enlaceDe(esperado), donde);
    }
    assert.equal(await deshabilitado('#rehacer'), 'true', 'the last change');
    // A reload keeps them.
    await pagina.reload();
    await esperarTexto(pagina, `3\nEl dato del tope es 5\n${menu}`);
    assert.equal(await deshabilitado('#deshacer'), 'false');
    await pulsar(pagina, '#deshacer');
    await esperarHash(enlaceDe(a), 'undone after a reload');
    assert.equal(await deshabilitado('#rehacer'), 'false');
    await cerrar();
  });

  en(['chromium', 'firefox'], 'no work lost: two lines typed, then Back at once and Forward, or a reload at once, keep both', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir();
    await teclear(pagina, '1');
    await teclear(pagina, '5');
    await esperarTexto(pagina, `Dato Apilado\n${menu}`);
    await pagina.evaluate(() => { history.back(); });
    await pagina.waitForFunction(() => location.hash === '');
    await pagina.evaluate(() => { history.forward(); });
    await pagina.waitForFunction((h) => location.hash === h, { timeout: 5000 }, enlaceDe(['1\n', '5\n']));
    await esperarTexto(pagina, `Dato Apilado\n${menu}`);
    await pagina.focus('#entrada');
    await teclear(pagina, '1');
    await teclear(pagina, '6');
    await pagina.reload();
    await esperarTexto(pagina, `Que dato? 6\nDato Apilado\n${menu}`);
    assert.equal(await pagina.evaluate(() => location.hash), enlaceDe(['1\n', '5\n', '1\n', '6\n']));
    await cerrar();
  });

  en(['chromium', 'firefox'], 'no line lost: lines pasted, then the page reloaded at 0, 50 or 200 ms, or closed and its address opened at once', async ({ abrir, navegador }) => {
    const n = lineasDeLaLeccion.length;
    const entero = enlaceDe(lineasDeLaLeccion);
    for (const pausa of [0, 50, 200]) {
      const { pagina, cerrar } = await abrir();
      await pegar(pagina, lineasDeLaLeccion.join(''));
      if (pausa > 0) await new Promise((listo) => { setTimeout(listo, pausa); });
      await pagina.reload();
      await pagina.waitForFunction((esperado) => location.hash === esperado, { timeout: 10000 }, entero)
        .catch(async () => assert.fail(`reloaded after ${pausa} ms: ${await pagina.evaluate(() => location.hash)}`));
      await esperarPaso(pagina, n);
      assert.deepEqual(await pilaDe(pagina), pilaEsperada(leccion[n - 1].valores), `reloaded after ${pausa} ms`);
      await cerrar();
    }
    // Closed at once: its address, as it stood, opened in a new tab of the same browser.
    const { pagina } = await abrir();
    await pegar(pagina, lineasDeLaLeccion.join(''));
    const comoEstaba = await pagina.evaluate(() => location.href);
    await pagina.close({ runBeforeUnload: false });
    const otra = await navegador.newPage();
    await otra.goto(comoEstaba);
    await otra.waitForFunction((esperado) => location.hash === esperado, { timeout: 10000 }, entero)
      .catch(async () => assert.fail(`reopened: ${await otra.evaluate(() => location.hash)}`));
    await esperarPaso(otra, n);
    await otra.close();
  });

  en(['chromium', 'firefox'], 'a session too long for an address says so when it stops fitting; the address keeps its first lines, and the page keeps working', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir();
    await teclear(pagina, '1');
    await teclear(pagina, '5');
    await esperarTexto(pagina, `Dato Apilado\n${menu}`);
    assert.equal(await pagina.$eval('#no-cabe', (e) => e.hidden), true);
    // A blank line of 400,000 spaces: 1.2 MB in an address.
    await pegar(pagina, `${' '.repeat(400000)}\n`);
    const dicho = 'La sesión ya no cabe en una dirección: el enlace guarda solo sus primeras 2 líneas, y «Copiar enlace» no puede llevar las demás. La página sigue funcionando.';
    await pagina.waitForFunction((texto) => document.getElementById('no-cabe').textContent === texto
      && !document.getElementById('no-cabe').hidden, { timeout: 10000 }, dicho);
    await pagina.waitForFunction((texto) => document.getElementById('anuncio').textContent.endsWith(texto), {}, dicho);
    await teclear(pagina, '3');
    await esperarTexto(pagina, `3\nEl dato del tope es 5\n${menu}`);
    await pagina.waitForFunction((h) => location.hash === h, { timeout: 5000 }, enlaceDe(['1\n', '5\n']));
    await pagina.reload();
    await esperarTexto(pagina, `Dato Apilado\n${menu}`);
    assert.equal(await textoDe(pagina), `${menu}1\nQue dato? 5\nDato Apilado\n${menu}`);
    assert.equal(await pagina.$eval('#no-cabe', (e) => e.hidden), true);
    await cerrar();
  });

  // (Hiding a page by bringing another to the front is Chromium's here.)
  en(['chromium'], 'a page hidden writes its address at once, not a pause later', async ({ abrir, navegador }) => {
    const { pagina, cerrar } = await abrir({
      // Which addresses the page writes while the event that hides it is dispatched.
      antes: () => {
        window.alOcultar = [];
        let enElEvento = false;
        document.addEventListener('visibilitychange', () => { enElEvento = true; setTimeout(() => { enElEvento = false; }, 0); }, true);
        const reemplazar = history.replaceState.bind(history);
        history.replaceState = (estado, titulo, url) => {
          if (enElEvento) window.alOcultar.push(String(url));
          return reemplazar(estado, titulo, url);
        };
      },
    });
    // More writes of the address in a row than it is written for at once (each line pasted
    // in a task of its own, and the address written once a task): the last are pending.
    const lineas = Array.from({ length: 30 }, (_, i) => `${i % 2 === 0 ? 1 : i}\n`);
    for (const linea of lineas) await pegar(pagina, linea);
    const otra = await navegador.newPage();
    await otra.bringToFront();
    assert.deepEqual(await pagina.evaluate(() => window.alOcultar), [enlaceDe(lineas)]);
    await otra.close();
    await cerrar();
  });
});

describe('sharing the session', () => {
  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], '"Código QR" shows the session\'s link as a QR code, large, that reads back as the link; one too long for a QR code says so', async ({ abrir, pulsar }) => {
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion, { paso: 13 })}`, menuEntero: false });
    await esperarPaso(pagina, 13);
    await pulsar(pagina, '#mostrar-qr');
    await pagina.waitForFunction(() => document.getElementById('qr').open);
    // (In the short form of digits the page gives a QR code.)
    const leido = leerQr(await pagina.evaluate(pixelesDelQr));
    assert.match(leido, /#\d+$/);
    assert.deepEqual(loQueAbre(leido), loQueAbre(`${servidor.origen}/${enlaceDe(lineasDeLaLeccion, { paso: 13 })}`));
    const delQr = await abrir({ direccion: leido, menuEntero: false });
    await esperarPaso(delQr.pagina, 13);
    assert.deepEqual(await pilaDe(delQr.pagina), pilaEsperada(leccion[12].valores));
    await delQr.cerrar();
    // As large as the window holds, for the back of a classroom; Escape closes it, and the
    // focus is back on its button.
    const { lado, ventana } = await pagina.$eval('#qr-dibujo svg', (e) => ({
      lado: e.getBoundingClientRect().width, ventana: Math.min(innerWidth, innerHeight) }));
    assert.ok(lado >= 0.6 * ventana, `the QR code is ${lado} px wide in a window of ${ventana}`);
    assert.equal(await pagina.evaluate(() => document.activeElement.id), 'qr-cerrar');
    await pagina.keyboard.press('Escape');
    await pagina.waitForFunction(() => !document.getElementById('qr').open);
    assert.equal(await pagina.evaluate(() => document.activeElement.id), 'mostrar-qr');
    await cerrar();
    // A session whose link passes what a QR code holds, in either form.
    const larga = Array.from({ length: 3000 }, (_, i) => (i % 2 === 0 ? '1\n' : `${i}\n`));
    const otra = await abrir({ direccion: `${servidor.origen}/${enlaceDe(larga)}`, menuEntero: false });
    await esperarPaso(otra.pagina, 3000);
    await pulsar(otra.pagina, '#mostrar-qr');
    await otra.pagina.waitForFunction(() => document.getElementById('qr').open);
    assert.match(await otra.pagina.$eval('#qr-texto', (e) => e.textContent), /^El enlace es demasiado largo para un código QR \(\d+ bytes; caben 2953\)/);
    assert.equal(await otra.pagina.$eval('#qr-dibujo', (e) => e.hidden), true);
    await otra.cerrar();
  });

  en(['chromium'], '"Copiar enlace" puts the link on the clipboard: the address, or from disk the published one', async ({ abrir, pulsar, navegador }) => {
    // As a visitor grants them: for the served page and for pages opened from disk.
    for (const origen of [servidor.origen, 'file://']) {
      await navegador.defaultBrowserContext().overridePermissions(origen,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    }
    const lector = await navegador.newPage();
    await lector.goto(`${servidor.origen}/licencias.txt`);
    const portapapeles = async () => {
      await lector.bringToFront();
      return lector.evaluate(() => navigator.clipboard.readText());
    };

    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/#entrada=1%0A6%0A` });
    await teclear(pagina, '3');
    await pagina.bringToFront();
    await pulsar(pagina, '#copiar');
    await pagina.waitForFunction(() => document.getElementById('copiado').textContent !== '');
    assert.equal(await portapapeles(), `${servidor.origen}/${enlaceDe(['1\n', '6\n', '3\n'])}`);
    await revisarAccesibilidad(pagina, 'with the link copied');
    await cerrar();

    // From disk, where the page names no published address: the file's, said to open here only.
    const local = await abrir({ direccion: `${desdeElDisco}#entrada=1%0A6%0A` });
    await local.pagina.bringToFront();
    await pulsar(local.pagina, '#copiar');
    await local.pagina.waitForFunction(() => document.getElementById('copiado').textContent !== '');
    assert.equal(await portapapeles(), `${desdeElDisco}${enlaceDe(['1\n', '6\n'])}`);
    assert.match(await local.pagina.$eval('#copiado', (e) => e.textContent), /solo se abre en ella/);
    await local.cerrar();

    // The page built with the address it is published at.
    const carpeta = mkdtempSync(join(tmpdir(), 'pila-publicada-'));
    try {
      execFileSync(process.execPath, [fileURLToPath(new URL('../armar.mjs', import.meta.url)), carpeta,
        process.env.PILA_MODULO, process.env.PILA_LINEAS, 'https://example.org/pila/']);
      const publicada = await abrir({ direccion: `${pathToFileURL(join(carpeta, 'index.html')).href}#entrada=1%0A6%0A` });
      await publicada.pagina.bringToFront();
      await pulsar(publicada.pagina, '#copiar');
      await publicada.pagina.waitForFunction(() => document.getElementById('copiado').textContent !== '');
      assert.equal(await portapapeles(), `https://example.org/pila/${enlaceDe(['1\n', '6\n'])}`);
      // Its QR code holds the published address too (read in the page in front).
      await publicada.pagina.bringToFront();
      await pulsar(publicada.pagina, '#mostrar-qr');
      await publicada.pagina.waitForFunction(() => document.getElementById('qr').open);
      assert.deepEqual(loQueAbre(leerQr(await publicada.pagina.evaluate(pixelesDelQr))), loQueAbre(`https://example.org/pila/${enlaceDe(['1\n', '6\n'])}`));
      assert.match(await publicada.pagina.$eval('#qr-texto', (e) => e.textContent), /página publicada/);
      await publicada.cerrar();
    } finally {
      rmSync(carpeta, { recursive: true, force: true });
    }
    await lector.close();
  });
});

describe('the start', () => {
  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'the first menu is on screen in the first frame, and the program\'s own takes its place with nothing seen to change', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir({
      menuEntero: false,
      antes: () => {
        // What each frame shows of the transcript and where the input is, from the first
        // frame until the program is ready for a line and a frame after.
        window.cuadros = [];
        const mirar = () => {
          const registro = document.getElementById('registro');
          if (registro) {
            window.cuadros.push({ texto: registro.innerText, entrada: document.getElementById('entrada').getBoundingClientRect().top,
              alto: registro.getBoundingClientRect().height, lista: performance.getEntriesByName('pila-lista').length > 0 });
          }
          if (window.cuadros.filter((c) => c.lista).length < 2) requestAnimationFrame(mirar);
        };
        requestAnimationFrame(mirar);
      },
    });
    await pagina.waitForFunction(() => window.cuadros.filter((c) => c.lista).length >= 2);
    const cuadros = await pagina.evaluate(() => window.cuadros);
    assert.ok(cuadros.length >= 2 && !cuadros[0].lista, 'the first frame comes before the program runs');
    assert.equal(cuadros[0].texto.replace(/\n+$/, ''), menu.replace(/\n+$/, ''), 'the menu in the first frame');
    for (const cuadro of cuadros) assert.deepEqual({ ...cuadro, lista: null }, { ...cuadros[0], lista: null });
    assert.equal(await textoDe(pagina), menu);
    assert.equal(await pagina.$$eval('#registro .trozo', (trozos) => trozos.length), 1, 'one menu, the program\'s');
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'opened from disk, it runs, draws the stack and replays an address', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir({ direccion: `${desdeElDisco}#entrada=1%0A8%0A` });
    await esperarTexto(pagina, `Que dato? 8\nDato Apilado\n${menu}`);
    assert.deepEqual(await pilaDe(pagina), pilaEsperada([8]));
    await teclear(pagina, '3');
    await esperarTexto(pagina, `3\nEl dato del tope es 8\n${menu}`);
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi'], '"Ejecutar de nuevo" retries a module that failed to compile', async ({ abrir }) => {
    // The module does not compile, as one cut short would, in the background or on the
    // page's thread, until the test mends it.
    const { pagina, cerrar } = await abrir({
      menuEntero: false,
      antes: () => {
        const compilar = WebAssembly.compile;
        let roto = true;
        window.arreglarElModulo = () => { roto = false; };
        WebAssembly.compile = (bytes) => (roto ? Promise.reject(new WebAssembly.CompileError('cut short')) : compilar.call(WebAssembly, bytes));
        WebAssembly.Module = new Proxy(WebAssembly.Module, {
          construct(clase, argumentos) {
            if (roto) throw new WebAssembly.CompileError('cut short');
            return Reflect.construct(clase, argumentos);
          },
        });
      },
    });
    assert.equal(await esperarEstado(pagina), 'error: cut short');
    assert.equal(await textoDe(pagina), '');
    await pagina.evaluate(() => { window.arreglarElModulo(); });
    await pagina.click('#otra');
    await esperarTexto(pagina, menu);
    await teclear(pagina, '5');
    assert.equal(await esperarEstado(pagina), 'estado de salida 0');
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi'], 'without JavaScript, or without WebAssembly, a sentence says so', async ({ abrir, configuracion, navegador }) => {
    const pagina = await navegador.newPage();
    await pagina.setJavaScriptEnabled(false);
    await pagina.goto(`${servidor.origen}/`);
    assert.match(await pagina.$eval('noscript', (e) => e.textContent), /necesita JavaScript/);
    assert.equal(await pagina.$eval('#programa', (e) => e.hidden), true, 'no empty box without JavaScript');
    await pagina.close();

    if (configuracion.sinJspi) return;
    const { pagina: sinWasm, cerrar } = await abrir({ menuEntero: false, antes: () => { delete globalThis.WebAssembly; } });
    await sinWasm.waitForFunction(() => !document.getElementById('aviso').hidden);
    assert.match(await sinWasm.$eval('#aviso', (e) => e.textContent), /no ejecuta WebAssembly/);
    assert.equal(await sinWasm.$eval('#programa', (e) => e.hidden), true, 'no empty box without WebAssembly');
    await cerrar();
  });

  en(['chromium'], 'the page\'s policy allows only its own hashes and the compiling of its module', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir();
    const politica = await pagina.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    assert.doesNotMatch(politica, /'unsafe-inline'|'unsafe-eval'|\*/);
    assert.match(politica, /default-src 'none'/);
    // (Its start, the call right after the module that has the start compile it, the one
    // after its code that has the start run it once the first frame is on screen, its code,
    // and the QR code's encoder, run when a QR code is first asked for.)
    assert.match(politica, /script-src 'sha256-[^']+' 'sha256-[^']+' 'sha256-[^']+' 'sha256-[^']+' 'sha256-[^']+' 'wasm-unsafe-eval'/);
    await cerrar();
  });
});

describe('long sessions', () => {
  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], 'a long session: the document is as tall as its content, PageUp and PageDown scroll back', async ({ abrir, configuracion }) => {
    const { pagina, cerrar } = await abrir();
    await pegar(pagina, '4\n'.repeat(60));
    await pagina.waitForFunction(() => document.getElementById('registro').textContent.split('\n').length > 480);
    await esperarEspera(pagina);
    const alto = await pagina.evaluate(() => {
      const principal = document.querySelector('main');
      return { documento: document.documentElement.scrollHeight,
        contenido: Math.ceil(principal.getBoundingClientRect().bottom + window.scrollY) };
    });
    assert.ok(alto.documento <= Math.max(alto.contenido, configuracion.ventana.height),
      `the document is ${alto.documento} px tall for ${alto.contenido} px of content`);
    // The page scrolls to the end once a frame: the frame after the program began to wait
    // may still be to come.
    const alFinal = await pagina.waitForFunction(() => document.getElementById('terminal').scrollTop, { timeout: 5000 })
      .then((h) => h.jsonValue(), () => 0);
    assert.ok(alFinal > 0, 'the transcript is scrolled to its end');
    await pagina.focus('#entrada');
    await pagina.keyboard.press('PageUp');
    await pagina.waitForFunction((antes) => document.getElementById('terminal').scrollTop < antes, {}, alFinal);
    await pagina.keyboard.press('PageDown');
    await pagina.waitForFunction((antes) => document.getElementById('terminal').scrollTop >= antes - 1, {}, alFinal);
    assert.equal(await pagina.evaluate(() => document.activeElement.id), 'entrada');
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi', 'firefox'], '20,000 lines pasted at once: all are taken, the page draws frames throughout, the transcript keeps its latest lines', async ({ abrir }, t) => {
    const { pagina, cerrar } = await abrir();
    await pagina.evaluate(() => {
      window.cuadros = [];
      const contar = (momento) => { window.cuadros.push(momento); requestAnimationFrame(contar); };
      requestAnimationFrame(contar);
    });
    const inicio = await pagina.evaluate(() => performance.now());
    await pegar(pagina, `${'3\n'.repeat(19999)}5\n`);
    assert.equal(await esperarEstado(pagina, 60000), 'estado de salida 0');
    const medidas = await pagina.evaluate((desde) => {
      const hasta = performance.now();
      const cuadros = window.cuadros.filter((c) => c >= desde);
      let mayor = 0;
      for (let i = 1; i < cuadros.length; i += 1) mayor = Math.max(mayor, cuadros[i] - cuadros[i - 1]);
      const bloques = [...document.querySelectorAll('#registro .trozo')];
      return {
        cuadros: cuadros.length,
        mayor,
        tiempo: hasta - desde,
        bloques: bloques.length,
        masLargo: Math.max(...bloques.map((b) => b.textContent.split('\n').length - 1)),
        lineas: document.getElementById('registro').textContent.split('\n').length - 1,
        texto: document.getElementById('registro').textContent,
      };
    }, inicio);
    t.diagnostic(`taken in ${medidas.tiempo.toFixed(0)} ms, ${medidas.cuadros} frames, the longest wait between two ${medidas.mayor.toFixed(0)} ms`);
    assert.ok(medidas.cuadros >= 10, `only ${medidas.cuadros} frames were drawn while the lines were taken`);
    assert.ok(medidas.texto.endsWith(`${menu}3\nLa PILA esta vacia\n${menu}5\nchau\n`));
    assert.ok(medidas.lineas >= 2000 && medidas.lineas <= 2600, `the transcript keeps ${medidas.lineas} lines`);
    assert.ok(medidas.masLargo <= 64, `a block of ${medidas.masLargo} lines`);
    assert.ok(medidas.bloques <= 41, `${medidas.bloques} blocks`);
    // Steps through so long a session: one back takes "5" off the end; the first is the
    // first menu; the last lays out as much as the transcript keeps, ending as it did.
    await pagina.focus('#paso');
    await pagina.keyboard.press('ArrowLeft');
    await esperarPaso(pagina, 19999);
    assert.equal(await textoDe(pagina), medidas.texto.slice(0, -'5\nchau\n'.length));
    await pagina.keyboard.press('Home');
    await esperarPaso(pagina, 0);
    assert.equal(await textoDe(pagina), menu);
    await pagina.keyboard.press('End');
    await esperarPaso(pagina, 20000);
    const alFinal = await textoDe(pagina);
    const lineas = alFinal.split('\n').length - 1;
    assert.ok(medidas.texto.endsWith(alFinal) || alFinal.endsWith(medidas.texto), 'the last step as the run ended');
    assert.ok(lineas >= 2000 && lineas <= 2600, `the last step keeps ${lineas} lines`);
    await cerrar();
  });
});

describe('for every reader', () => {
  // (Chromium's tree of what a screen reader is given; Firefox's is not reached from here.)
  en(['chromium'], 'a screen reader is given the transcript as a region with its name, and the stack from its top down before the slots above it', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(['1\n', '5\n', '1\n', '6\n', '1\n', '7\n', '2\n'])}`,
      menuEntero: false });
    await esperarPaso(pagina, 7);
    const arbol = await pagina.accessibility.snapshot({ interestingOnly: false });
    const buscar = (nodo, rol, nombre) => (nodo.role === rol && nodo.name === nombre ? nodo
      : (nodo.children ?? []).map((hijo) => buscar(hijo, rol, nombre)).find(Boolean));
    assert.ok(buscar(arbol, 'region', 'Lo que escribe pila'), 'the transcript, a region with its name');
    // The steps' range is named by the step in words, so that it is read as "Paso k de n"
    // (Chromium's tree gives a range's value as its number, whatever its aria-valuetext).
    assert.ok(buscar(arbol, 'slider', 'Paso 7 de 7'), 'the range, named by its step');
    await pagina.focus('#paso');
    await pagina.keyboard.press('ArrowLeft');
    await esperarPaso(pagina, 6);
    assert.ok(buscar(await pagina.accessibility.snapshot({ interestingOnly: false }), 'slider', 'Paso 6 de 7'), 'and named anew at each step');
    const pila = buscar(arbol, 'list', 'La pila');
    assert.deepEqual((pila?.children ?? []).filter((hijo) => hijo.role === 'listitem').map((hijo) => hijo.name), [
      'casilla 1: 6, el tope', 'casilla 0: 5',
      ...[10, 9, 8, 7, 6, 5, 4, 3].map((i) => `casilla ${i}, fuera de la pila: guarda 0`),
      'casilla 2, fuera de la pila: guarda 7',
    ]);
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi'], 'a screen reader hears each slot for what it is, and only what is new', async ({ abrir, pulsar }) => {
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(['1\n', '42\n', '1\n', '-7\n', '2\n'])}`, menuEntero: false });
    await esperarPaso(pagina, 5);
    // Each slot's name, slot 0 first, whatever order they are read in.
    const nombres = async () => {
      const lista = await pagina.accessibility.snapshot({ root: await pagina.$('ol'), interestingOnly: false });
      const porCasilla = [];
      for (const { name: nombre } of lista.children) porCasilla[Number(/^casilla (\d+)/.exec(nombre)[1])] = nombre;
      return porCasilla;
    };
    const enLaPila = await nombres();
    assert.equal(enLaPila[0], 'casilla 0: 42, el tope');
    assert.equal(enLaPila[1], 'casilla 1, fuera de la pila: guarda \u22127');
    assert.equal(enLaPila[2], 'casilla 2, fuera de la pila: guarda 0');
    assert.equal(await pagina.$eval('#paso', (e) => e.getAttribute('aria-valuetext')), 'Paso 5 de 5');
    // A line typed: what it did and what the program wrote, the menu once and without its
    // row of hyphens, and the transcript is not read out.
    const opciones = menu.split('\n').filter((linea) => /[0-9A-Za-z]/.test(linea)).join(', ');
    await teclear(pagina, '3');
    await pagina.waitForFunction((esperado) => document.getElementById('anuncio').textContent === esperado, {},
      `Paso 6: el dato del tope es 42: nada cambia. El programa escribe: El dato del tope es 42 El menú: ${opciones}.`);
    // A pop and a choice not on the menu sound different; the menu is not said again.
    await teclear(pagina, '2');
    await pagina.waitForFunction((esperado) => document.getElementById('anuncio').textContent === esperado, {},
      'Paso 7: desapilar. Tope 0 \u2192 \u22121; el 42 queda en la casilla 0, fuera de la pila.');
    await teclear(pagina, '9');
    await pagina.waitForFunction((esperado) => document.getElementById('anuncio').textContent === esperado, {},
      `Paso 8: ${citado('9')} no es una opción del menú: el programa vuelve a escribirlo; nada cambia.`);
    await pulsar(pagina, '#anterior');
    await esperarPaso(pagina, 7);
    await pulsar(pagina, '#anterior');
    await esperarPaso(pagina, 6);
    await pulsar(pagina, '#anterior');
    await esperarPaso(pagina, 5);
    // A step: its sentence, and no block of the transcript read again.
    assert.equal(await pagina.$eval('#anuncio', (e) => e.textContent),
      'Paso 5: desapilar. Tope 1 \u2192 0; el \u22127 queda en la casilla 1, fuera de la pila.');
    await pulsar(pagina, '#anterior');
    await esperarPaso(pagina, 4);
    assert.equal(await pagina.$eval('#anuncio', (e) => e.textContent), 'Paso 4: apilar \u22127 en la casilla 1. Cantidad 1 \u2192 2.');
    assert.deepEqual(await nombres().then((l) => l.slice(0, 2)), ['casilla 0: 42', 'casilla 1: \u22127, el tope']);
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi'], 'the changed slot is marked in forced colours, its flash readable, still with reduced motion', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir({ direccion: `${servidor.origen}/${enlaceDe(['1\n', '0\n'])}`, menuEntero: false });
    await esperarPaso(pagina, 2);
    const marca = () => pagina.$eval('.pila li[data-cambiada]', (e) => {
      const estilo = getComputedStyle(e);
      return { casilla: e.dataset.casilla, borde: `${estilo.outlineStyle} ${estilo.outlineWidth}`, animacion: estilo.animationName };
    });
    assert.deepEqual(await marca(), { casilla: '0', borde: 'solid 3px', animacion: 'cambiada' }, 'a 0 pushed onto fresh memory');
    // (puppeteer does not name forced colours: the protocol does.)
    const cdp = await pagina.createCDPSession();
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    assert.equal(await pagina.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
    assert.equal((await marca()).borde, 'solid 3px', 'in forced colours');
    await cdp.send('Emulation.setEmulatedMedia', { features: [] });
    await pagina.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    assert.equal((await marca()).animacion, 'none', 'no flash with reduced motion');
    for (const esquema of ['light', 'dark']) {
      await pagina.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: esquema }]);
      // The colour the flash starts from, as its keyframes give it, under the slot's text.
      const [destello, texto] = await pagina.$eval('.pila li[data-cambiada]', (e) => {
        const reglas = [...document.styleSheets].flatMap((hoja) => [...hoja.cssRules])
          .flatMap((regla) => (regla.cssRules ? [regla, ...regla.cssRules] : [regla]));
        const fotogramas = reglas.find((regla) => regla instanceof CSSKeyframesRule && regla.name === 'cambiada');
        const prueba = document.createElement('span');
        prueba.style.color = fotogramas.cssRules[0].style.backgroundColor;
        e.append(prueba);
        const colores = [getComputedStyle(prueba).color, getComputedStyle(e).color];
        prueba.remove();
        return colores;
      });
      assert.ok(contraste(destello, texto) >= 4.5, `${esquema}: the flash ${destello} under ${texto}`);
    }
    await cerrar();
  });

  en(['chromium', 'telefono', 'sin-jspi'], 'axe-core finds no violation, on load and after a session', async ({ abrir, pulsar }) => {
    const { pagina, cerrar } = await abrir();
    await revisarAccesibilidad(pagina, 'on load');
    for (const linea of ['1', '-5', '1', '$10', '3', '4']) {
      await teclear(pagina, linea);
      await esperarEspera(pagina);
    }
    await revisarAccesibilidad(pagina, 'during a session');
    await teclear(pagina, '5');
    await esperarEstado(pagina);
    await revisarAccesibilidad(pagina, 'after a session');
    await pulsar(pagina, '#anterior');
    await esperarPaso(pagina, 6);
    assert.equal(await pagina.$eval('#nota-del-paso', (e) => e.hidden), false);
    await revisarAccesibilidad(pagina, 'at an earlier step');
    const figura = await pagina.accessibility.snapshot({ root: await pagina.$('figure'), interestingOnly: false });
    assert.equal(figura.name, 'La pila, en la memoria del programa', 'the figure has a name');
    await cerrar();

    const ilegible = await abrir({ direccion: `${servidor.origen}/#entrada=1%0A%E0%A4%A` });
    await revisarAccesibilidad(ilegible.pagina, 'with a link that cannot be read');
    await ilegible.cerrar();
  });
});

describe('on screens and on paper', () => {
  en(['chromium'], 'the box has a visible edge and the input looks like a field, in both colour schemes; paper gets it all', async ({ abrir }) => {
    const { pagina, cerrar } = await abrir();
    for (const esquema of ['light', 'dark']) {
      await pagina.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: esquema }]);
      const { borde, pagina: fondo, campo, caja, linea } = await pagina.evaluate(() => {
        const estilo = (id) => getComputedStyle(document.getElementById(id));
        return { borde: estilo('terminal').borderTopColor, caja: estilo('terminal').backgroundColor,
          pagina: getComputedStyle(document.body).backgroundColor, campo: estilo('entrada').backgroundColor,
          linea: estilo('entrada').borderBottomWidth };
      });
      assert.ok(contraste(borde, fondo) >= 3, `${esquema}: the edge ${borde} on ${fondo}`);
      assert.notEqual(campo, caja, `${esquema}: the input has a background of its own`);
      assert.ok(parseFloat(linea) >= 2, `${esquema}: the input is underlined`);
    }
    await cerrar();
  });

  en(['chromium'], 'printed, in either scheme: ink on paper, the program from the first page, memory with each step', async ({ abrirParaImprimir }) => {
    const { pagina, cerrar } = await abrirParaImprimir();
    // Both at once: puppeteer's emulateMediaType and emulateMediaFeatures each reset the other.
    const cdp = await pagina.createCDPSession();
    for (const esquema of ['light', 'dark']) {
      await cdp.send('Emulation.setEmulatedMedia', { media: 'print', features: [{ name: 'prefers-color-scheme', value: esquema }] });
      const impreso = await pagina.evaluate(() => {
        const partes = [...document.querySelectorAll('h1, main > p, #registro, figcaption, .pila li, .cuentas p, .folleto h2, .pasos-del-folleto h3, .pasos-del-folleto p, .memoria-del-paso span')];
        return {
          colores: partes.map((e) => [e.id || e.tagName, getComputedStyle(e).color]),
          fondos: [document.body, document.getElementById('terminal'), ...document.querySelectorAll('.pila li, .pasos-del-folleto li')]
            .map((e) => getComputedStyle(e).backgroundColor),
          todo: document.getElementById('terminal').scrollHeight,
          visto: document.getElementById('terminal').clientHeight,
        };
      });
      for (const [parte, color] of impreso.colores) {
        assert.ok(contraste(color, 'rgb(255, 255, 255)') >= 4.5, `${esquema}: ${parte} printed ${color} on white`);
      }
      for (const fondo of impreso.fondos) {
        assert.ok(/rgba\(0, 0, 0, 0\)/.test(fondo) || contraste(fondo, 'rgb(255, 255, 255)') < 1.2, `${esquema}: a ${fondo} background`);
      }
      assert.ok(impreso.todo <= impreso.visto + 1, `${esquema}: printed, ${impreso.visto} px of ${impreso.todo} px show`);
    }
    const paginas = textoImpreso(await pagina.pdf({ format: 'A4', printBackground: true }));
    assert.match(paginas[0], /Escoja una opcion/, 'the program on the first page');
    assert.match(paginas.join(''), /tope = 0[\s\S]*cantidad = 1/, 'the picture printed');
    assert.match(paginas.join(''), /Paso 45 de 45[\s\S]*Paso 45: la pila/, 'the step printed, and what it did');
    await cerrar();
  });

  en(['chromium', 'firefox'], 'printed, a lesson is a handout: each step once, its line, sentence and note and memory small, several to a page, the menu once', async ({ abrirParaImprimir, pulsar }) => {
    const { pagina, cerrar } = await abrirParaImprimir();
    await pagina.$eval('#paso', (rango) => { rango.value = '4'; rango.dispatchEvent(new Event('input')); });
    await esperarPaso(pagina, 4);
    await pulsar(pagina, '.anotar summary');
    await pagina.focus('#escribir-nota');
    await pagina.keyboard.type('El −7 sigue en la casilla 1.');
    const paginas = textoImpreso(await pagina.pdf({ format: 'A4' }));
    const todo = paginas.join('\n');
    assert.equal(todo.match(/Escoja una opcion/g)?.length, 1, 'the menu once');
    for (let k = 0; k <= 45; k += 1) {
      assert.equal(todo.match(new RegExp(`Paso ${k} de 45`, 'g'))?.length, 1, `step ${k} once`);
    }
    assert.match(todo, /Paso 2 de 45: «.?42.?»[\s\S]*Paso 2: apilar 42 en la casilla 0/, 'a step\'s line and its sentence');
    assert.match(todo, /Nota: El −7 sigue en la casilla 1\./, 'the note');
    assert.match(todo, /tope = 0 · cantidad = 1/, 'memory, small');
    assert.ok(paginas.filter((texto) => texto.trim() !== '').length <= 4, `${paginas.length} pages`);
    await cerrar();
  });

  en(['firefox'], 'printed: the program from the first page, memory with each step', async ({ abrirParaImprimir }) => {
    const { pagina, cerrar } = await abrirParaImprimir();
    const paginas = textoImpreso(await pagina.pdf({ format: 'A4' }));
    assert.match(paginas[0], /Escoja una opcion/, 'the program on the first page');
    assert.match(paginas.join(''), /tope = 0[\s\S]*cantidad = 1/, 'the picture printed');
    assert.match(paginas.join(''), /Paso 45 de 45[\s\S]*Paso 45: la pila/, 'the step printed, and what it did');
    await cerrar();
  });

  en(['telefono'], 'nothing is cut off at 360 px, and the picture stays in sight while typing, the keyboard up or not', async ({ abrir, configuracion }) => {
    for (const alto of [640, 300]) {
      const { pagina, cerrar } = await abrir({ ventana: { ...configuracion.ventana, height: alto } });
      for (const dato of ['11', '22', '33', '44']) {
        await teclear(pagina, '1');
        await esperarTexto(pagina, 'Que dato? ');
        await teclear(pagina, dato);
        await esperarTexto(pagina, `Que dato? ${dato}\nDato Apilado\n${menu}`);
      }
      await teclear(pagina, '1');
      await esperarTexto(pagina, 'Que dato? ');
      // The frame that brings the cursor into sight.
      await pagina.evaluate(() => new Promise((listo) => { requestAnimationFrame(() => requestAnimationFrame(listo)); }));
      const medidas = await pagina.evaluate(() => {
        const caja = (e) => e.getBoundingClientRect();
        const dentro = (e) => caja(e).top >= 0 && caja(e).bottom <= window.innerHeight
          && caja(e).left >= 0 && caja(e).right <= window.innerWidth;
        const lista = document.querySelector('[aria-label="La pila"]');
        return {
          ancho: document.documentElement.scrollWidth,
          partes: ['terminal', 'enviar', 'fin', 'entrada', 'pila', 'paso', 'copiar'].map((id) => caja(document.getElementById(id)).right),
          enfocada: document.activeElement.id,
          pila: dentro(lista),
          tope: dentro(lista.firstElementChild),
          entrada: dentro(document.getElementById('entrada')),
        };
      });
      assert.ok(medidas.ancho <= 360, `the page is ${medidas.ancho} px wide`);
      for (const derecha of medidas.partes) assert.ok(derecha <= 360, `${derecha} px`);
      assert.equal(medidas.enfocada, 'entrada');
      assert.ok(medidas.entrada, `360 × ${alto}: the input is in sight`);
      assert.ok(medidas.tope, `360 × ${alto}: the top slot is in sight`);
      if (alto === 640) assert.ok(medidas.pila, '360 × 640: the whole picture is in sight');
      await cerrar();
    }
  });

  en(['telefono'], 'on a phone: opened at a step, the steps and the top are in sight; on a short screen the input is never under the picture; nothing is wider than its box at 320 px', async ({ abrir, configuracion }) => {
    const abierta = await abrir({ direccion: `${servidor.origen}/${enlaceDe(lineasDeLaLeccion, { paso: 12 })}`, menuEntero: false });
    await esperarPaso(abierta.pagina, 12);
    await abierta.pagina.evaluate(() => new Promise((listo) => { requestAnimationFrame(() => requestAnimationFrame(listo)); }));
    const vistas = await abierta.pagina.evaluate(() => {
      const caja = (e) => e.getBoundingClientRect().toJSON();
      const dibujo = caja(document.querySelector('.dibujo'));
      return ['paso', 'en-palabras', 'siguiente'].map((id) => [id, caja(document.getElementById(id)), dibujo])
        .concat([['tope', caja(document.querySelector('.pila li[aria-current]')), null]]);
    });
    for (const [parte, r, dibujo] of vistas) {
      assert.ok(r.top >= 0 && r.bottom <= 640 && r.right <= 360, `360 × 640 at step 12: ${parte} in sight (${JSON.stringify(r)})`);
      if (dibujo) assert.ok(r.top >= dibujo.bottom || r.bottom <= dibujo.top, `${parte} under the picture`);
    }
    await abierta.cerrar();

    // At 320 px the stack full of the widest numbers, "cantidad = 11" beside it.
    const llena = enlaceDe(new Array(11).fill('1\n-2147483648\n'));
    for (const [ancho, alto, direccion] of [[360, 240], [320, 200], [360, 180], [320, 640, llena]]) {
      const { pagina, cerrar } = await abrir({ ventana: { ...configuracion.ventana, width: ancho, height: alto },
        direccion: `${servidor.origen}/${direccion ?? ''}`, menuEntero: false });
      await esperarTexto(pagina, menu);
      for (const linea of ['1', '-2147483648', '1', '11', '1']) {
        await teclear(pagina, linea);
        await esperarEspera(pagina);
      }
      await pagina.evaluate(() => new Promise((listo) => { requestAnimationFrame(() => requestAnimationFrame(listo)); }));
      const medidas = await pagina.evaluate(() => {
        const caja = (e) => e.getBoundingClientRect().toJSON();
        const anchas = [...document.querySelectorAll('.programa *')]
          // (but what is only read out, one pixel wide)
          .filter((e) => e.getClientRects().length > 0 && e.clientWidth > 1 && e.scrollWidth > e.clientWidth + 1
            && getComputedStyle(e).overflowX !== 'auto')
          .map((e) => `${e.id || e.className || e.tagName}: ${e.scrollWidth} > ${e.clientWidth}`);
        const filas = [...document.querySelectorAll('.pila li')].map((e) => e.getBoundingClientRect().height);
        return { entrada: caja(document.getElementById('entrada')), dibujo: caja(document.querySelector('.dibujo')),
          ancho: document.documentElement.scrollWidth, anchas, filas,
          cantidad: document.querySelector('#cantidad .junto').getClientRects().length };
      });
      const donde = `${ancho} × ${alto}`;
      const { entrada, dibujo } = medidas;
      assert.ok(entrada.top >= 0 && entrada.bottom <= alto, `${donde}: the input in sight (${JSON.stringify(entrada)})`);
      assert.ok(entrada.top >= dibujo.bottom || entrada.bottom <= dibujo.top, `${donde}: the input under the picture`);
      assert.ok(medidas.ancho <= ancho, `${donde}: the page is ${medidas.ancho} px wide`);
      assert.deepEqual(medidas.anchas, [], `${donde}: wider than their boxes`);
      // (The top's row has a thicker edge; a wrapped one would be twice as tall.)
      assert.ok(Math.max(...medidas.filas) < 1.5 * Math.min(...medidas.filas), `${donde}: a slot's row wraps (${medidas.filas})`);
      assert.equal(medidas.cantidad, 1, `${donde}: the count wraps`);
      await cerrar();
    }
  });
});

// The text of each page of a PDF, as poppler's pdftotext reads it.
function textoImpreso(pdf) {
  const carpeta = mkdtempSync(join(tmpdir(), 'pila-impreso-'));
  try {
    writeFileSync(join(carpeta, 'pagina.pdf'), pdf);
    return execFileSync('pdftotext', ['-layout', join(carpeta, 'pagina.pdf'), '-'], { encoding: 'utf8' }).split('\f');
  } finally {
    rmSync(carpeta, { recursive: true, force: true });
  }
}

// WCAG's contrast ratio of two colours given as CSS rgb().
function contraste(uno, otro) {
  const luminancia = (color) => {
    const [r, g, b] = color.match(/[\d.]+/g).slice(0, 3).map((c) => {
      const v = Number(c) / 255;
      return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [claro, oscuro] = [luminancia(uno), luminancia(otro)].sort((a, b) => b - a);
  return (claro + 0.05) / (oscuro + 0.05);
}
