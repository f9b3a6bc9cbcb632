// The form of a session's address: its lines encoded, the step shown, the end of input and a
// check; read back, mended where mail and chat clients mangled it, or said cut. No DOM: the
// address is given, and the session's parts are given to make one.
import { citar } from './frases.js';

// A session's address: its lines, each ended by a dot (a dot typed is %2E), then the step
// shown, the end of input, and last a check of all before it, so that an address cut
// anywhere is told from a whole one. The page's first addresses (#entrada=, each line end
// %0A) still open as they did.
const PREFIJO_DEL_ENLACE = '#s=';
const PREFIJO_ANTIGUO = '#entrada=';

// A line in the address: as encodeURIComponent writes it, a dot as %2E, and ( ) ! * ' too,
// which Markdown and linkifiers take for the link's end; its LF as a dot. (Links made before
// these five were encoded hold them bare, and open as they did.)
const escribirPieza = (texto) => encodeURIComponent(texto)
  .replace(/[.()!*']/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);
export const codificar = (una) => (una.endsWith('\n') ? `${escribirPieza(una.slice(0, -1))}.` : escribirPieza(una));

// The check that ends an address: FNV-1a of all before it, eight hexadecimal digits.
export function suma(texto) {
  let h = 0x811c9dc5;
  for (let i = 0; i < texto.length; i += 1) h = Math.imul(h ^ texto.charCodeAt(i), 0x01000193);
  return (h >>> 0).toString(16).padStart(8, '0');
}

// The longest address the page writes: under what every browser keeps (Firefox: 1 MiB).
export const LARGO_MAXIMO = 1000000;
// The session's address, and how many of its lines it holds: all of them, or, once the
// session is too long for an address, its first whole lines that fit. Of the session: its
// lines, their encoding (`enlace`) and where each ends in it, a last piece with no LF left in
// the input, and the step shown (null: the latest).
export function direccionDeLaSesion({
  lineas, enlace, finesDelEnlace, restoDelEnlace, visto, linea = null, notas = new Map(), prediciendo = false,
}) {
  const cerrada = lineas.length > 0 && lineas[lineas.length - 1] === null;
  if (enlace === '' && restoDelEnlace === '' && visto === null && !cerrada && notas.size === 0 && !prediciendo) {
    return { fragmento: '', caben: 0 };
  }
  const pasoYLinea = visto !== null && linea !== null ? `${visto}.${linea + 1}` : visto;
  const entera = armarDireccion(`${enlace}${codificar(restoDelEnlace)}`, pasoYLinea, cerrada, notas, prediciendo);
  if (entera.length <= LARGO_MAXIMO) return { fragmento: entera, caben: lineas.length };
  let caben = lineas.length;
  while (caben > 0 && finesDelEnlace[caben - 1] > LARGO_MAXIMO - 64) caben -= 1;
  const paso = visto !== null && visto <= caben ? pasoYLinea : null;
  const fragmento = armarDireccion(enlace.slice(0, finesDelEnlace[caben - 1] ?? 0), paso, caben > 0 && lineas[caben - 1] === null,
    new Map([...notas].filter(([k]) => k <= caben)), prediciendo);
  return { fragmento, caben };
}

// A teacher's notes, after the step and the end of input and inside the check: one field,
// `notas=`, each note its step, a dot, and its text written as a line is (its dots escaped),
// the notes separated by dots, in the order of their steps. `&predecir` opens the session to
// be predicted step by step.
function armarDireccion(datos, paso, cerrada, notas = new Map(), prediciendo = false) {
  let sesion = `${PREFIJO_DEL_ENLACE}${datos}`;
  if (paso !== null) sesion += `&paso=${paso}`;
  if (cerrada) sesion += '&fin';
  if (prediciendo) sesion += '&predecir';
  if (notas.size > 0) {
    sesion += `&notas=${[...notas].sort(([a], [b]) => a - b).map(([k, nota]) => `${k}.${escribirPieza(nota)}`).join('.')}`;
  }
  return `${sesion}&c=${suma(sesion)}`;
}

// The notes of an address's `notas=` field, by step, as far as they read.
function leerNotas(campos) {
  const notas = new Map();
  const campo = campos.find((uno) => uno.startsWith('notas='));
  if (campo === undefined) return notas;
  const piezas = campo.slice('notas='.length).split('.');
  for (let i = 0; i + 1 < piezas.length; i += 2) {
    if (!/^\d+$/.test(piezas[i])) break;
    try {
      notas.set(Number(piezas[i]), decodeURIComponent(piezas[i + 1]));
    } catch {
      break;
    }
  }
  return notas;
}

// The session an address holds: its lines as the visitor typed them (a last one with no LF
// stays in the input), the step asked for, and whether the input was ended. One cut short
// (or mangled) says so, with the lines it still holds; one that is not a session's holds none.
// `fragmento` is the address's fragment, "#" included (location.hash).
export function leerEnlace(fragmento) {
  // A QR code's short form: whole, the session of the address it stands for; else nothing
  // of it is offered, for its lines cannot be told apart without its end.
  if (/^#\d+$/.test(fragmento)) {
    const direccion = desdeLaFormaDelQr(fragmento);
    const leida = direccion === null ? null : leerEnlace(direccion);
    return leida === null || 'cortado' in leida || 'ilegible' in leida ? { cortado: [] } : leida;
  }
  const campos = fragmento.slice(1).split('&');
  if (fragmento.startsWith(PREFIJO_DEL_ENLACE)) {
    const entero = enlaceEntero(fragmento);
    if (entero === null) {
      // A cut one offers the whole lines it still holds, at the step it asked for.
      const reparados = repararTransporte(fragmento).slice(1).split('&');
      const cortado = lineasLegibles(reparados[0].slice(PREFIJO_DEL_ENLACE.length - 1));
      const paso = /^paso=(\d+)(?:\.\d+)?$/.exec(reparados.filter((uno) => uno.startsWith('paso=')).pop() ?? '');
      return { cortado, pasoDelCortado: paso && Number(paso[1]) <= cortado.length ? Number(paso[1]) : null };
    }
    const enteros = entero.slice(1).split('&');
    const datos = enteros[0].slice(PREFIJO_DEL_ENLACE.length - 1);
    try {
      return leerPaso({
        lineas: lineasDe(datos), fin: enteros.includes('fin'), notas: leerNotas(enteros), prediciendo: enteros.includes('predecir'),
      }, enteros);
    } catch {
      return { ilegible: lugarIlegible(datos) };
    }
  }
  if (fragmento !== '' && PREFIJO_DEL_ENLACE.startsWith(fragmento)) return { cortado: [] };
  // The page's first addresses: #entrada= and the lines with their LFs encoded, its fields
  // in any order.
  const entrada = campos.find((campo) => campo.startsWith(PREFIJO_ANTIGUO.slice(1)));
  if (entrada === undefined) return { lineas: [] };
  const codificado = entrada.slice(PREFIJO_ANTIGUO.length - 1);
  let tecleado;
  try {
    tecleado = decodeURIComponent(codificado);
  } catch {
    return { ilegible: lugarIlegible(codificado) };
  }
  return leerPaso({ lineas: tecleado.match(/[^\n]*\n|[^\n]+$/g) ?? [] }, campos);
}

// What mail and chat clients do to a link before its check is looked for: "&" written
// "&amp;", once or more, and quoted-printable left undecoded ("=3D" for "=", and a soft line
// break's "=" left where the line was cut: no "=" but a field's own is the page's).
function repararTransporte(fragmento) {
  let texto = fragmento;
  while (texto.includes('&amp;')) texto = texto.replaceAll('&amp;', '&');
  texto = texto.replace(/=3D/gi, '=').replace(/=(?:%0D)?%0A|=\r?\n/gi, '');
  // (A field's name may hold a break left where the link was wrapped, mended below.)
  return texto.replace(/(^#|&)((?:[a-z]|%0[AD]|%20)*=)|=/gi, (todo, antes, campo) => (campo === undefined ? '' : todo));
}

// The address's session up to its check, where the check holds for it, with the step asked
// for wherever it stands among the fields; or null. What mail and chat clients do to a link
// is undone where the check then holds (repararTransporte, and): fields added after the
// check (utm_source=...) and punctuation after the link, the check in capitals, escapes in
// small letters, "+" for a space (the page writes one as %20), "%" encoded again (%2524 for
// %24; the check tells it from a "%" typed in a line), and a space or a line break left at
// a wrap point. A step a teacher wrote in, or changed, is honoured: the check is that of the
// link without it, or with the step it was made with.
const ARREGLOS_DEL_ENLACE = [
  (texto) => texto.replace(/%[0-9a-f]{2}/gi, (escape) => escape.toUpperCase()),
  (texto) => texto.replaceAll('+', '%20'),
  (texto) => texto.replace(/%25([0-9A-Fa-f]{2})/g, '%$1'),
];
// How many places of a space or line break are tried, and how many steps a changed step may
// have had: bounds on the work a mangled link costs.
const CORTES_PROBADOS = 400;
const PASOS_PROBADOS = 400;
function enlaceEntero(fragmento) {
  const texto = repararTransporte(fragmento);
  const marca = /&c=([0-9A-Fa-f]{8})(?![0-9A-Za-z])/.exec(texto);
  if (marca === null) return null;
  const esperada = marca[1].toLowerCase();
  const campos = texto.slice(1).split('&');
  const pedido = campos.filter((campo) => campo.startsWith('paso=')).pop();
  // The session's fields before the check, the steps left out.
  const sesion = `#${texto.slice(1, marca.index).split('&').filter((campo) => !campo.startsWith('paso=')).join('&')}`;
  const conPaso = (sinPaso, paso) => {
    const [datos, ...resto] = sinPaso.split('&');
    return [datos, ...(paso === undefined ? [] : [paso]), ...resto].join('&');
  };
  // The session, mended as `arreglada`, is the link's where the check holds for it without
  // a step, with the one asked for, or (changed) with one it was made with.
  const verificar = (arreglada) => {
    if (suma(arreglada) === esperada || (pedido !== undefined && suma(conPaso(arreglada, pedido)) === esperada)) return true;
    if (pedido === undefined) return false;
    for (let paso = 0; paso < PASOS_PROBADOS; paso += 1) {
      if (suma(conPaso(arreglada, `paso=${paso}`)) === esperada) return true;
    }
    return false;
  };
  for (let elegidos = 0; elegidos < 1 << ARREGLOS_DEL_ENLACE.length; elegidos += 1) {
    const arreglada = ARREGLOS_DEL_ENLACE.reduce((parcial, arreglo, i) => (elegidos & (1 << i) ? arreglo(parcial) : parcial), sesion);
    if (verificar(arreglada)) return conPaso(arreglada, pedido);
  }
  // A space or a line break a mail client left where it wrapped the link: each one tried
  // out (the page writes spaces as %20 too: the check tells which is the line's).
  const cortes = [...sesion.matchAll(/%20|%0D%0A|%0A|%0D| /g)].slice(0, CORTES_PROBADOS);
  for (const corte of cortes) {
    const arreglada = sesion.slice(0, corte.index) + sesion.slice(corte.index + corte[0].length);
    if (verificar(arreglada)) return conPaso(arreglada, pedido);
  }
  return null;
}

// The lines of an address's first field, each ended by a dot (a last piece with none stays
// in the input).
function lineasDe(datos) {
  const piezas = datos.split('.');
  const ultima = piezas.pop();
  const dadas = piezas.map((pieza) => `${decodeURIComponent(pieza)}\n`);
  if (ultima !== '') dadas.push(decodeURIComponent(ultima));
  return dadas;
}

// The whole lines a cut address still holds, as far as its own form vouches for them: those
// before its last dot whose piece is written as the page writes a line (now, or before ( ) !
// * ' were encoded), up to the first that is not.
function lineasLegibles(datos) {
  const dadas = [];
  for (const pieza of datos.split('.').slice(0, -1)) {
    let linea;
    try {
      linea = decodeURIComponent(pieza);
    } catch {
      break;
    }
    if (pieza !== escribirPieza(linea) && pieza !== encodeURIComponent(linea).replaceAll('.', '%2E')) break;
    dadas.push(`${linea}\n`);
  }
  return dadas;
}

// The step an address asks for: a whole number from 0 to its count of lines, or it says so;
// after it, a dot and a line of the program's that step ran, from 1 (shown as far as the step
// has lines).
function leerPaso(sesion, campos) {
  const campo = campos.find((uno) => uno.startsWith('paso='));
  if (campo === undefined) return sesion;
  const pedido = campo.slice('paso='.length);
  const ultimo = sesion.lineas.filter((una) => una.endsWith('\n')).length + (sesion.fin ? 1 : 0);
  const partes = /^(\d+)(?:\.([1-9]\d{0,5}))?$/.exec(pedido);
  if (partes && Number(partes[1]) <= ultimo) {
    return { ...sesion, paso: Number(partes[1]), ...(partes[2] ? { linea: Number(partes[2]) - 1 } : {}) };
  }
  let dicho = pedido;
  try {
    dicho = decodeURIComponent(pedido);
  } catch { /* shown as it came */ }
  return { ...sesion, pasoMalo: `El enlace pide el paso ${citar(dicho.slice(0, 24))}, que no es un paso de esta sesión (de 0 a ${ultimo}): se muestra el último.` };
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

// The session's address in the shorter form a QR code carries: after the "#", decimal digits
// only, which a QR code holds in 3⅓ bits each where it takes 8 for each of the address's own
// characters; so a lesson's code has half the modules, each twice as large on the screen. The
// lines, each one token: a menu's choice 1 to 5 as itself; 6, 7 or 8 and a number of one, two
// or three digits; 0, one less than its count of digits and a longer one's (to ten); 91 the
// same for a negative one; 92 any other line, its count of UTF-8 bytes in two digits and each
// byte in three; 93 so the piece left in the input with no LF; 90 the lines' end. Then the
// step (0 none, else its count of digits and its digits), the line in it (the same), and 1
// for the end of input plus 2 for predicting. It needs no check of its own: read from the
// start, no part of it ends where the whole does (the lines' end comes only once, and all
// after it must be there), so a cut one never reads as a session; and a QR code corrects or
// refuses a misread digit itself. It is read back into the address it came from, the check
// made again; a session it cannot say (a note, a longer line) keeps the address's own form.
const bytesEnCifras = (texto) => {
  const bytes = new TextEncoder().encode(texto);
  if (bytes.length > 99) throw new RangeError('too long for the short form');
  return `${String(bytes.length).padStart(2, '0')}${[...bytes].map((b) => String(b).padStart(3, '0')).join('')}`;
};
const numeroEnCifras = (cifras) => {
  if (cifras === undefined) return '0';
  if (cifras.length > 9) throw new RangeError('too long for the short form');
  return `${cifras.length}${cifras}`;
};
export function formaDelQr(fragmento) {
  const partes = /^#s=([^&]*)(?:&paso=(\d+)(?:\.(\d+))?)?(&fin)?(&predecir)?&c=[0-9a-f]{8}$/.exec(fragmento);
  if (partes === null) return null;
  const [, datos, paso, linea, fin, prediciendo] = partes;
  const piezas = datos.split('.');
  const resto = piezas.pop();
  let cifras = '';
  try {
    for (const pieza of piezas) {
      const texto = decodeURIComponent(pieza);
      if (/^[1-5]$/.test(texto)) cifras += texto;
      else if (/^\d{1,3}$/.test(texto)) cifras += `${5 + texto.length}${texto}`;
      else if (/^\d{1,10}$/.test(texto)) cifras += `0${texto.length - 1}${texto}`;
      else if (/^-\d{1,10}$/.test(texto)) cifras += `91${texto.length - 2}${texto.slice(1)}`;
      else cifras += `92${bytesEnCifras(texto)}`;
    }
    if (resto !== '') cifras += `93${bytesEnCifras(decodeURIComponent(resto))}`;
    cifras += `90${numeroEnCifras(paso)}${numeroEnCifras(linea)}${(fin ? 1 : 0) + (prediciendo ? 2 : 0)}`;
  } catch {
    return null;
  }
  // Only a form that reads back as this very address (a line the page writes otherwise, a
  // step written with a leading zero, keeps the address's own).
  return desdeLaFormaDelQr(`#${cifras}`) === fragmento ? cifras : null;
}

// The address a QR code's short form stands for, or null where it is not one whole.
function desdeLaFormaDelQr(fragmento) {
  const cifras = fragmento.slice(1);
  let i = 0;
  const tomar = (n) => {
    if (i + n > cifras.length) throw new RangeError('cut');
    i += n;
    return cifras.slice(i - n, i);
  };
  const texto = () => {
    const bytes = Uint8Array.from({ length: Number(tomar(2)) }, () => Number(tomar(3)));
    if (bytes.some((b) => b > 255)) throw new RangeError('not a byte');
    return escribirPieza(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
  };
  const numero = () => {
    const n = Number(tomar(1));
    return n === 0 ? undefined : tomar(n);
  };
  try {
    let datos = '';
    for (;;) {
      const ficha = tomar(1);
      if (ficha >= '1' && ficha <= '5') datos += `${ficha}.`;
      else if (ficha >= '6' && ficha <= '8') datos += `${tomar(Number(ficha) - 5)}.`;
      else if (ficha === '0') datos += `${tomar(Number(tomar(1)) + 1)}.`;
      else {
        const clase = tomar(1);
        if (clase === '0') break;
        if (clase === '1') datos += `-${tomar(Number(tomar(1)) + 1)}.`;
        else if (clase === '2') datos += `${texto()}.`;
        else if (clase === '3') {
          datos += texto();
          if (tomar(2) !== '90') return null;
          break;
        } else return null;
      }
    }
    const paso = numero();
    const linea = numero();
    const marcas = Number(tomar(1));
    if (marcas > 3 || i !== cifras.length || (paso === undefined && linea !== undefined)) return null;
    let sesion = `${PREFIJO_DEL_ENLACE}${datos}`;
    if (paso !== undefined) sesion += `&paso=${paso}${linea === undefined ? '' : `.${linea}`}`;
    if (marcas & 1) sesion += '&fin';
    if (marcas & 2) sesion += '&predecir';
    return `${sesion}&c=${suma(sesion)}`;
  } catch {
    return null;
  }
}
