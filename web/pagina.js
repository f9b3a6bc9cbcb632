// The page: wires the program (ejecutor.js, whose code comes before this one in the page)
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
let historia = []; // historia[k]: what the program wrote (and the lines echoed) from step k - 1 to step k
let escritoAhora = ''; // written since the last step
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

// The transcript on the page.
let porMostrar = ''; // written, not yet on the page
let trozo = null; // the block that takes the next whole lines
let lineasEnTrozo = 0;
let cuadroPedido = false;
let pasosPorDibujar = false; // a step was added: the picture and the range are to be brought up to date
let alCursor = true; // a line was given: once the program waits, the input is brought into view

// Whole lines into the transcript's blocks, the unfinished one beside the input.
function volcar() {
  if (porMostrar === '') return;
  const todo = texto.data + porMostrar;
  porMostrar = '';
  const hastaElUltimoSalto = todo.lastIndexOf('\n') + 1;
  let desde = 0;
  while (desde < hastaElUltimoSalto) {
    if (trozo === null || lineasEnTrozo === LINEAS_POR_TROZO) abrirTrozo();
    let hasta = desde;
    while (hasta < hastaElUltimoSalto && lineasEnTrozo < LINEAS_POR_TROZO) {
      hasta = todo.indexOf('\n', hasta) + 1;
      lineasEnTrozo += 1;
    }
    trozo.append(todo.slice(desde, hasta));
    desde = hasta;
  }
  texto.data = todo.slice(hastaElUltimoSalto);
}

function abrirTrozo() {
  trozo = document.createElement('div');
  trozo.className = 'trozo';
  registro.insertBefore(trozo, actual);
  lineasEnTrozo = 0;
  if (registro.childElementCount - 1 > TROZOS_GUARDADOS) registro.firstElementChild.remove();
}

// The transcript as it stood at step k (or now, for null), from its latest lines back as
// far as the transcript keeps: the cost does not grow with the session.
function redibujarRegistro(k) {
  for (const bloque of [...registro.querySelectorAll('.trozo')]) bloque.remove();
  trozo = null;
  texto.data = '';
  const piezas = k === null ? [escritoAhora] : [];
  let saltos = 0;
  for (let j = k === null ? historia.length - 1 : Math.min(k, historia.length - 1);
    j >= 0 && saltos <= LINEAS_POR_TROZO * TROZOS_GUARDADOS; j -= 1) {
    piezas.push(historia[j]);
    for (let i = historia[j].indexOf('\n'); i !== -1; i = historia[j].indexOf('\n', i + 1)) saltos += 1;
  }
  porMostrar = piezas.reverse().join('');
  volcar();
}

// The step whose state is shown: the one asked for, or the latest there is.
function pasoMostrado() {
  return Math.min(visto ?? lineas.length, pasos.length - 1);
}

function dibujar() {
  const k = pasoMostrado();
  if (k < 0) {
    // No program yet, or none that ran: no memory to show.
    for (const casilla of casillas) {
      casilla.textContent = '';
      for (const atributo of ['data-resto', 'aria-current', 'data-cambiada']) casilla.removeAttribute(atributo);
    }
    topeEscrito.textContent = '';
    cantidadEscrita.textContent = '';
    return;
  }
  const { valores, tope, cantidad } = pasos[k];
  const antes = k > 0 ? pasos[k - 1] : null;
  casillas.forEach((casilla, i) => {
    const enLaPila = i <= tope;
    const valor = enLaPila ? String(valores[i]) : '';
    if (casilla.textContent !== valor) casilla.textContent = valor;
    // What memory still holds above the top: shown faded, and not as part of the stack.
    if (enLaPila) casilla.removeAttribute('data-resto');
    else casilla.setAttribute('data-resto', String(valores[i]));
    if (i === tope) casilla.setAttribute('aria-current', 'true');
    else casilla.removeAttribute('aria-current');
    if (antes !== null && antes.valores[i] !== valores[i]) casilla.setAttribute('data-cambiada', 'true');
    else casilla.removeAttribute('data-cambiada');
  });
  lista.dataset.tope = String(tope);
  const movido = (nombre, ahora, previo) => (antes !== null && previo !== ahora
    ? `${nombre} = ${ahora} (antes ${previo})` : `${nombre} = ${ahora}`);
  topeEscrito.textContent = movido('tope', tope, antes?.tope);
  cantidadEscrita.textContent = movido('cantidad', cantidad, antes?.cantidad);
  topeEscrito.toggleAttribute('data-movido', antes !== null && antes.tope !== tope);
}

