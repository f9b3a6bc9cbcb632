// The page: wires the program (ejecutor.mjs, whose code comes before this one in the page)
// to the transcript, the input line, its controls, the steps and the picture of the stack.
// What the program writes is shown as it writes it, CR LF as a line break. What is typed is
// handed to the program a line at a time, as a terminal in canonical mode does, and echoed
// into the transcript when the program takes it: lines pasted together are taken one after
// another, each after the prompt it answers.
//
// A session is the lines given and, for each step (the program waiting after k lines, or
// ended), what it had written by then and a copy of its stack as its memory held it. Any
// step can be shown again; a line typed at an earlier step drops the later ones, and the
// program is run again, unseen, on the lines kept, to wait where the step shows it. Every
// line is kept in the address (#entrada=...&paso=K), so that the address replays the session.

const programa = document.getElementById('programa');
const aviso = document.getElementById('aviso');
const alerta = document.getElementById('alerta');
const instruccion = document.getElementById('instruccion');
const terminal = document.getElementById('terminal');
const registro = document.getElementById('registro');
const actual = document.getElementById('actual');
const linea = document.getElementById('linea');
const entrada = document.getElementById('entrada');
const enviarBoton = document.getElementById('enviar');
const fin = document.getElementById('fin');
const estado = document.getElementById('estado');
const significado = document.getElementById('significado');
const otra = document.getElementById('otra');
const rango = document.getElementById('paso');
const enPalabras = document.getElementById('en-palabras');
const notaDelPaso = document.getElementById('nota-del-paso');
const saltos = {
  primero: document.getElementById('primero'),
  anterior: document.getElementById('anterior'),
  siguiente: document.getElementById('siguiente'),
  ultimo: document.getElementById('ultimo'),
};
const copiar = document.getElementById('copiar');
const copiado = document.getElementById('copiado');
const aMano = document.getElementById('a-mano');
const direccion = document.getElementById('direccion');
const lista = document.getElementById('pila');
const casillas = [...lista.children].reverse(); // slot 0 first
const topeEscrito = document.getElementById('tope');
const cantidadEscrita = document.getElementById('cantidad');

// The transcript keeps its latest lines only, as a terminal's scrollback does: blocks of
// LINEAS_POR_TROZO lines, at most TROZOS_GUARDADOS of them (2,560 lines).
const LINEAS_POR_TROZO = 64;
const TROZOS_GUARDADOS = 40;
// Lines already queued are taken in runs of at most this long (ms), each followed by a
// turn of the browser's, so that a long paste never freezes the page.
const TURNO = 25;
// The address is brought up to date at most this often (ms): browsers refuse a flood of
// history changes.
const PAUSA_DEL_ENLACE = 250;
const PREFIJO_DEL_ENLACE = '#entrada=';

const SIGNIFICADOS = {
  0: 'La ejecución terminó.',
  106: 'Lo escrito no es un número.',
};
const FALLA = 'Falló la entrada o la salida del programa.';
const PIDE_OPCION = 'Escriba el número de una opción del menú y pulse Enter o «Enviar».';
const PIDE_DATO = 'Escriba el número que se apila y pulse Enter o «Enviar».';

programa.hidden = false;
// At once, not by autofocus (which Chromium applies only at the next frame): keys typed
// from the moment the page starts go to the input.
entrada.focus();
const texto = document.createTextNode('');
linea.append(texto);

// The session.
let lineas = []; // every line given, as typed, with its LF (none for Ctrl-D on typed text); null is end of input
let pasos = []; // pasos[k]: the stack as memory held it when the program waited after k lines (the last one: ended)
let transcripcion = ''; // all the program wrote, and the lines echoed, CR LF as LF
let finDelPaso = []; // finDelPaso[k]: how much of it there was at step k
let terminado = null; // once the run ended: { paso, resultado } or { paso, falla }
let visto = null; // the step shown, or null: the latest, following the program
let pasoPedido = null; // the step an address asks for, shown once its lines are replayed

// The address: every line given, encoded, and where each one ends in it.
let enlace = '';
let finesDelEnlace = [];
let restoDelEnlace = ''; // a last piece with no LF, in the input as the address gave it
let enlaceIlegible = false; // an address that could not be read stays until the visitor types
let enlacePendiente = null;

