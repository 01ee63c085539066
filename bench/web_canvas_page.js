// The page half of bench/web_canvas.mjs: one frame of a busy quiz screen drawn two ways, with
// WebGL and with the canvas 2D API, on a phone-sized backing store. The frame is what the shared
// drawing hands a front end: full-screen and button rectangles, a few thousand coloured
// triangles (corner fans, rings, the creature; per-vertex colours, as the arcs' gradients need)
// and a few dozen text bitmaps (alpha only, tinted at draw time).
"use strict";

function makeScene(width, height, { triangles, rects, bitmaps }) {
  let seed = 12345;
  const random = () => ((seed = (seed * 1103515245 + 12345) >>> 0) / 4294967296);
  const colour = () => [random() * 255, random() * 255, random() * 255, 255].map(Math.floor);

  const rectList = [];
  for (let i = 0; i < rects; ++i) {
    const w = 100 + random() * (width - 100);
    const h = 40 + random() * 300;
    rectList.push({ x: random() * (width - w), y: random() * (height - h), w, h, c: colour() });
  }
  // Fans of 24 triangles, as the game's rounded corners and circles are.
  const positions = [];
  const colours = [];
  const fan = 24;
  for (let made = 0; made < triangles; made += fan) {
    const cx = random() * width;
    const cy = random() * height;
    const r = 20 + random() * 120;
    const inner = colour();
    const outer = colour();
    for (let k = 0; k < fan; ++k) {
      const a0 = (k / fan) * 2 * Math.PI;
      const a1 = ((k + 1) / fan) * 2 * Math.PI;
      positions.push(cx, cy, cx + r * Math.cos(a0), cy + r * Math.sin(a0));
      positions.push(cx + r * Math.cos(a1), cy + r * Math.sin(a1));
      colours.push(...inner, ...outer, ...outer);
    }
  }
  // Text-line bitmaps: 600 x 56 alpha, a stripe pattern standing in for glyphs.
  const bitmapList = [];
  for (let i = 0; i < bitmaps; ++i) {
    const w = 600;
    const h = 56;
    const alpha = new Uint8Array(w * h);
    for (let y = 0; y < h; ++y)
      for (let x = 0; x < w; ++x) alpha[y * w + x] = ((x >> 3) + (y >> 3) + i) % 3 ? 255 : 0;
    bitmapList.push({ w, h, alpha, x: random() * (width - w), y: random() * (height - h), c: colour() });
  }
  return { rects: rectList, positions: new Float32Array(positions), colours: new Uint8Array(colours), bitmaps: bitmapList };
}

function webglDrawer(canvas, scene) {
  const gl = canvas.getContext("webgl", { antialias: false, alpha: false, premultipliedAlpha: true });
  if (!gl) return null;
  const compile = (type, source) => {
    const s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
    return s;
  };
  const program = (vs, fs) => {
    const p = gl.createProgram();
    gl.attachShader(p, compile(gl.VERTEX_SHADER, vs));
    gl.attachShader(p, compile(gl.FRAGMENT_SHADER, fs));
    gl.bindAttribLocation(p, 0, "p");
    gl.bindAttribLocation(p, 1, vs.includes("attribute vec4 c") ? "c" : "t");
    gl.linkProgram(p);
    return p;
  };
  const flat = program(
    `attribute vec2 p; attribute vec4 c; uniform vec2 s; varying vec4 v;
     void main() { v = c; gl_Position = vec4(p.x * s.x - 1.0, 1.0 - p.y * s.y, 0.0, 1.0); }`,
    `precision mediump float; varying vec4 v; void main() { gl_FragColor = v; }`);
  const textured = program(
    `attribute vec2 p; attribute vec2 t; uniform vec2 s; varying vec2 u;
     void main() { u = t; gl_Position = vec4(p.x * s.x - 1.0, 1.0 - p.y * s.y, 0.0, 1.0); }`,
    `precision mediump float; varying vec2 u; uniform sampler2D a; uniform vec4 c;
     void main() { float k = texture2D(a, u).a * c.a; gl_FragColor = vec4(c.rgb * k, k); }`);

  // Rectangles become two triangles each in the same buffer, before the fans.
  const rectPos = [];
  const rectCol = [];
  for (const r of scene.rects) {
    rectPos.push(r.x, r.y, r.x + r.w, r.y, r.x, r.y + r.h, r.x + r.w, r.y, r.x + r.w, r.y + r.h, r.x, r.y + r.h);
    for (let k = 0; k < 6; ++k) rectCol.push(...r.c);
  }
  const pos = new Float32Array(rectPos.length + scene.positions.length);
  pos.set(rectPos);
  pos.set(scene.positions, rectPos.length);
  const col = new Uint8Array(rectCol.length + scene.colours.length);
  col.set(rectCol);
  col.set(scene.colours, rectCol.length);
  const posBuffer = gl.createBuffer();
  const colBuffer = gl.createBuffer();
  const quadBuffer = gl.createBuffer();
  const textures = scene.bitmaps.map((b) => {
    const t = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, t);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.ALPHA, b.w, b.h, 0, gl.ALPHA, gl.UNSIGNED_BYTE, b.alpha);
    for (const [k, v] of [[gl.TEXTURE_MIN_FILTER, gl.NEAREST], [gl.TEXTURE_MAG_FILTER, gl.NEAREST],
                          [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE], [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]])
      gl.texParameteri(gl.TEXTURE_2D, k, v);
    return t;
  });
  const quad = new Float32Array(24);
  const vertices = pos.length / 2;

  return () => {
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.disable(gl.BLEND);
    gl.useProgram(flat);
    gl.uniform2f(gl.getUniformLocation(flat, "s"), 2 / canvas.width, 2 / canvas.height);
    // The geometry changes every frame in the game, so it is uploaded every frame here too.
    gl.bindBuffer(gl.ARRAY_BUFFER, posBuffer);
    gl.bufferData(gl.ARRAY_BUFFER, pos, gl.STREAM_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.bindBuffer(gl.ARRAY_BUFFER, colBuffer);
    gl.bufferData(gl.ARRAY_BUFFER, col, gl.STREAM_DRAW);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(1, 4, gl.UNSIGNED_BYTE, true, 0, 0);
    gl.drawArrays(gl.TRIANGLES, 0, vertices);
    gl.disableVertexAttribArray(1);

    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.useProgram(textured);
    gl.uniform2f(gl.getUniformLocation(textured, "s"), 2 / canvas.width, 2 / canvas.height);
    const colour = gl.getUniformLocation(textured, "c");
    gl.bindBuffer(gl.ARRAY_BUFFER, quadBuffer);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 16, 0);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 16, 8);
    scene.bitmaps.forEach((b, i) => {
      const x0 = Math.round(b.x), y0 = Math.round(b.y), x1 = x0 + b.w, y1 = y0 + b.h;
      quad.set([x0, y0, 0, 0, x1, y0, 1, 0, x0, y1, 0, 1, x1, y0, 1, 0, x1, y1, 1, 1, x0, y1, 0, 1]);
      gl.bufferData(gl.ARRAY_BUFFER, quad, gl.STREAM_DRAW);
      gl.bindTexture(gl.TEXTURE_2D, textures[i]);
      gl.uniform4f(colour, b.c[0] / 255, b.c[1] / 255, b.c[2] / 255, 1);
      gl.drawArrays(gl.TRIANGLES, 0, 6);
    });
    gl.disableVertexAttribArray(1);
  };
}

