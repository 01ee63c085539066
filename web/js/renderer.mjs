// The browser front end's drawing: what C++ hands over for a frame, uploaded to WebGL.
//
// C++ draws in output pixels (the canvas's backing store, y down), in drawing order: filled
// rectangles, coloured triangles (one colour per vertex) and alpha bitmaps (text runs and the
// pictures' anti-aliased parts, tinted with one colour). All three go into one vertex stream, drawn by one program from one texture:
// the text bitmaps sit in an atlas (atlas.mjs), and shapes sample its solid texel, so a frame is
// one draw call however many labels it shows (a level's board has fifty). Bitmaps are drawn at
// whole pixels without filtering, so text stays as sharp as the desktop's. The pictures' smooth
// edges come from C++ as bitmaps too (each still part's exact coverage, drawn like a label), the
// very bytes the desktop blends, so WebGL's own anti-aliasing stays off: it would smooth the
// triangles that meet edge to edge inside a picture, and show their seams.
//
// Blending is the desktop's: colour = source * alpha + destination * (1 - alpha).
//
// WebGL can lose its context (phones do it to pages in the background): the bitmaps are kept
// here as bytes, so that a restored context gets them back, and onRestored asks C++ for a frame.
import { Atlas } from "./atlas.mjs";

// A vertex: x, y as float32; r, g, b, a as bytes (the C++ vertex's first three words); the
// atlas texel u, v as float32.
export const vertexWords = 5;
const vertexBytes = vertexWords * 4;
const rectWords = 5;     // x, y, w, h as float32; rgba as bytes
const cppVertexWords = 3;
const mostAtlas = 4096;

const vertexSource = `
attribute vec2 position;
attribute vec4 colour;
attribute vec2 texel;
uniform vec2 toClip;
varying vec4 shade;
varying vec2 at;
void main() {
  shade = colour;
  at = texel;
  gl_Position = vec4(position.x * toClip.x - 1.0, 1.0 - position.y * toClip.y, 0.0, 1.0);
}`;
const fragmentSource = `
precision mediump float;
uniform sampler2D atlas;
varying vec4 shade;
varying vec2 at;
void main() { gl_FragColor = vec4(shade.rgb, shade.a * texture2D(atlas, at).a); }`;

export class Renderer {
  constructor(canvas, { log = console.warn, onRestored = () => {} } = {}) {
    this.canvas = canvas;
    this.log = log;
    this.bitmaps = new Map();  // id -> { width, height, alpha, spot, generation }
    this.stream = new ArrayBuffer(64 * 1024);
    this.streamWords = new Uint32Array(this.stream);
    this.streamFloats = new Float32Array(this.stream);
    this.used = 0;  // vertices in the stream
    this.frames = 0;  // frames drawn
    this.draws = 0;  // draw calls made
    this.atlas = new Atlas(mostAtlas);
    this.solid = [0.5 / mostAtlas, 0.5 / mostAtlas];  // the solid texel's centre, for shapes
    this.gl = null;
    this.onRestored = onRestored;
    canvas.addEventListener("webglcontextlost", (event) => {
      event.preventDefault();
      this.log("renderer: the WebGL context was lost; waiting for it to come back");
      this.gl = null;
    });
    canvas.addEventListener("webglcontextrestored", () => {
      this.log("renderer: the WebGL context is back");
      this.setUp();
      this.onRestored();
    });
    this.setUp();
  }

  get ready() {
    return this.gl !== null;
  }

