// The input line: Enter, Ctrl-D, pasting several lines, and the buttons beside it.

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
