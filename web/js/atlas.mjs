// Where the text bitmaps sit in the one texture the renderer draws them from: shelves of rows,
// filled left to right, each a bitmap's height or more. A full atlas is emptied and filled again
// with what is drawn from then on (the renderer keeps every bitmap's bytes); the first texel is
// kept solid, for shapes, which the same draw calls sample.
//
// This module only places rectangles; it touches no WebGL, so the tests drive it alone.

// Every emptying of every atlas has a number of its own: a bitmap placed in an atlas of a lost
// context is not taken for one placed in the new context's atlas.
let generations = 0;

export class Atlas {
  constructor(size) {
    this.size = size;
    this.clear();
  }

  // Everything placed is gone; the solid texel stays at (0, 0).
  clear() {
    this.shelves = [];
    this.top = 2;  // the solid texel's row, and a row of space under it
    this.generation = ++generations;
  }

  // The top-left corner for a bitmap of `width` x `height`, or null when it does not fit (the
  // caller clears the atlas and asks again) or never can (larger than the atlas).
  place(width, height) {
    if (width + 1 > this.size || height + 1 > this.size - 2) return null;
    // One texel between neighbours: nearest sampling never reads them, but a rounding of a
    // corner's coordinate might.
    const w = width + 1;
    const h = height + 1;
    let best = null;
    for (const shelf of this.shelves) {
      if (shelf.height >= h && shelf.height <= h * 1.5 && shelf.used + w <= this.size) {
        if (!best || shelf.height < best.height) best = shelf;
      }
    }
    if (!best) {
      if (this.top + h > this.size) return null;
      best = { y: this.top, height: h, used: 0 };
      this.top += h;
      this.shelves.push(best);
    }
    const spot = { x: best.used, y: best.y };
    best.used += w;
    return spot;
  }
}