// The run: the program, working through the session's lines.
let modulo = null; // the compiled program, once it compiled
let generacion = 0; // which run is the current one; an older one is left waiting for ever
let decodificador;
let cola = []; // lines given that the program has not taken yet
let tomadas = 0; // lines the program has taken
let callar = 0; // steps already in the session: the run goes through them unseen
let esperando = null; // the program's read waiting for input
let retorno = ''; // a CR written last, held until what follows it is seen
let inicioDelTurno = 0;

// The transcript on the page: a stretch of it that ends where the step shown ends, its whole
// lines in blocks of LINEAS_POR_TROZO (so that a new line lays out only its block), the
// unfinished one beside the input.
let bloques = []; // { elemento, desde, hasta, lineas }: the whole lines transcripcion[desde, hasta)
let lineasMostradas = 0;
let mostradoHasta = 0;
let cuadroPedido = false;
let pasosPorDibujar = false; // a step was added: the picture and the range are to be brought up to date
let alCursor = true; // a line was given: once the program waits, the input is brought into view

const VENTANA = LINEAS_POR_TROZO * TROZOS_GUARDADOS;

// Brings the page to the end of the step shown (or of all there is): a few lines added or
// taken off its end cost what they lay out, however long the session; a jump further than
// the transcript keeps lays out as much as it keeps.
function volcar() {
  const objetivo = visto === null ? transcripcion.length : finDelPaso[Math.min(visto, finDelPaso.length - 1)] ?? 0;
  if (objetivo === mostradoHasta) return;
  const hasta = transcripcion.lastIndexOf('\n', objetivo - 1) + 1;
  if (objetivo < mostradoHasta) recortar(hasta);
  extender(hasta);
  texto.data = transcripcion.slice(hasta, objetivo);
  mostradoHasta = objetivo;
}

// The whole lines shown end at `hasta`, which is before their end.
function recortar(hasta) {
  while (bloques.length > 0 && bloques[bloques.length - 1].desde >= hasta) quitarBloque(bloques.pop());
  const ultimo = bloques[bloques.length - 1];
  if (ultimo && ultimo.hasta > hasta) {
    lineasMostradas -= ultimo.lineas;
    ultimo.elemento.textContent = transcripcion.slice(ultimo.desde, hasta);
    ultimo.hasta = hasta;
    ultimo.lineas = contarLineas(ultimo.desde, hasta);
    lineasMostradas += ultimo.lineas;
  }
  // Too little left to scroll back through, where there is more: laid out anew.
  if (bloques.length > 0 && bloques[0].desde > 0 && lineasMostradas < VENTANA / 4) {
    while (bloques.length > 0) quitarBloque(bloques.pop());
  }
}

// Whole lines up to `hasta` after those shown: the latest VENTANA of them at most.
function extender(hasta) {
  let desde = bloques.length > 0 ? bloques[bloques.length - 1].hasta : null;
  if (desde !== null && desde >= hasta) return;
  if (desde === null || contarLineas(desde, hasta, VENTANA + 1) > VENTANA) {
    while (bloques.length > 0) quitarBloque(bloques.pop());
    desde = inicioDeLaVentana(hasta);
  }
  while (desde < hasta) {
    let bloque = bloques[bloques.length - 1];
    if (!bloque || bloque.lineas === LINEAS_POR_TROZO) bloque = abrirBloque(desde);
    let fin = desde;
    let lineas = 0;
    while (fin < hasta && bloque.lineas + lineas < LINEAS_POR_TROZO) {
      fin = transcripcion.indexOf('\n', fin) + 1;
      lineas += 1;
    }
    bloque.elemento.append(transcripcion.slice(desde, fin));
    bloque.hasta = fin;
    bloque.lineas += lineas;
    lineasMostradas += lineas;
    desde = fin;
  }
}

function abrirBloque(desde) {
  const elemento = document.createElement('div');
  elemento.className = 'trozo';
  registro.insertBefore(elemento, actual);
  const bloque = { elemento, desde, hasta: desde, lineas: 0 };
  bloques.push(bloque);
  if (bloques.length > TROZOS_GUARDADOS) quitarBloque(bloques.shift());
  return bloque;
}

