// The program's own code beside the picture: its files as the sources hold them, each line
// numbered, those the step shown ran marked and the last of them (or the one walked to)
// pointed at, with the buttons that walk the step's lines one by one. The table of the
// program's lines (built into the page beside the module), its elements and which lines
// are marked are this module's.
import { anunciar } from './anuncio.js';
import { ponerAtributo, ponerTexto } from './dom.js';
import { CAMPOS_DE_VISITA } from './recorrido.js';
import * as sesion from './sesion.js';

const panel = document.getElementById('codigo-del-programa');
const fuentes = document.getElementById('fuentes');
const enPalabras = document.getElementById('linea-en-palabras');
const anterior = document.getElementById('linea-anterior');
const siguiente = document.getElementById('linea-siguiente');
const mando = document.querySelector('.mando-de-lineas');

let tabla = null;
let textos = null; // the shown files' lines, by file (textosDelPrograma)
let lineas = null; // lineas[file][n]: the element of line n (from 1) of a shown file, once laid out
let marcadas = []; // the elements marked now
let apuntada = null;

// The table of what each block of the program's code runs, and its shown files' text.
export function tablaDelPrograma() {
  tabla ??= JSON.parse(document.getElementById('lineas-del-programa').textContent);
  return tabla;
}

// The shown files' text, a line each, by file (null: a file not shown).
function textosDelPrograma() {
  textos ??= tablaDelPrograma().archivos.map((archivo) => (typeof archivo.texto === 'string' ? archivo.texto.replace(/\n$/, '').split('\n') : null));
  return textos;
}

// The files laid out once, when first shown: a list of lines each, its number and its text.
function ponerFuentes() {
  if (lineas !== null) return;
  lineas = tablaDelPrograma().archivos.map((archivo, a) => {
    if (textosDelPrograma()[a] === null) return null;
    const titulo = document.createElement('h2');
    titulo.textContent = archivo.ruta;
    const lista = document.createElement('ol');
    lista.className = 'fuente';
    lista.setAttribute('aria-label', archivo.ruta);
    const suyas = [null];
    textosDelPrograma()[a].forEach((texto, i) => {
      const linea = document.createElement('li');
      const marca = document.createElement('span');
      marca.className = 'marca';
      marca.setAttribute('aria-hidden', 'true');
      const numero = document.createElement('span');
      numero.className = 'numero';
      numero.textContent = String(i + 1);
      const codigo = document.createElement('code');
      codigo.textContent = texto;
      linea.append(marca, numero, codigo);
      suyas.push(linea);
    });
    lista.append(...suyas.slice(1));
    fuentes.append(titulo, lista);
    return suyas;
  });
}

const archivoDe = (codigo) => Math.floor(codigo / 65536);
const lineaDe = (codigo) => codigo % 65536;

// The line of the program at visit j of step k: its file's path, its number and its text.
export function lineaDelPrograma(k, j) {
  const { archivos } = tablaDelPrograma();
  const codigo = sesion.recorridos[k].visitas[j * CAMPOS_DE_VISITA];
  const n = lineaDe(codigo);
  return { ruta: archivos[archivoDe(codigo)].ruta, n, texto: textosDelPrograma()[archivoDe(codigo)][n - 1].trim() };
}

// What the panel shows for the step shown: its lines marked up to the one shown, that one
// pointed at and kept in view within the code's own box. Closed, it shows nothing (and the
// step's lines are not asked for): opened, it is brought up to date.
export function ponerCodigo() {
  if (!panel.open) return;
  const k = sesion.pasoMostrado();
  const cuantas = k < 0 ? 0 : sesion.lineasDelPaso(k);
  const j = sesion.lineaMostrada();
  ponerAtributo(anterior, 'aria-disabled', String(cuantas === 0 || j <= 0));
  ponerAtributo(siguiente, 'aria-disabled', String(cuantas === 0 || j >= cuantas - 1));
  ponerFuentes();
  for (const linea of marcadas) {
    ponerAtributo(linea, 'data-corrio', null);
    linea.firstChild.textContent = '';
  }
  marcadas = [];
  if (apuntada) ponerAtributo(apuntada, 'aria-current', null);
  apuntada = null;
  if (cuantas === 0) {
    ponerTexto(enPalabras, k < 0 ? '' : 'No se sabe qué líneas del programa corrieron en este paso.');
    return;
  }
  const { visitas } = sesion.recorridos[k];
  for (let i = 0; i <= j; i += 1) {
    const codigo = visitas[i * CAMPOS_DE_VISITA];
    const linea = lineas[archivoDe(codigo)]?.[lineaDe(codigo)];
    if (!linea || linea.hasAttribute('data-corrio')) continue;
    linea.setAttribute('data-corrio', '');
    linea.firstChild.textContent = '•';
    marcadas.push(linea);
  }
  const { ruta, n } = lineaDelPrograma(k, j);
  apuntada = lineas[archivoDe(visitas[j * CAMPOS_DE_VISITA])][n];
  apuntada.setAttribute('aria-current', 'step');
  apuntada.firstChild.textContent = '▶';
  ponerTexto(enPalabras, `Línea ${j + 1} de ${cuantas} del paso ${k}: ${ruta}, línea ${n}`);
  // Into view in the code's box (which its lines are placed in), not the page: what the
  // visitor types stays where it is.
  enLaCaja(fuentes.clientHeight);
}