// The range, the step in words and what the input and the buttons show, for the step shown.
function ponerPasos() {
  const ultimo = lineas.length;
  const k = visto ?? ultimo;
  rango.max = String(ultimo);
  rango.value = String(k);
  const palabras = `Paso ${k} de ${ultimo}`;
  rango.setAttribute('aria-valuetext', palabras);
  enPalabras.textContent = palabras;
  saltos.primero.setAttribute('aria-disabled', String(k === 0));
  saltos.anterior.setAttribute('aria-disabled', String(k === 0));
  saltos.siguiente.setAttribute('aria-disabled', String(k === ultimo));
  saltos.ultimo.setAttribute('aria-disabled', String(k === ultimo));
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
  if (acabado) terminal.tabIndex = 0;
  else terminal.removeAttribute('tabindex');
  const entradaCerrada = visto === null && lineas.length > 0 && lineas[lineas.length - 1] === null;
  fin.disabled = entradaCerrada;
  enviarBoton.disabled = entradaCerrada;
  if (acabado) {
    if (terminado.falla) {
      estado.textContent = `error: ${terminado.falla.message}`;
      significado.textContent = 'El programa no pudo ejecutarse en este navegador.';
    } else {
      estado.textContent = `estado de salida ${terminado.resultado}`;
      significado.textContent = SIGNIFICADOS[terminado.resultado] ?? FALLA;
    }
  } else {
    estado.textContent = '';
    significado.textContent = '';
    const pide = texto.data.endsWith('Que dato? ') ? PIDE_DATO : PIDE_OPCION;
    if (instruccion.textContent !== pide) instruccion.textContent = pide;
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
  redibujarRegistro(nuevo);
  pasosPorDibujar = true;
  alDia();
  anotarEnlace();
}

// What the program writes goes into the session, and onto the page when the latest step is
// shown; output while an earlier step is shown brings the latest back.
function mostrar(trozoDeTexto) {
  if (tomadas < callar) return;
  escritoAhora += trozoDeTexto;
  if (visto !== null) {
    verPaso(null);
    return;
  }
  porMostrar += trozoDeTexto;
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
  historia.push(escritoAhora);
  escritoAhora = '';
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

function leer(mia) {
  if (mia !== generacion) return new Promise(() => {});
  if (cola.length === 0) {
    if (pasoPedido !== null) {
      const k = pasoPedido;
      pasoPedido = null;
      verPaso(k);
    } else {
      alDia();
    }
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
  historia = historia.slice(0, k + 1);
  escritoAhora = '';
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
  redibujarRegistro(null);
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
  if (retorno && historia.length > 0) {
    historia[historia.length - 1] += '\r';
    if (visto === null) porMostrar += '\r';
  }
  terminado = falla === null ? { paso: pasos.length - 1, resultado } : { paso: -1, falla };
  pasosPorDibujar = true;
  if (pasoPedido !== null) {
    const k = pasoPedido;
    pasoPedido = null;
    verPaso(k);
  } else {
    alDia();
  }
  if (visto === null) otra.focus();
}

// A session of its own: the lines an address holds (none for a fresh run), replayed as if
// typed, and shown at the step it asks for.
function empezar({ lineas: dadas = [], paso = null, ilegible = null } = {}) {
  generacion += 1;
  lineas = [];
  pasos = [];
  historia = [];
  escritoAhora = '';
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