function quitarBloque(bloque) {
  bloque.elemento.remove();
  lineasMostradas -= bloque.lineas;
}

// How many line ends transcripcion[desde, hasta) holds, counting no further than `tope`.
function contarLineas(desde, hasta, tope = Infinity) {
  let cuantas = 0;
  for (let i = transcripcion.indexOf('\n', desde); i !== -1 && i < hasta && cuantas < tope; i = transcripcion.indexOf('\n', i + 1)) {
    cuantas += 1;
  }
  return cuantas;
}

// Where the latest VENTANA whole lines before `hasta` begin.
function inicioDeLaVentana(hasta) {
  let inicio = hasta;
  for (let n = 0; n < VENTANA && inicio > 0; n += 1) inicio = transcripcion.lastIndexOf('\n', inicio - 2) + 1;
  return inicio;
}

function vaciarRegistro() {
  while (bloques.length > 0) quitarBloque(bloques.pop());
  texto.data = '';
  mostradoHasta = 0;
}

// The step whose state is shown: the one asked for, or the latest there is.
function pasoMostrado() {
  return Math.min(visto ?? lineas.length, pasos.length - 1);
}

// Attributes and texts are set only where they change: a step, like an answer, then lays out
// no more than what it changed.
function ponerAtributo(elemento, nombre, valor) {
  if (valor === null) {
    if (elemento.hasAttribute(nombre)) elemento.removeAttribute(nombre);
  } else if (elemento.getAttribute(nombre) !== valor) {
    elemento.setAttribute(nombre, valor);
  }
}

function ponerTexto(elemento, valor) {
  if (elemento.textContent !== valor) elemento.textContent = valor;
}

function dibujar() {
  const k = pasoMostrado();
  if (k < 0) {
    // No program yet, or none that ran: no memory to show.
    for (const casilla of casillas) {
      ponerTexto(casilla, '');
      for (const atributo of ['data-resto', 'aria-current', 'data-cambiada']) ponerAtributo(casilla, atributo, null);
    }
    ponerAtributo(lista, 'data-tope', null);
    ponerTexto(topeEscrito, '');
    ponerTexto(cantidadEscrita, '');
    return;
  }
  const { valores, tope, cantidad } = pasos[k];
  const antes = k > 0 ? pasos[k - 1] : null;
  casillas.forEach((casilla, i) => {
    const enLaPila = i <= tope;
    ponerTexto(casilla, enLaPila ? String(valores[i]) : '');
    // What memory still holds above the top: shown faded, and not as part of the stack.
    ponerAtributo(casilla, 'data-resto', enLaPila ? null : String(valores[i]));
    ponerAtributo(casilla, 'aria-current', i === tope ? 'true' : null);
    ponerAtributo(casilla, 'data-cambiada', antes !== null && antes.valores[i] !== valores[i] ? 'true' : null);
  });
  ponerAtributo(lista, 'data-tope', String(tope));
  const movido = (nombre, ahora, previo) => (antes !== null && previo !== ahora
    ? `${nombre} = ${ahora} (antes ${previo})` : `${nombre} = ${ahora}`);
  ponerTexto(topeEscrito, movido('tope', tope, antes?.tope));
  ponerTexto(cantidadEscrita, movido('cantidad', cantidad, antes?.cantidad));
  ponerAtributo(topeEscrito, 'data-movido', antes !== null && antes.tope !== tope ? '' : null);
}

// The range, the step in words and what the input and the buttons show, for the step shown.
function ponerPasos() {
  const ultimo = lineas.length;
  const k = visto ?? ultimo;
  if (rango.max !== String(ultimo)) rango.max = String(ultimo);
  if (rango.value !== String(k)) rango.value = String(k);
  const palabras = `Paso ${k} de ${ultimo}`;
  ponerAtributo(rango, 'aria-valuetext', palabras);
  ponerTexto(enPalabras, palabras);
  ponerAtributo(saltos.primero, 'aria-disabled', String(k === 0));
  ponerAtributo(saltos.anterior, 'aria-disabled', String(k === 0));
  ponerAtributo(saltos.siguiente, 'aria-disabled', String(k === ultimo));
  ponerAtributo(saltos.ultimo, 'aria-disabled', String(k === ultimo));
  const acabado = terminado !== null && pasoMostrado() >= terminado.paso;
  notaDelPaso.hidden = visto === null || acabado;
  ponerControles(acabado);
}

