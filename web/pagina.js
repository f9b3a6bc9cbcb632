// The page: wires the program (ejecutor.js) to the transcript, the input line and the two
// controls. What the program writes is appended as it writes it, CR LF shown as a line
// break. What is typed is handed to the program a line at a time, as a terminal in
// canonical mode does, and echoed into the transcript when the program takes it: lines
// pasted together are taken one after another, each after the prompt it answers.
import { ejecutar } from './ejecutor.js';

const terminal = document.getElementById('terminal');
const registro = document.getElementById('registro');
const entrada = document.getElementById('entrada');
const fin = document.getElementById('fin');
const estado = document.getElementById('estado');
const otra = document.getElementById('otra');

const modulo = fetch('pila.wasm')
  .then((respuesta) => {
    if (!respuesta.ok) throw new Error(`pila.wasm: ${respuesta.status}`);
    return respuesta.arrayBuffer();
  })
  .then((bytes) => WebAssembly.compile(bytes));

const codificador = new TextEncoder();
let decodificador;
let cola; // lines typed that the program has not taken yet; null is end of input
let esperando; // the program's read waiting for input
let retorno; // a CR written last, held until what follows it is seen

function mostrar(texto) {
  registro.append(texto);
  terminal.scrollTop = terminal.scrollHeight;
}

function escribir(bytes) {
  let texto = retorno + decodificador.decode(bytes, { stream: true });
  retorno = texto.endsWith('\r') ? '\r' : '';
  if (retorno) texto = texto.slice(0, -1);
  mostrar(texto.replaceAll('\r\n', '\n'));
}

// The next line typed, echoed as the program takes it.
function tomar() {
  const linea = cola.shift();
  if (linea === null) return null;
  mostrar(linea);
  return codificador.encode(linea);
}

function leer() {
  return cola.length > 0 ? tomar() : new Promise((resolver) => { esperando = resolver; });
}

function dar(linea) {
  cola.push(linea);
  if (esperando) {
    const resolver = esperando;
    esperando = null;
    resolver(tomar());
  }
}

// A line as typed, with its LF (or without, for Ctrl-D on a typed line).
function enviar(texto, conSalto) {
  dar(conSalto ? `${texto}\n` : texto);
}

function terminarEntrada() {
  if (entrada.value !== '') enviar(entrada.value, false);
  entrada.value = '';
  dar(null);
  fin.disabled = true;
}

entrada.addEventListener('keydown', (evento) => {
  if (evento.key === 'Enter') {
    evento.preventDefault();
    enviar(entrada.value, true);
    entrada.value = '';
  } else if (evento.ctrlKey && (evento.key === 'd' || evento.key === 'D')) {
    // Ctrl-D: on an empty line, end of input; on a typed one, that much is given at once.
    evento.preventDefault();
    if (entrada.value === '') {
      terminarEntrada();
    } else {
      enviar(entrada.value, false);
      entrada.value = '';
    }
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
  for (const linea of lineas) enviar(linea, true);
  entrada.value = resto;
  entrada.setSelectionRange(resto.length, resto.length);
});

fin.addEventListener('click', () => {
  terminarEntrada();
});

terminal.addEventListener('click', () => {
  if (!entrada.hidden && String(window.getSelection()) === '') entrada.focus();
});

async function correr() {
  registro.textContent = '';
  estado.textContent = '';
  decodificador = new TextDecoder();
  cola = [];
  esperando = null;
  retorno = '';
  entrada.value = '';
  entrada.hidden = false;
  fin.hidden = false;
  fin.disabled = false;
  otra.hidden = true;
  entrada.focus();
  let texto;
  try {
    const resultado = await ejecutar(await modulo, { leer, escribir });
    texto = `estado de salida ${resultado}`;
  } catch (error) {
    texto = `error: ${error.message}`;
  }
  if (retorno) mostrar('\r');
  entrada.hidden = true;
  fin.hidden = true;
  estado.textContent = texto;
  otra.hidden = false;
  otra.focus();
}

otra.addEventListener('click', () => {
  correr();
});

correr();
