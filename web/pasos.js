// The steps: which one is shown, the range and the four buttons that move through them, the
// input and its buttons at the step shown, and bringing the page up to date once a frame.

// The step whose state is shown: the one asked for, or the latest there is.
function pasoMostrado() {
  return Math.min(visto ?? lineas.length, pasos.length - 1);
}

// The last step: one a line the program read. Lines given after it ended were never read:
// they are no steps (they stay in the address, and are shown as not read).
function ultimoPaso() {
  return terminado !== null && !terminado.falla ? Math.min(terminado.paso, lineas.length) : lineas.length;
}
// The range, the step in words and what the input and the buttons show, for the step shown.
function ponerPasos() {
  const ultimo = ultimoPaso();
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
  ponerNoLeidas(lineas.slice(ultimo));
  ponerControles(acabado);
}

// The lines given after the program ended, which it never read, each as typed.
const NO_LEIDAS_MOSTRADAS = 5;
function ponerNoLeidas(sobrantes) {
  noLeidas.hidden = sobrantes.length === 0;
  if (sobrantes.length === 0) return;
  const dichas = sobrantes.slice(0, NO_LEIDAS_MOSTRADAS)
    .map((una) => (una === null ? 'el fin de la entrada' : citar(una.replace(/\n$/, ''))));
  const mas = sobrantes.length > NO_LEIDAS_MOSTRADAS ? ` y ${sobrantes.length - NO_LEIDAS_MOSTRADAS} más` : '';
  const cuantas = sobrantes.length === 1 ? 'Una línea dada después del final no se leyó' : `${sobrantes.length} líneas dadas después del final no se leyeron`;
  ponerTexto(noLeidas, `${cuantas}: ${dichas.join(', ')}${mas}. Siguen en el enlace.`);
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
    // picture held at the top), and the buttons below it where the window holds both.
    if (alCursor && esperando !== null && document.activeElement === entrada) {
      alCursor = false;
      enviarBoton.scrollIntoView({ block: 'nearest' });
      entrada.scrollIntoView({ block: 'nearest' });
    }
  });
}

// Shows step k (null or the last: the latest, following the program); stepped to by the
// visitor (`decir`), its sentence is announced.
function verPaso(k, decir = false) {
  const nuevo = k === null || k >= ultimoPaso() ? null : Math.max(0, k);
  visto = nuevo;
  volcar();
  pasosPorDibujar = true;
  alDia();
  anotarEnlace();
  if (decir) anunciar(queHizo.textContent);
}

// The one live region: what is new, and only that.
function anunciar(texto) {
  anuncio.textContent = anuncio.textContent === texto ? `${texto}\u00a0` : texto;
}
// The steps: the range's own keys and the four buttons.
rango.addEventListener('input', () => {
  verPaso(Number(rango.value), true);
});
const destinos = {
  primero: () => 0,
  anterior: () => (visto ?? ultimoPaso()) - 1,
  siguiente: () => (visto ?? ultimoPaso()) + 1,
  ultimo: () => null,
};
for (const [nombre, boton] of Object.entries(saltos)) {
  boton.addEventListener('click', () => {
    if (boton.getAttribute('aria-disabled') === 'true') return;
    verPaso(destinos[nombre](), true);
  });
}
