// The page: wires the program (ejecutor.js, whose code comes before this one in the page)
// to the transcript, the input line, its controls and the picture of the stack. What the
// program writes is shown as it writes it, CR LF as a line break. What is typed is handed to
// the program a line at a time, as a terminal in canonical mode does, and echoed into the
// transcript when the program takes it: lines pasted together are taken one after another,
// each after the prompt it answers. Every line typed is kept in the address
// (#entrada=...), so that the address replays the session.

const programa = document.getElementById('programa');
const aviso = document.getElementById('aviso');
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
const casillas = [...document.getElementById('pila').children].reverse(); // slot 0 first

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

programa.hidden = false;
const texto = document.createTextNode('');
linea.append(texto);

let modulo = null; // the compiled program, once it compiled
let decodificador;
let cola = []; // lines typed that the program has not taken yet; null is end of input
let esperando = null; // the program's read waiting for input
let retorno = ''; // a CR written last, held until what follows it is seen
let porMostrar = ''; // written, not yet on the page
let trozo = null; // the block that takes the next whole lines
let lineasEnTrozo = 0;
let cuadroPedido = false;
let inicioDelTurno = 0;
let pilaPorDibujar = null; // the stack as the program last showed it, until it is drawn
let enlace = ''; // every line typed so far, encoded for the address
let enlacePendiente = null;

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

function dibujar() {
  if (pilaPorDibujar === null) return;
  const { valores, tope } = pilaPorDibujar;
  pilaPorDibujar = null;
  casillas.forEach((casilla, i) => {
    const valor = i <= tope ? String(valores[i]) : '';
    if (casilla.textContent !== valor) casilla.textContent = valor;
    if (i === tope) casilla.setAttribute('aria-current', 'true');
    else casilla.removeAttribute('aria-current');
  });
}

// Everything shown so far on the page: once a frame while the program runs on, and at once
// when it waits or ends (alDia). The end of the transcript is brought into view in the
// frame, the one place that lays the page out.
function ponerEnLaPagina() {
  volcar();
  dibujar();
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
  });
}

function mostrar(trozoDeTexto) {
  porMostrar += trozoDeTexto;
  pedirCuadro();
}

function escribir(bytes) {
  let nuevo = retorno + decodificador.decode(bytes, { stream: true });
  retorno = nuevo.endsWith('\r') ? '\r' : '';
  if (retorno) nuevo = nuevo.slice(0, -1);
  mostrar(nuevo.replaceAll('\r\n', '\n'));
}

function mirar(pila) {
  pilaPorDibujar = pila;
}

const codificador = new TextEncoder();

// The next line typed, echoed as the program takes it.
function tomar() {
  const siguiente = cola.shift();
  if (siguiente === null) return null;
  mostrar(siguiente);
  return codificador.encode(siguiente);
}

const turno = () => new Promise((seguir) => { setTimeout(seguir, 0); });

function leer() {
  if (cola.length === 0) {
    alDia();
    return new Promise((resolver) => { esperando = resolver; });
  }
  if (performance.now() - inicioDelTurno < TURNO) return tomar();
  return turno().then(() => {
    inicioDelTurno = performance.now();
    return tomar();
  });
}

function dar(siguiente) {
  if (siguiente !== null) anotar(siguiente);
  cola.push(siguiente);
  if (esperando) {
    const resolver = esperando;
    esperando = null;
    inicioDelTurno = performance.now();
    resolver(tomar());
  }
}

// The address holds every line typed, each with its LF, and replays them when opened.
function anotar(siguiente) {
  enlace += encodeURIComponent(siguiente);
  if (enlacePendiente === null) {
    enlacePendiente = setTimeout(() => {
      enlacePendiente = null;
      history.replaceState(null, '', PREFIJO_DEL_ENLACE + enlace);
    }, PAUSA_DEL_ENLACE);
  }
}

function olvidarEnlace() {
  clearTimeout(enlacePendiente);
  enlacePendiente = null;
  enlace = '';
  history.replaceState(null, '', location.pathname + location.search);
}

