// The page's start, the one script that runs as the page is read, before the module and the
// page's code (kept in the page as text) are: the program's part of the page shown, with the
// menu the page came with, and the focus in the input, so that every frame from the first
// has them, however long the rest takes to read. The module compiles once it is read; the
// page's code runs once it is read and the first frame is on screen (the QR code's encoder,
// after it, is read meanwhile). Lines typed before then
// are kept for it, left on the element that runs it, with the module compiling, its bytes,
// and what takes this script's listener off.
(() => {
  'use strict';
  const entrada = document.getElementById('entrada');
  document.getElementById('programa').hidden = false;
  document.getElementById('enviar').scrollIntoView({ block: 'nearest' });
  entrada.scrollIntoView({ block: 'nearest' });
  entrada.focus({ preventScroll: true });
  const tempranas = [];
  const alTeclear = (evento) => {
    if (evento.key !== 'Enter') return;
    evento.preventDefault();
    tempranas.push(entrada.value);
    entrada.value = '';
  };
  entrada.addEventListener('keydown', alTeclear);
  // The program's module compiled in the background meanwhile, where the browser can.
  const bytesDelModulo = () => {
    const base64 = document.getElementById('modulo').textContent.trim();
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
    const binario = atob(base64);
    const bytes = new Uint8Array(binario.length);
    for (let i = 0; i < binario.length; i += 1) bytes[i] = binario.charCodeAt(i);
    return bytes;
  };
  let compilado = null;
  let modulo = null; // the module, once compiled: the program then starts in the same task as the page's code
  let leido = false;
  let pintado = false;
  let cuadro = false; // the first frame's animation callbacks have run: it is being painted
  let corrido = false;
  const correr = () => {
    if (!leido || !pintado || corrido) return;
    corrido = true;
    const guion = document.createElement('script');
    guion.textContent = document.getElementById('codigo').textContent;
    guion.tempranas = {
      lineas: tempranas, compilado, modulo, bytesDelModulo, soltar: () => { entrada.removeEventListener('keydown', alTeclear); },
    };
    document.body.append(guion);
  };
  // Compiled as soon as its text is read (the script right after it calls this), not once
  // the page's code and the rest are read too.
  const compilar = () => {
    if (compilado !== null || typeof WebAssembly !== 'object') return;
    compilado = WebAssembly.compile(bytesDelModulo());
    compilado.then((compilada) => { modulo = compilada; }, () => { /* said when the program is run */ });
  };
  document.currentScript.compilar = compilar;
  // The page's code read: the script right after it calls this.
  document.currentScript.leido = () => {
    leido = true;
    // A task after the first frame's callbacks comes after its painting too: the page's code
    // need not wait for the message below, which the browser may hold behind the parser's tasks.
    pintado ||= cuadro;
    correr();
  };
  // (A message, the first task after the frame's painting; a timeout may wait longer.)
  const canal = new MessageChannel();
  canal.port1.onmessage = () => { pintado = true; correr(); };
  requestAnimationFrame(() => {
    cuadro = true;
    canal.port2.postMessage(null);
  });
})();