// The input and its buttons while the program waits at the step shown; the exit status and
// a fresh run once it has ended there.
function ponerControles(acabado) {
  const antes = entrada.hidden;
  entrada.hidden = acabado;
  enviarBoton.hidden = acabado;
  fin.hidden = acabado;
  otra.hidden = !acabado;
  // With the input gone, the transcript still scrolls from the keyboard.
  ponerAtributo(terminal, 'tabindex', acabado ? '0' : null);
  const entradaCerrada = visto === null && lineas.length > 0 && lineas[lineas.length - 1] === null;
  fin.disabled = entradaCerrada;
  enviarBoton.disabled = entradaCerrada;
  if (acabado) {
    if (terminado.falla) {
      ponerTexto(estado, `error: ${terminado.falla.message}`);
      ponerTexto(significado, 'El programa no pudo ejecutarse en este navegador.');
    } else {
      ponerTexto(estado, `estado de salida ${terminado.resultado}`);
      ponerTexto(significado, SIGNIFICADOS[terminado.resultado] ?? FALLA);
    }
  } else {
    ponerTexto(estado, '');
    ponerTexto(significado, '');
    ponerTexto(instruccion, texto.data.endsWith('Que dato? ') ? PIDE_DATO : PIDE_OPCION);
  }
  if (antes && !acabado && document.activeElement === otra) entrada.focus();
}

// Everything shown so far on the page: once a frame while the program runs on, and at once
// when it waits or ends (alDia). The end of the transcript is brought into view in the
// frame, the one place that lays the page out.
function ponerEnLaPagina() {
  volcar();
  if (pasosPorDibujar) {
    pasosPorDibujar = false;
    dibujar();
    ponerPasos();
  }
}

function alDia() {
  ponerEnLaPagina();
  pedirCuadro();
}

function pedirCuadro() {
  if (cuadroPedido) return;
  cuadroPedido = true;
  requestAnimationFrame(() => {
    cuadroPedido = false;
    ponerEnLaPagina();
    terminal.scrollTop = terminal.scrollHeight;
    // As a terminal does after a line typed: the cursor in sight (on a phone, below the
    // picture held at the top).
    if (alCursor && esperando !== null && document.activeElement === entrada) {
      alCursor = false;
      entrada.scrollIntoView({ block: 'nearest' });
    }
  });
}

// Shows step k (null or the last: the latest, following the program).
function verPaso(k) {
  const nuevo = k === null || k >= lineas.length ? null : Math.max(0, k);
  visto = nuevo;
  volcar();
  pasosPorDibujar = true;
  alDia();
  anotarEnlace();
}

// What the program writes goes into the session, and onto the page when the latest step is
// shown; output while an earlier step is shown brings the latest back.
function mostrar(trozoDeTexto) {
  if (tomadas < callar) return;
  transcripcion += trozoDeTexto;
  if (visto !== null) {
    verPaso(null);
    return;
  }
  pedirCuadro();
}

function escribir(mia, bytes) {
  if (mia !== generacion) return;
  let nuevo = retorno + decodificador.decode(bytes, { stream: true });
  retorno = nuevo.endsWith('\r') ? '\r' : '';
  if (retorno) nuevo = nuevo.slice(0, -1);
  mostrar(nuevo.replaceAll('\r\n', '\n'));
}

// Each time the program waits, and once it has ended, a step: what it wrote since the last
// one, and its stack as memory holds it.
function mirar(mia, pila) {
  if (mia !== generacion || tomadas !== pasos.length) return;
  pasos.push(pila);
  finDelPaso.push(transcripcion.length);
  pasosPorDibujar = true;
}

const codificador = new TextEncoder();

// The next line, echoed as the program takes it.
function tomar() {
  const siguiente = cola.shift();
  tomadas += 1;
  if (siguiente === null) return null;
  mostrar(siguiente);
  return codificador.encode(siguiente);
}

const turno = () => new Promise((seguir) => { setTimeout(seguir, 0); });

// The program waits, or has ended: the page up to date, at the step an address asked for
// once its lines are replayed.
function alEsperar() {
  if (pasoPedido === null) {
    alDia();
    return;
  }
  const k = pasoPedido;
  pasoPedido = null;
  verPaso(k);
}

