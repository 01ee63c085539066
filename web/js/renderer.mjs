// The browser front end's drawing: what C++ hands over for a frame, uploaded to WebGL.
//
// C++ draws in output pixels (the canvas's backing store, y down), in drawing order: filled
// rectangles, coloured triangles (one colour per vertex) and text bitmaps (alpha only, tinted
// with one colour). Rectangles and triangles go into one vertex stream that is drawn with one
// call per run between two bitmaps; each bitmap is a texture, uploaded once when C++ makes it and
// kept until C++ forgets it, drawn at whole pixels without filtering so text stays as sharp as
// the desktop's. No anti-aliasing: the desktop's renderer has none, and the shared drawing's
// triangles meet edge to edge, where canvas-style anti-aliasing would show seams.
//
// Blending is the desktop's: colour = source * alpha + destination * (1 - alpha).
//
// WebGL can lose its context (phones do it to pages in the background): the textures are kept
// here as bytes, so that a restored context gets them back, and onRestored asks C++ for a frame.

const vertexBytes = 12;  // x, y as float32; r, g, b, a as bytes: the C++ vertex's layout
const rectWords = 5;     // x, y, w, h as float32; rgba as bytes
const vertexWords = 3;

const flatVertex = `
attribute vec2 position;
attribute vec4 colour;
uniform vec2 toClip;
varying vec4 shade;
void main() {
  shade = colour;
  gl_Position = vec4(position.x * toClip.x - 1.0, 1.0 - position.y * toClip.y, 0.0, 1.0);
}`;
const flatFragment = `
precision mediump float;
varying vec4 shade;
void main() { gl_FragColor = shade; }`;
const bitmapVertex = `
attribute vec2 position;
attribute vec2 corner;
uniform vec2 toClip;
varying vec2 texel;
void main() {
  texel = corner;
  gl_Position = vec4(position.x * toClip.x - 1.0, 1.0 - position.y * toClip.y, 0.0, 1.0);
}`;
const bitmapFragment = `
precision mediump float;
uniform sampler2D alpha;
uniform vec4 tint;
varying vec2 texel;
void main() { gl_FragColor = vec4(tint.rgb, tint.a * texture2D(alpha, texel).a); }`;

export class Renderer {
  constructor(canvas, { log = console.warn, onRestored = () => {} } = {}) {
    this.canvas = canvas;
    this.log = log;
    this.bitmaps = new Map();  // id -> { width, height, alpha, texture }
    this.stream = new ArrayBuffer(64 * 1024);
    this.streamWords = new Uint32Array(this.stream);
    this.streamFloats = new Float32Array(this.stream);
    this.used = 0;  // vertices in the stream
    this.frames = 0;  // frames drawn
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
    this.flat = this.program(flatVertex, flatFragment, ["position", "colour"]);
    this.textured = this.program(bitmapVertex, bitmapFragment, ["position", "corner"]);
    this.flatToClip = gl.getUniformLocation(this.flat, "toClip");
    this.bitmapToClip = gl.getUniformLocation(this.textured, "toClip");
    this.tint = gl.getUniformLocation(this.textured, "tint");
    this.vertexBuffer = gl.createBuffer();
    this.quadBuffer = gl.createBuffer();
    this.quad = new Float32Array(24);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.enable(gl.BLEND);
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    for (const bitmap of this.bitmaps.values()) bitmap.texture = this.texture(bitmap);
  }

  program(vertexSource, fragmentSource, attributes) {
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
    gl.attachShader(p, shader(gl.VERTEX_SHADER, vertexSource));
    gl.attachShader(p, shader(gl.FRAGMENT_SHADER, fragmentSource));
    attributes.forEach((name, i) => gl.bindAttribLocation(p, i, name));
    gl.linkProgram(p);
    return p;
  }