function webglFinish(canvas) {
  const gl = canvas.getContext("webgl");
  const pixel = new Uint8Array(4);
  return () => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
}

// Canvas 2D cannot shade a triangle with per-vertex colours, so each triangle takes its first
// vertex's colour; text bitmaps are tinted once, at upload, into canvases of their own.
function canvas2dDrawer(canvas, scene, { batched }) {
  const ctx = canvas.getContext("2d", { alpha: false });
  const tinted = scene.bitmaps.map((b) => {
    const c = document.createElement("canvas");
    c.width = b.w;
    c.height = b.h;
    const g = c.getContext("2d");
    const image = g.createImageData(b.w, b.h);
    for (let i = 0; i < b.alpha.length; ++i) {
      image.data[i * 4] = b.c[0];
      image.data[i * 4 + 1] = b.c[1];
      image.data[i * 4 + 2] = b.c[2];
      image.data[i * 4 + 3] = b.alpha[i];
    }
    g.putImageData(image, 0, 0);
    return c;
  });
  const style = (c, i) => `rgb(${c[i]},${c[i + 1]},${c[i + 2]})`;
  const p = scene.positions;
  const col = scene.colours;
  return () => {
    ctx.fillStyle = "#000";
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    for (const r of scene.rects) {
      ctx.fillStyle = `rgb(${r.c[0]},${r.c[1]},${r.c[2]})`;
      ctx.fillRect(r.x, r.y, r.w, r.h);
    }
    const count = p.length / 6;
    let current = "";
    for (let t = 0; t < count; ++t) {
      const s = style(col, t * 12);
      if (!batched || s !== current) {
        if (batched && current) ctx.fill();
        ctx.fillStyle = s;
        current = s;
        ctx.beginPath();
      }
      ctx.moveTo(p[t * 6], p[t * 6 + 1]);
      ctx.lineTo(p[t * 6 + 2], p[t * 6 + 3]);
      ctx.lineTo(p[t * 6 + 4], p[t * 6 + 5]);
      ctx.closePath();
      if (!batched) ctx.fill();
    }
    if (batched && current) ctx.fill();
    scene.bitmaps.forEach((b, i) => ctx.drawImage(tinted[i], Math.round(b.x), Math.round(b.y)));
  };
}

function canvas2dFinish(canvas) {
  const ctx = canvas.getContext("2d");
  return () => ctx.getImageData(0, 0, 1, 1);
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

// Times `frames` frames of one way of drawing: the JavaScript that issues the frame alone
// (submit), and the frame until its pixels are ready to read back (complete).
window.measureDrawing = function measureDrawing({ kind, width, height, triangles, rects, bitmaps, frames }) {
  document.body.replaceChildren();
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  canvas.style.width = `${width / devicePixelRatio}px`;
  canvas.style.height = `${height / devicePixelRatio}px`;
  document.body.append(canvas);
  const scene = makeScene(width, height, { triangles, rects, bitmaps });
  let draw;
  let finish;
  if (kind === "webgl") {
    draw = webglDrawer(canvas, scene);
    if (!draw) return { kind, error: "no WebGL context" };
    finish = webglFinish(canvas);
  } else {
    draw = canvas2dDrawer(canvas, scene, { batched: kind === "2d-batched" });
    finish = canvas2dFinish(canvas);
  }
  const submit = [];
  const complete = [];
  for (let i = 0; i < 10; ++i) {
    draw();
    finish();
  }
  for (let i = 0; i < frames; ++i) {
    const t0 = performance.now();
    draw();
    const t1 = performance.now();
    finish();
    const t2 = performance.now();
    submit.push(t1 - t0);
    complete.push(t2 - t0);
  }
  let renderer = "";
  if (kind === "webgl") {
    const gl = canvas.getContext("webgl");
    const info = gl.getExtension("WEBGL_debug_renderer_info");
    renderer = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  }
  return { kind, renderer, submitMs: median(submit), completeMs: median(complete) };
};
