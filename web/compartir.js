// Sharing the session: its link copied, or shown as a QR code to project for a class. Its
// buttons, the dialog and the QR code's encoder, once run, are this module's.
import { ponerTexto } from './dom.js';
import { formaDelQr } from './enlace.js';
import { escribirEnlace } from './historia.js';

const copiar = document.getElementById('copiar');
const mostrarQrBoton = document.getElementById('mostrar-qr');
const qrDialogo = document.getElementById('qr');
const qrDibujo = document.getElementById('qr-dibujo');
const qrTexto = document.getElementById('qr-texto');
const qrCerrar = document.getElementById('qr-cerrar');
const copiado = document.getElementById('copiado');
const aMano = document.getElementById('a-mano');
const direccion = document.getElementById('direccion');

// The link to this session: the address over http(s); from disk, the same session on the
// page's published address where the page was built with one (else a file's link, which
// opens on this computer only).
function enlaceDeLaSesion() {
  escribirEnlace();
  if (location.protocol !== 'file:') return { enlace: location.href, donde: 'http' };
  const publicada = document.querySelector('link[rel="canonical"]');
  if (publicada) return { enlace: publicada.href.split('#')[0] + location.hash, donde: 'publicada' };
  return { enlace: location.href, donde: 'archivo' };
}

// The QR code: made in the page by uqr (built into it), its modules drawn as one SVG path,
// as large as the window allows, dark on light whatever the colour scheme, with the quiet
// zone of four modules a reader needs. It holds the link's start as bytes and the session in
// its short form of digits (enlace.js) where that makes fewer modules. Its error correction
// is the highest that keeps each module on this screen as large as a phone at the back of a
// room makes out (13.5 pixels: a blurred photo of the screen at 30% was read every time at
// 13.2, twice in twelve at 12.9 on a smaller screen), else the lowest, said to be too dense
// for the back of the room. A link longer than a QR code holds (2,953 bytes) is said so.
const SVG = 'http://www.w3.org/2000/svg';
const MODULO_LEIBLE_DE_LEJOS = 13.5;
let codificadorQr = null;
function codificar(forma, ecc) {
  if (codificadorQr === null) {
    const guion = document.createElement('script');
    guion.textContent = document.getElementById('codigo-qr').textContent;
    document.head.append(guion);
    codificadorQr = guion.codificar;
    guion.remove();
  }
  try {
    return typeof forma === 'string'
      ? codificadorQr.encode(forma, { ecc, boostEcc: true, border: 4 })
      : codificadorQr.enDosPartes(forma.inicio, forma.cifras, { ecc, border: 4 });
  } catch {
    return null; // too long for a QR code at that correction
  }
}
function dibujarQr(codigo) {
  const dibujo = document.createElementNS(SVG, 'svg');
  dibujo.setAttribute('viewBox', `0 0 ${codigo.size} ${codigo.size}`);
  dibujo.setAttribute('shape-rendering', 'crispEdges');
  dibujo.setAttribute('role', 'img');
  dibujo.setAttribute('aria-label', 'Código QR del enlace');
  const fondo = document.createElementNS(SVG, 'rect');
  fondo.setAttribute('width', String(codigo.size));
  fondo.setAttribute('height', String(codigo.size));
  fondo.setAttribute('fill', '#fff');
  const modulos = document.createElementNS(SVG, 'path');
  let trazo = '';
  codigo.data.forEach((fila, y) => fila.forEach((oscuro, x) => { if (oscuro) trazo += `M${x} ${y}h1v1h-1z`; }));
  modulos.setAttribute('d', trazo);
  modulos.setAttribute('fill', '#000');
  dibujo.append(fondo, modulos);
  qrDibujo.replaceChildren(dibujo);
}
function mostrarQr() {
  const { enlace: enlaceDelQr, donde } = enlaceDeLaSesion();
  const cifras = formaDelQr(location.hash);
  let forma = enlaceDelQr;
  let codigo = codificar(forma, 'L');
  if (cifras !== null) {
    const corta = { inicio: enlaceDelQr.slice(0, enlaceDelQr.indexOf('#') + 1), cifras };
    const conCifras = codificar(corta, 'L');
    if (conCifras !== null && (codigo === null || conCifras.size < codigo.size)) {
      forma = corta;
      codigo = conCifras;
    }
  }
  qrDibujo.replaceChildren();
  qrDibujo.hidden = codigo === null;
  if (codigo !== null) dibujarQr(codigo);
  const nota = {
    http: '',
    publicada: ' Abre esta sesión en la página publicada.',
    archivo: ' Es el de un archivo de esta computadora: solo se abre en ella.',
  }[donde];
  ponerTexto(qrTexto, codigo === null
    ? `El enlace es demasiado largo para un código QR (${new TextEncoder().encode(enlaceDelQr).length} bytes; caben 2953). Use «Copiar enlace».`
    : `Escanéelo para abrir esta sesión en el paso que se ve.${nota}`);
  qrDialogo.showModal();
  qrCerrar.focus();
  if (codigo === null) return;
  // The code's side on this screen, in its pixels, once laid out.
  const lado = qrDibujo.firstChild.getBoundingClientRect().width * devicePixelRatio;
  for (const ecc of ['H', 'Q', 'M']) {
    const otro = codificar(forma, ecc);
    if (otro !== null && lado / otro.size >= MODULO_LEIBLE_DE_LEJOS) {
      dibujarQr(otro);
      codigo = otro;
      break;
    }
  }
  const modulo = lado / codigo.size;
  if (modulo < MODULO_LEIBLE_DE_LEJOS) {
    ponerTexto(qrTexto, `${qrTexto.textContent} Con ${codigo.size} módulos por lado, en esta pantalla cada uno mide ${Math.floor(modulo)} píxeles: `
      + 'desde el fondo del aula puede no leerse; de cerca sí, o compártalo con «Copiar enlace».');
  }
}

async function copiarEnlace() {
  const { enlace: enlaceACopiar, donde } = enlaceDeLaSesion();
  const nota = {
    http: 'Enlace copiado.',
    publicada: 'Enlace copiado: abre esta sesión en la página publicada.',
    archivo: 'Enlace copiado. Es el de un archivo de esta computadora: solo se abre en ella.',
  }[donde];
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
}

// A session started: nothing said of the last one's link.
export function olvidarElEnlace() {
  copiado.textContent = '';
  aMano.hidden = true;
}

export function escucharCompartir() {
  copiar.addEventListener('click', copiarEnlace);
  mostrarQrBoton.addEventListener('click', mostrarQr);
  qrCerrar.addEventListener('click', () => { qrDialogo.close(); });
}
