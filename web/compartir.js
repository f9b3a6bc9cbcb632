// Sharing the session: its link copied for a class.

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