function leer(mia) {
  if (mia !== generacion) return new Promise(() => {});
  if (cola.length === 0) {
    alEsperar();
    return new Promise((resolver) => { esperando = resolver; });
  }
  if (performance.now() - inicioDelTurno < TURNO) return tomar();
  return turno().then(() => {
    if (mia !== generacion) return new Promise(() => {});
    inicioDelTurno = performance.now();
    return tomar();
  });
}

// A line given by the visitor: at an earlier step, the later ones go first.
function dar(siguiente) {
  if (enlaceIlegible) {
    enlaceIlegible = false;
    alerta.hidden = true;
  }
  if (visto !== null) seguirDesde(visto);
  lineas.push(siguiente);
  if (siguiente !== null) {
    enlace += encodeURIComponent(siguiente);
    restoDelEnlace = '';
  }
  finesDelEnlace.push(enlace.length);
  cola.push(siguiente);
  pasosPorDibujar = true;
  alCursor = true;
  anotarEnlace();
  if (esperando) {
    const resolver = esperando;
    esperando = null;
    inicioDelTurno = performance.now();
    resolver(tomar());
  } else {
    pedirCuadro();
  }
}

// The session from step k on is dropped, and the program run again on the lines kept, unseen,
// to wait there for the next one.
function seguirDesde(k) {
  lineas = lineas.slice(0, k);
  finesDelEnlace = finesDelEnlace.slice(0, k);
  enlace = enlace.slice(0, k > 0 ? finesDelEnlace[k - 1] : 0);
  pasos = pasos.slice(0, k + 1);
  finDelPaso = finDelPaso.slice(0, k + 1);
  transcripcion = transcripcion.slice(0, finDelPaso[finDelPaso.length - 1] ?? 0);
  terminado = null;
  visto = null;
  correr();
}

// The address holds every line given, each with its LF, and the step shown if it is not
// the latest; it replays them when opened.
function anotarEnlace() {
  if (enlaceIlegible || enlacePendiente !== null) return;
  enlacePendiente = setTimeout(escribirEnlace, PAUSA_DEL_ENLACE);
}

function escribirEnlace() {
  clearTimeout(enlacePendiente);
  enlacePendiente = null;
  if (enlaceIlegible) return;
  const sesion = enlace + encodeURIComponent(restoDelEnlace);
  const nueva = sesion === '' && visto === null ? '' : `${PREFIJO_DEL_ENLACE}${sesion}${visto === null ? '' : `&paso=${visto}`}`;
  if (nueva !== location.hash) history.replaceState(null, '', nueva === '' ? location.pathname + location.search : nueva);
}

// The session an address holds: its lines as the visitor typed them, and the step asked for.
// An address that is not a session's holds none; one that was cut or mangled cannot be read.
function leerEnlace() {
  const fragmento = location.hash;
  if (!fragmento.startsWith(PREFIJO_DEL_ENLACE)) return { lineas: [], paso: null };
  const [codificado, ...resto] = fragmento.slice(PREFIJO_DEL_ENLACE.length).split('&');
  let tecleado;
  try {
    tecleado = decodeURIComponent(codificado);
  } catch {
    return { ilegible: lugarIlegible(codificado) };
  }
  const paso = resto.map((p) => /^paso=(\d+)$/.exec(p)).find(Boolean);
  return { lineas: tecleado.match(/[^\n]*\n|[^\n]+$/g) ?? [], paso: paso ? Number(paso[1]) : null };
}

// Where an encoded text stops being readable: a % without two hexadecimal digits, or a run of
// escapes that is not UTF-8.
function lugarIlegible(codificado) {
  const corte = /%(?![0-9A-Fa-f]{2})/.exec(codificado);
  let desde = corte ? corte.index : 0;
  if (corte) {
    // Back to the start of the character it cuts: the escapes of its bytes before it.
    while (desde >= 3 && /^%[89A-Fa-f][0-9A-Fa-f]$/.test(codificado.slice(desde - 3, desde))) desde -= 3;
  } else {
    for (const escapes of codificado.matchAll(/(?:%[0-9A-Fa-f]{2})+/g)) {
      try {
        decodeURIComponent(escapes[0]);
      } catch {
        desde = escapes.index;
        break;
      }
    }
  }
  const trozoIlegible = codificado.slice(desde, desde + 24);
  return `${desde > 0 ? '…' : ''}${trozoIlegible}${desde + 24 < codificado.length ? '…' : ''}`;
}