// The line pointed at within the first `alto` pixels the code's box shows.
function enLaCaja(alto) {
  const arriba = apuntada.offsetTop;
  if (arriba < fuentes.scrollTop || arriba + apuntada.offsetHeight > fuentes.scrollTop + alto) {
    fuentes.scrollTop = Math.max(0, arriba - alto / 3);
  }
}

// Walked to, or the code opened: the line and the buttons in the window, the page scrolled
// no more than it takes; where they are not, the buttons at the top of what the window shows
// (below the picture a phone holds there) and the line in the part of the box below them,
// however short (a page zoomed in).
export function lineaALaVista() {
  if (!panel.open || !apuntada) return;
  const arriba = parseFloat(getComputedStyle(document.documentElement).scrollPaddingTop) || 0;
  const visto = (elemento) => {
    const caja = elemento.getBoundingClientRect();
    return caja.top >= arriba - 0.5 && caja.bottom <= innerHeight + 0.5;
  };
  if (visto(apuntada) && visto(mando)) return;
  mando.scrollIntoView({ block: 'start' });
  enLaCaja(Math.max(apuntada.offsetHeight, Math.min(fuentes.clientHeight, innerHeight - fuentes.getBoundingClientRect().top)));
}

// The line shown in words: its number, its file and its text ('' where none is known).
export function lineaEnPalabras() {
  const k = sesion.pasoMostrado();
  if (k < 0 || sesion.lineasDelPaso(k) === 0) return '';
  const { ruta, n, texto } = lineaDelPrograma(k, sesion.lineaMostrada());
  return `Línea ${n} de ${ruta}: ${texto}`;
}

// Said when a line is walked to.
export function decirLinea() {
  const dicha = lineaEnPalabras();
  if (dicha !== '') anunciar(dicha);
}

export const codigoAbierto = () => panel.open;
export function abrirCodigo() {
  panel.open = true;
}

// The buttons and the keys of the code's box: `verLinea(j)` walks to line j of the step shown;
// opened, the panel shows the step.
export function escucharCodigo(verLinea) {
  const mover = (cuanto) => {
    const k = sesion.pasoMostrado();
    const cuantas = k < 0 ? 0 : sesion.lineasDelPaso(k);
    if (cuantas === 0) return;
    const j = Math.min(cuantas - 1, Math.max(0, cuanto(sesion.lineaMostrada(), cuantas)));
    if (j !== sesion.lineaMostrada()) verLinea(j);
  };
  anterior.addEventListener('click', () => {
    if (anterior.getAttribute('aria-disabled') !== 'true') mover((j) => j - 1);
  });
  siguiente.addEventListener('click', () => {
    if (siguiente.getAttribute('aria-disabled') !== 'true') mover((j) => j + 1);
  });
  panel.addEventListener('keydown', (evento) => {
    if (evento.altKey || evento.ctrlKey || evento.metaKey || evento.target.closest('summary')) return;
    const movidas = {
      ArrowLeft: (j) => j - 1, ArrowUp: (j) => j - 1, ArrowRight: (j) => j + 1, ArrowDown: (j) => j + 1, Home: () => 0, End: (j, n) => n - 1,
    };
    if (!(evento.key in movidas)) return;
    evento.preventDefault();
    mover(movidas[evento.key]);
  });
  panel.addEventListener('toggle', () => {
    ponerCodigo();
    lineaALaVista();
  });
}
