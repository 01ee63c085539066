// The JavaScript half of web/Bridge.h, linked into the WebAssembly module (--js-library). Each
// function only turns C++'s pointers and numbers into the page's values and hands them to the
// page's modules, which the page passes in as Module.web (see web/js/app.mjs): what the page
// does lives in those modules, where it can be read and tested as plain JavaScript.
//
// Heap views are looked up at every call: the heap grows, and a view taken earlier would be of
// the old, detached buffer.

mergeInto(LibraryManager.library, {
  jq_web_draw_begin: function (rgba) {
    Module.web.renderer.begin(rgba >>> 0);
  },
  jq_web_fill_rects: function (rects, count) {
    Module.web.renderer.rects(HEAPU32, HEAPF32, rects >> 2, count);
  },
  jq_web_fill_triangles: function (vertices, vertexCount, indices, indexCount) {
    Module.web.renderer.triangles(HEAPU32, vertices >> 2, vertexCount, indices >> 2, indexCount);
  },
  jq_web_bitmap_upload: function (id, width, height, alpha) {
    Module.web.renderer.upload(id, width, height, HEAPU8.subarray(alpha, alpha + width * height));
  },
  jq_web_bitmap_forget: function (id) {
    Module.web.renderer.forget(id);
  },
  jq_web_bitmap_draw: function (id, x, y, rgba) {
    Module.web.renderer.bitmap(id, x, y, rgba >>> 0);
  },
  jq_web_draw_end: function () {
    Module.web.renderer.end();
  },

  jq_web_persist: function (path) {
    Module.web.persist(UTF8ToString(path));
  },

  jq_web_audio_sample_rate: function () {
    return Module.web.audio.sampleRate;
  },
  jq_web_clip_define: function (name, samples, count, sampleRate) {
    Module.web.audio.define(UTF8ToString(name), HEAPF32.subarray(samples >> 2, (samples >> 2) + count),
                            sampleRate);
  },
  jq_web_clip_play: function (name) {
    Module.web.audio.play(UTF8ToString(name));
  },
  jq_web_clip_loop: function (name) {
    Module.web.audio.loop(name ? UTF8ToString(name) : null);
  },

  jq_web_open_url: function (url) {
    Module.web.openLink(UTF8ToString(url));
  },

  jq_web_mute_changed: function (muted) {
    Module.web.muteChanged(muted !== 0);
  },

  jq_web_request: function (name) {
    Module.web.request(UTF8ToString(name));
  },
});