// A line as typed, with its LF (or without, for Ctrl-D on a typed line).
function enviar(texto, conSalto) {
  dar(conSalto ? `${texto}\n` : texto);
}

function enviarLaLinea() {
  enviar(entrada.value, true);
  entrada.value = '';
}

function terminarEntrada() {
  if (entrada.value !== '') enviar(entrada.value, false);
  entrada.value = '';
  dar(null);
}

entrada.addEventListener('keydown', (evento) => {
  if (evento.key === 'Enter') {
    evento.preventDefault();
    enviarLaLinea();
  } else if (evento.ctrlKey && (evento.key === 'd' || evento.key === 'D')) {
    // Ctrl-D: on an empty line, end of input; on a typed one, that much is given at once.
    evento.preventDefault();
    if (entrada.value === '') {
      terminarEntrada();
    } else {
      enviar(entrada.value, false);
      entrada.value = '';
    }
  } else if (evento.key === 'PageUp' || evento.key === 'PageDown') {
    // The transcript scrolls back and forth from the input, as a terminal's does.
    evento.preventDefault();
    const paso = Math.max(terminal.clientHeight - 2 * parseFloat(getComputedStyle(terminal).lineHeight), 20);
    terminal.scrollBy({ top: evento.key === 'PageUp' ? -paso : paso });
  }
});

// What the address left in the input is the visitor's to change: the address keeps it only
// until then.
entrada.addEventListener('input', () => {
  if (restoDelEnlace === '') return;
  restoDelEnlace = '';
  anotarEnlace();
});

// A native input drops the line ends of what is pasted: every whole line is sent, as if
// typed, and what follows the last line end stays in the input.
entrada.addEventListener('paste', (evento) => {
  const pegado = evento.clipboardData?.getData('text') ?? '';
  if (!/[\r\n]/.test(pegado)) return;
  evento.preventDefault();
  const { value, selectionStart, selectionEnd } = entrada;
  const partes = (value.slice(0, selectionStart) + pegado + value.slice(selectionEnd)).split(/\r\n|\n|\r/);
  const resto = partes.pop();
  for (const una of partes) enviar(una, true);
  entrada.value = resto;
  entrada.setSelectionRange(resto.length, resto.length);
});

// The buttons leave the focus, and a phone's keyboard, in the input.
for (const boton of [enviarBoton, fin]) {
  boton.addEventListener('pointerdown', (evento) => { evento.preventDefault(); });
  boton.addEventListener('mousedown', (evento) => { evento.preventDefault(); });
}
enviarBoton.addEventListener('click', () => {
  enviarLaLinea();
  entrada.focus();
});
fin.addEventListener('click', () => {
  terminarEntrada();
});

terminal.addEventListener('click', () => {
  if (!entrada.hidden && String(window.getSelection()) === '') entrada.focus();
});

// The steps: the range's own keys and the four buttons.
rango.addEventListener('input', () => {
  verPaso(Number(rango.value));
});
const destinos = {
  primero: () => 0,
  anterior: () => (visto ?? lineas.length) - 1,
  siguiente: () => (visto ?? lineas.length) + 1,
  ultimo: () => null,
};
for (const [nombre, boton] of Object.entries(saltos)) {
  boton.addEventListener('click', () => {
    if (boton.getAttribute('aria-disabled') === 'true') return;
    verPaso(destinos[nombre]());
  });
}