// The lines an address holds, as the user typed them; none if it holds none, or holds
// something that is not a session's.
function lineasDelEnlace() {
  if (!location.hash.startsWith(PREFIJO_DEL_ENLACE)) return [];
  let tecleado;
  try {
    tecleado = decodeURIComponent(location.hash.slice(PREFIJO_DEL_ENLACE.length));
  } catch {
    return [];
  }
  return tecleado.match(/[^\n]*\n|[^\n]+$/g) ?? [];
}

// A line as typed, with its LF (or without, for Ctrl-D on a typed line).
function enviar(linea, conSalto) {
  dar(conSalto ? `${linea}\n` : linea);
}

function enviarLaLinea() {
  enviar(entrada.value, true);
  entrada.value = '';
}

function terminarEntrada() {
  if (entrada.value !== '') enviar(entrada.value, false);
  entrada.value = '';
  dar(null);
  fin.disabled = true;
  enviarBoton.disabled = true;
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

// A native input drops the line ends of what is pasted: every whole line is sent, as if
// typed, and what follows the last line end stays in the input.
entrada.addEventListener('paste', (evento) => {
  const pegado = evento.clipboardData?.getData('text') ?? '';
  if (!/[\r\n]/.test(pegado)) return;
  evento.preventDefault();
  const { value, selectionStart, selectionEnd } = entrada;
  const lineas = (value.slice(0, selectionStart) + pegado + value.slice(selectionEnd)).split(/\r\n|\n|\r/);
  const resto = lineas.pop();
  for (const una of lineas) enviar(una, true);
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

function mostrarEstado(resultado) {
  estado.textContent = `estado de salida ${resultado}`;
  significado.textContent = SIGNIFICADOS[resultado] ?? FALLA;
}

// A fresh run; the first keeps what was typed while the page was starting, and the lines
// the address holds.
async function correr(primera) {
  if (!primera) {
    for (const bloque of [...registro.querySelectorAll('.trozo')]) bloque.remove();
    cola = [];
    entrada.value = '';
    olvidarEnlace();
  }
  trozo = null;
  texto.data = '';
  porMostrar = '';
  estado.textContent = '';
  significado.textContent = '';
  decodificador = new TextDecoder();
  esperando = null;
  retorno = '';
  pilaPorDibujar = { valores: [], tope: -1 };
  dibujar();
  entrada.hidden = false;
  enviarBoton.hidden = false;
  enviarBoton.disabled = false;
  fin.hidden = false;
  fin.disabled = false;
  otra.hidden = true;
  terminal.removeAttribute('tabindex');
  // The first run's input has the focus by its autofocus, taken in the first frame.
  if (!primera) entrada.focus();
  inicioDelTurno = performance.now();
  let resultado = null;
  let falla = null;
  try {
    modulo ??= await compilar();
    resultado = await ejecutar(modulo, { leer, escribir, mirar });
  } catch (error) {
    falla = error;
  }
  if (retorno) mostrar('\r');
  alDia();
  entrada.hidden = true;
  enviarBoton.hidden = true;
  fin.hidden = true;
  // With the input gone, the transcript still scrolls from the keyboard.
  terminal.tabIndex = 0;
  if (falla === null) {
    mostrarEstado(resultado);
  } else {
    estado.textContent = `error: ${falla.message}`;
    significado.textContent = 'El programa no pudo ejecutarse en este navegador.';
  }
  otra.hidden = false;
  otra.focus();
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

otra.addEventListener('click', () => {
  correr(false);
});

if (typeof WebAssembly !== 'object') {
  programa.hidden = true;
  aviso.textContent = 'Este navegador no ejecuta WebAssembly, y el programa lo necesita: ábrala en otro, o permítalo en este.';
  aviso.hidden = false;
} else {
  for (const una of lineasDelEnlace()) {
    // A last piece with no LF stays in the input, as it was typed.
    if (una.endsWith('\n')) dar(una);
    else entrada.value = una;
  }
  correr(true);
}
