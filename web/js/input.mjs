// The player's input, forwarded to C++: pointer presses, releases, cancels and moves (mouse, touch and
// pen alike, through Pointer Events) in the canvas's backing-store pixels, and key presses by
// their DOM key names. C++ decides what is a tap (its own slop and letterbox, as the desktop's)
// and which keys are the game's; a key it takes does not also scroll or move the page's focus.
//
// Each event runs a frame at once, inside the event's handler: input always changes what is
// shown, and what a tap does may need the browser's user activation (a download, the file
// picker, a new tab), which only code running in the handler is sure to have.

export const PointerKind = Object.freeze({ down: 0, up: 1, cancel: 2, move: 3 });

// The modifier bits C++ reads with a key (web/DomKeys.h); `repeat`: the system's repeat of a
// held key.
export const Modifier = Object.freeze({ shift: 1, control: 2, alt: 4, meta: 8, repeat: 16 });

// A point of a pointer event in the canvas's backing-store pixels.
export function toPixels(event, canvas) {
  const box = canvas.getBoundingClientRect();
  const sx = box.width > 0 ? canvas.width / box.width : 1;
  const sy = box.height > 0 ? canvas.height / box.height : 1;
  return { x: (event.clientX - box.left) * sx, y: (event.clientY - box.top) * sy };
}

export function modifiers(event) {
  return (event.shiftKey ? Modifier.shift : 0) | (event.ctrlKey ? Modifier.control : 0) |
         (event.altKey ? Modifier.alt : 0) | (event.metaKey ? Modifier.meta : 0) |
         (event.repeat ? Modifier.repeat : 0);
}

// game: { pointer(kind, id, x, y), key(name, modifiers) -> bool taken, frame() }
// onPress(): at every press and key, before the game sees it (audio may start only inside
// one; a press that did not count as the player's activation is followed by others).
export function forwardInput(canvas, game, { onPress = () => {}, target = window } = {}) {
  const pointer = (kind) => (event) => {
    if (kind === PointerKind.down) {
      if (event.pointerType === "mouse" && event.button !== 0) return;
      // The release reaches the canvas even when the finger or mouse ends outside it.
      canvas.setPointerCapture?.(event.pointerId);
    }
    // A mouse press activates the page, a finger only when it lifts: both are passed on.
    if (kind !== PointerKind.cancel) onPress();
    event.preventDefault();
    const p = toPixels(event, canvas);
    game.pointer(kind, event.pointerId, p.x, p.y);
    // A lifted finger or pen hovers over nothing (a mouse stays where it is).
    if (kind !== PointerKind.down && event.pointerType !== "mouse") game.pointer(PointerKind.move, event.pointerId, -1, -1);
    game.frame();
  };
  canvas.addEventListener("pointerdown", pointer(PointerKind.down));
  canvas.addEventListener("pointerup", pointer(PointerKind.up));
  canvas.addEventListener("pointercancel", pointer(PointerKind.cancel));
  // Hovering and sliding change only the looks of buttons: no activation, and the frame is
  // drawn only if the picture changed.
  canvas.addEventListener("pointermove", (event) => {
    const p = toPixels(event, canvas);
    game.pointer(PointerKind.move, event.pointerId, p.x, p.y);
    game.frame();
  });
  canvas.addEventListener("pointerleave", (event) => {
    game.pointer(PointerKind.move, event.pointerId, -1, -1);
    game.frame();
  });
  // A long press would open the context menu; a double tap would zoom (touch-action in the
  // page's style stops that and scrolling).
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  target.addEventListener("keydown", (event) => {
    if (event.isComposing) return;
    // Keys aimed at the page's own controls (its menu) are theirs.
    if (event.target?.closest?.("button, input, a, select, textarea")) return;
    onPress();
    if (game.key(event.key, modifiers(event))) {
      event.preventDefault();
      game.frame();
    }
  });
}