// The link to this session, for a class: the address over http(s); from disk, the same
// session on the page's published address where the page was built with one.
copiar.addEventListener('click', async () => {
  escribirEnlace();
  let enlaceACopiar = location.href;
  let nota = 'Enlace copiado.';
  if (location.protocol === 'file:') {
    const publicada = document.querySelector('link[rel="canonical"]');
    if (publicada) {
      enlaceACopiar = publicada.href.split('#')[0] + location.hash;
      nota = 'Enlace copiado: abre esta sesión en la página publicada.';
    } else {
      nota = 'Enlace copiado. Es el de un archivo de esta computadora: solo se abre en ella.';
    }
  }
  try {
    await navigator.clipboard.writeText(enlaceACopiar);
    aMano.hidden = true;
    copiado.textContent = nota;
  } catch {
    // No clipboard here (or it was refused): the link, selected, to copy by hand.
    direccion.value = enlaceACopiar;
    aMano.hidden = false;
    direccion.select();
    copiado.textContent = 'No se pudo copiar el enlace.';
  }
});

// A run of the program over the session's lines; the steps already in the session are gone
// through unseen. An older run still waiting is left waiting, for ever.
async function correr() {
  generacion += 1;
  const mia = generacion;
  cola = lineas.slice();
  tomadas = 0;
  callar = pasos.length;
  esperando = null;
  retorno = '';
  decodificador = new TextDecoder();
  inicioDelTurno = performance.now();
  volcar();
  dibujar();
  ponerPasos();
  let resultado = null;
  let falla = null;
  try {
    modulo ??= await compilar();
    resultado = await ejecutar(modulo, {
      leer: () => leer(mia),
      escribir: (bytes) => escribir(mia, bytes),
      mirar: (pila) => mirar(mia, pila),
    });
  } catch (error) {
    falla = error;
  }
  if (mia !== generacion) return;
  if (retorno && finDelPaso.length > 0) {
    transcripcion += '\r';
    finDelPaso[finDelPaso.length - 1] += 1;
  }
  terminado = falla === null ? { paso: pasos.length - 1, resultado } : { paso: -1, falla };
  pasosPorDibujar = true;
  alEsperar();
  if (visto === null) otra.focus();
}

// A session of its own: the lines an address holds (none for a fresh run), replayed as if
// typed, and shown at the step it asks for.
function empezar({ lineas: dadas = [], paso = null, ilegible = null } = {}) {
  generacion += 1;
  lineas = [];
  pasos = [];
  transcripcion = '';
  finDelPaso = [];
  vaciarRegistro();
  terminado = null;
  visto = null;
  enlace = '';
  finesDelEnlace = [];
  restoDelEnlace = '';
  entrada.value = '';
  copiado.textContent = '';
  aMano.hidden = true;
  enlaceIlegible = ilegible !== null;
  alerta.hidden = !enlaceIlegible;
  if (enlaceIlegible) {
    alerta.textContent = `No se pudo leer la sesión del enlace: «${ilegible}» está cortado o mal copiado. `
      + 'La página empezó vacía, con una pila nueva.';
  }
  for (const una of dadas) {
    // A last piece with no LF stays in the input, as it was typed.
    if (una.endsWith('\n')) {
      lineas.push(una);
      enlace += encodeURIComponent(una);
      finesDelEnlace.push(enlace.length);
    } else {
      entrada.value = una;
      restoDelEnlace = una;
    }
  }
  pasoPedido = paso === null ? null : Math.min(paso, lineas.length);
  alCursor = true;
  correr();
  if (!entrada.hidden) entrada.focus();
}

// Compiled at once where the browser allows it for a module this small, so that the first
// menu is on the page's first frame; otherwise in the background.
function compilar() {
  const bytes = bytesDelModulo();
  try {
    return new WebAssembly.Module(bytes);
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
    return WebAssembly.compile(bytes);
  }
}

function bytesDelModulo() {
  const binario = atob(document.getElementById('modulo').textContent.trim());
  const bytes = new Uint8Array(binario.length);
  for (let i = 0; i < binario.length; i += 1) bytes[i] = binario.charCodeAt(i);
  return bytes;
}

// "Ejecutar de nuevo": an empty session, on purpose.
otra.addEventListener('click', () => {
  empezar();
  escribirEnlace();
  entrada.focus();
});

// A link followed in a tab that already has the page only changes the fragment.
window.addEventListener('hashchange', () => {
  empezar(leerEnlace());
});

if (typeof WebAssembly !== 'object') {
  programa.hidden = true;
  aviso.textContent = 'Este navegador no ejecuta WebAssembly, y el programa lo necesita: ábrala en otro, o permítalo en este.';
  aviso.hidden = false;
} else {
  empezar(leerEnlace());
}