  setUp() {
    const gl = this.canvas.getContext("webgl", {
      alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: false,
      preserveDrawingBuffer: false, powerPreference: "low-power",
    });
    if (!gl) {
      this.gl = null;
      return;
    }
    this.gl = gl;
    this.shader = this.program(vertexSource, fragmentSource, ["position", "colour", "texel"]);
    this.toClip = gl.getUniformLocation(this.shader, "toClip");
    this.vertexBuffer = gl.createBuffer();
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.enable(gl.BLEND);
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    // The atlas, at the size this context allows: a new context has none of the old one's
    // texels, so every bitmap is placed again as it is drawn.
    const size = Math.min(mostAtlas, gl.getParameter(gl.MAX_TEXTURE_SIZE) || 2048);
    this.atlas = new Atlas(size);
    this.solid = [0.5 / size, 0.5 / size];
    this.texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, this.texture);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.ALPHA, size, size, 0, gl.ALPHA, gl.UNSIGNED_BYTE, null);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 1, 1, gl.ALPHA, gl.UNSIGNED_BYTE, new Uint8Array([255]));
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.useProgram(this.shader);
    gl.bindBuffer(gl.ARRAY_BUFFER, this.vertexBuffer);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, vertexBytes, 0);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(1, 4, gl.UNSIGNED_BYTE, true, vertexBytes, 8);
    gl.enableVertexAttribArray(2);
    gl.vertexAttribPointer(2, 2, gl.FLOAT, false, vertexBytes, 12);
  }

  program(vertex, fragment, attributes) {
    const gl = this.gl;
    const shader = (type, source) => {
      const s = gl.createShader(type);
      gl.shaderSource(s, source);
      gl.compileShader(s);
      if (!gl.getShaderParameter(s, gl.COMPILE_STATUS) && !gl.isContextLost())
        throw new Error(`renderer: a shader does not compile: ${gl.getShaderInfoLog(s)}`);
      return s;
    };
    const p = gl.createProgram();
    gl.attachShader(p, shader(gl.VERTEX_SHADER, vertex));
    gl.attachShader(p, shader(gl.FRAGMENT_SHADER, fragment));
    attributes.forEach((name, i) => gl.bindAttribLocation(p, i, name));
    gl.linkProgram(p);
    return p;
  }

  // Starts a frame: the whole backing store cleared to one colour.
  begin(rgba) {
    this.used = 0;
    this.frames += 1;
    const gl = this.gl;
    if (!gl) return;
    gl.viewport(0, 0, this.canvas.width, this.canvas.height);
    const [r, g, b, a] = unpack(rgba);
    gl.clearColor(r / 255, g / 255, b / 255, a / 255);
    gl.clear(gl.COLOR_BUFFER_BIT);
  }

  reserve(vertices) {
    const needed = (this.used + vertices) * vertexWords;
    if (needed <= this.streamWords.length) return;
    let size = this.stream.byteLength;
    while (size < needed * 4) size *= 2;
    const bigger = new ArrayBuffer(size);
    new Uint32Array(bigger).set(this.streamWords.subarray(0, this.used * vertexWords));
    this.stream = bigger;
    this.streamWords = new Uint32Array(bigger);
    this.streamFloats = new Float32Array(bigger);
  }

  // One vertex at word `o` of the stream.
  put(o, x, y, colour, u, v) {
    const f = this.streamFloats;
    f[o] = x;
    f[o + 1] = y;
    this.streamWords[o + 2] = colour;
    f[o + 3] = u;
    f[o + 4] = v;
  }

  // `count` rectangles of five words each, from word `first` of the heap.
  rects(heapWords, heapFloats, first, count) {
    this.reserve(count * 6);
    const [u, v] = this.solid;
    let o = this.used * vertexWords;
    for (let i = 0; i < count; ++i) {
      const s = first + i * rectWords;
      const x0 = heapFloats[s];
      const y0 = heapFloats[s + 1];
      const x1 = x0 + heapFloats[s + 2];
      const y1 = y0 + heapFloats[s + 3];
      const c = heapWords[s + 4];
      this.put(o, x0, y0, c, u, v);
      this.put(o + 5, x1, y0, c, u, v);
      this.put(o + 10, x0, y1, c, u, v);
      this.put(o + 15, x1, y0, c, u, v);
      this.put(o + 20, x1, y1, c, u, v);
      this.put(o + 25, x0, y1, c, u, v);
      o += 6 * vertexWords;
    }
    this.used += count * 6;
  }

  // Triangles: `indexCount` indices (uint32, from word `indexFirst`) into `vertexCount` vertices
  // of three words each, from word `vertexFirst`. A triangle with an index out of range is
  // left out, so that bad data draws less rather than garbage.
  triangles(heapWords, vertexFirst, vertexCount, indexFirst, indexCount) {
    const whole = indexCount - (indexCount % 3);
    this.reserve(whole);
    const w = this.streamWords;
    const f = this.streamFloats;
    const [u, v] = this.solid;
    let o = this.used * vertexWords;
    let kept = 0;
    for (let t = 0; t < whole; t += 3) {
      const a = heapWords[indexFirst + t];
      const b = heapWords[indexFirst + t + 1];
      const c = heapWords[indexFirst + t + 2];
      if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
      for (let k = 0; k < 3; ++k) {
        const s = vertexFirst + (k === 0 ? a : k === 1 ? b : c) * cppVertexWords;
        w[o] = heapWords[s];
        w[o + 1] = heapWords[s + 1];
        w[o + 2] = heapWords[s + 2];
        f[o + 3] = u;
        f[o + 4] = v;
        o += vertexWords;
      }
      kept += 3;
    }
    this.used += kept;
  }

  flush() {
    const gl = this.gl;
    if (!gl || this.used === 0) {
      this.used = 0;
      return;
    }
    gl.uniform2f(this.toClip, 2 / this.canvas.width, 2 / this.canvas.height);
    gl.bufferData(gl.ARRAY_BUFFER, new Uint8Array(this.stream, 0, this.used * vertexBytes), gl.STREAM_DRAW);
    gl.drawArrays(gl.TRIANGLES, 0, this.used);
    this.draws += 1;
    this.used = 0;
  }

  // A bitmap of `width` x `height` alpha bytes (copied: the heap may move or be reused).
  upload(id, width, height, alpha) {
    this.forget(id);
    this.bitmaps.set(id, { width, height, alpha: alpha.slice(), spot: null, generation: 0 });
  }

  forget(id) {
    this.bitmaps.delete(id);
  }

  // Where `bitmap` is in the atlas now, placing it (and, when the atlas is full, emptying it
  // first, after drawing what is queued, which reads the atlas as it is) when it is not.
  place(bitmap) {
    if (bitmap.spot && bitmap.generation === this.atlas.generation) return bitmap.spot;
    let spot = this.atlas.place(bitmap.width, bitmap.height);
    if (!spot) {
      this.flush();
      this.atlas.clear();
      spot = this.atlas.place(bitmap.width, bitmap.height);
      if (!spot) return null;  // larger than the atlas: no text is that large
    }
    const gl = this.gl;
    gl.texSubImage2D(gl.TEXTURE_2D, 0, spot.x, spot.y, bitmap.width, bitmap.height, gl.ALPHA, gl.UNSIGNED_BYTE,
                     bitmap.alpha);
    bitmap.spot = spot;
    bitmap.generation = this.atlas.generation;
    return spot;
  }

  // Draws bitmap `id` with its top-left corner at whole pixel (x, y), tinted `rgba`.
  bitmap(id, x, y, rgba) {
    const bitmap = this.bitmaps.get(id);
    if (!bitmap) {
      this.log(`renderer: no bitmap ${id}`);
      return;
    }
    if (!this.gl || bitmap.width === 0 || bitmap.height === 0) return;
    const spot = this.place(bitmap);
    if (!spot) {
      this.log(`renderer: bitmap ${id} (${bitmap.width} x ${bitmap.height}) is larger than the atlas`);
      return;
    }
    const size = this.atlas.size;
    const u0 = spot.x / size;
    const v0 = spot.y / size;
    const u1 = (spot.x + bitmap.width) / size;
    const v1 = (spot.y + bitmap.height) / size;
    const x1 = x + bitmap.width;
    const y1 = y + bitmap.height;
    this.reserve(6);
    const o = this.used * vertexWords;
    this.put(o, x, y, rgba, u0, v0);
    this.put(o + 5, x1, y, rgba, u1, v0);
    this.put(o + 10, x, y1, rgba, u0, v1);
    this.put(o + 15, x1, y, rgba, u1, v0);
    this.put(o + 20, x1, y1, rgba, u1, v1);
    this.put(o + 25, x, y1, rgba, u0, v1);
    this.used += 6;
  }

  end() {
    this.flush();
  }
}

// A colour as C++ lays it out (bytes r, g, b, a, read as one little-endian word).
export function unpack(rgba) {
  return [rgba & 0xff, (rgba >>> 8) & 0xff, (rgba >>> 16) & 0xff, rgba >>> 24];
}