  texture(bitmap) {
    const gl = this.gl;
    const t = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, t);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.ALPHA, bitmap.width, bitmap.height, 0, gl.ALPHA,
                  gl.UNSIGNED_BYTE, bitmap.alpha);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    return t;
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

  // `count` rectangles of five words each, from word `first` of the heap.
  rects(heapWords, heapFloats, first, count) {
    this.reserve(count * 6);
    const w = this.streamWords;
    const f = this.streamFloats;
    let o = this.used * vertexWords;
    const put = (x, y, c) => {
      f[o] = x;
      f[o + 1] = y;
      w[o + 2] = c;
      o += vertexWords;
    };
    for (let i = 0; i < count; ++i) {
      const s = first + i * rectWords;
      const x0 = heapFloats[s];
      const y0 = heapFloats[s + 1];
      const x1 = x0 + heapFloats[s + 2];
      const y1 = y0 + heapFloats[s + 3];
      const c = heapWords[s + 4];
      put(x0, y0, c);
      put(x1, y0, c);
      put(x0, y1, c);
      put(x1, y0, c);
      put(x1, y1, c);
      put(x0, y1, c);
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
    let o = this.used * vertexWords;
    let kept = 0;
    for (let t = 0; t < whole; t += 3) {
      const a = heapWords[indexFirst + t];
      const b = heapWords[indexFirst + t + 1];
      const c = heapWords[indexFirst + t + 2];
      if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
      for (const index of [a, b, c]) {
        const s = vertexFirst + index * vertexWords;
        w[o] = heapWords[s];
        w[o + 1] = heapWords[s + 1];
        w[o + 2] = heapWords[s + 2];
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
    gl.useProgram(this.flat);
    gl.uniform2f(this.flatToClip, 2 / this.canvas.width, 2 / this.canvas.height);
    gl.bindBuffer(gl.ARRAY_BUFFER, this.vertexBuffer);
    gl.bufferData(gl.ARRAY_BUFFER, new Uint8Array(this.stream, 0, this.used * vertexBytes), gl.STREAM_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, vertexBytes, 0);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(1, 4, gl.UNSIGNED_BYTE, true, vertexBytes, 8);
    gl.drawArrays(gl.TRIANGLES, 0, this.used);
    this.used = 0;
  }

  // A bitmap of `width` x `height` alpha bytes (copied: the heap may move or be reused).
  upload(id, width, height, alpha) {
    this.forget(id);
    const bitmap = { width, height, alpha: alpha.slice(), texture: null };
    if (this.gl) bitmap.texture = this.texture(bitmap);
    this.bitmaps.set(id, bitmap);
  }

  forget(id) {
    const bitmap = this.bitmaps.get(id);
    if (!bitmap) return;
    if (this.gl && bitmap.texture) this.gl.deleteTexture(bitmap.texture);
    this.bitmaps.delete(id);
  }

  // Draws bitmap `id` with its top-left corner at whole pixel (x, y), tinted `rgba`.
  bitmap(id, x, y, rgba) {
    const bitmap = this.bitmaps.get(id);
    if (!bitmap) {
      this.log(`renderer: no bitmap ${id}`);
      return;
    }
    this.flush();
    const gl = this.gl;
    if (!gl) return;
    const x1 = x + bitmap.width;
    const y1 = y + bitmap.height;
    this.quad.set([x, y, 0, 0, x1, y, 1, 0, x, y1, 0, 1, x1, y, 1, 0, x1, y1, 1, 1, x, y1, 0, 1]);
    gl.useProgram(this.textured);
    gl.uniform2f(this.bitmapToClip, 2 / this.canvas.width, 2 / this.canvas.height);
    const [r, g, b, a] = unpack(rgba);
    gl.uniform4f(this.tint, r / 255, g / 255, b / 255, a / 255);
    gl.bindTexture(gl.TEXTURE_2D, bitmap.texture);
    gl.bindBuffer(gl.ARRAY_BUFFER, this.quadBuffer);
    gl.bufferData(gl.ARRAY_BUFFER, this.quad, gl.STREAM_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 16, 0);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 16, 8);
    gl.drawArrays(gl.TRIANGLES, 0, 6);
  }

  end() {
    this.flush();
  }
}

// A colour as C++ lays it out (bytes r, g, b, a, read as one little-endian word).
export function unpack(rgba) {
  return [rgba & 0xff, (rgba >>> 8) & 0xff, (rgba >>> 16) & 0xff, rgba >>> 24];
}
