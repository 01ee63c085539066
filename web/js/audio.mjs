// The game's sounds through WebAudio: C++ synthesises each clip once (the same code as the
// desktop's) and hands over its samples; a clip plays as a buffer source, at most `maxVoices`
// at once (starting one more stops the oldest, as the desktop's mixer does).
//
// Browsers let a page make sound only after the player has touched it: until then the context
// is suspended, and a clip asked for then is skipped rather than played late (all at once when
// the first touch comes). The menu's music is the exception: a loop started then waits with
// the context and begins at the first touch, since it is meant to be playing by then.
//
// A phone also feels two of the clips: a short buzz with the wrong answer's, a longer one with
// the burst's. They go with the sound: C++ asks for no clip while the sound is off, so the
// switch that silences the game stills the phone too.
const buzzes = Object.freeze({ incorrecto: [40], explosion: [30, 40, 70] });

export class Audio {
  constructor({ maxVoices = 16, log = console.warn, Context = globalThis.AudioContext,
                vibrate = (pattern) => globalThis.navigator?.vibrate?.(pattern) } = {}) {
    this.maxVoices = maxVoices;
    this.vibrate = vibrate;
    this.log = log;
    this.clips = new Map();
    this.voices = [];
    this.played = 0;
    this.starting = false;
    this.looping = null;  // the name of the clip looping, or null
    this.loopSource = null;
    this.context = null;
    try {
      this.context = Context ? new Context({ latencyHint: "interactive" }) : null;
    } catch (e) {
      this.log(`audio: no sound: ${e.message}`);
    }
    if (!this.context) return;
    this.gain = this.context.createGain();
    this.gain.connect(this.context.destination);
  }

  // The rate C++ synthesises clips at: the device's, so that nothing is resampled.
  get sampleRate() {
    return this.context?.sampleRate ?? 48000;
  }

  // Called at every press and key. A clip asked for while the context is starting, in the
  // press that starts it, plays as soon as it runs.
  unlock() {
    if (this.context?.state !== "suspended" || this.starting) return;
    this.starting = true;
    this.context.resume().then(
      () => {
        this.starting = false;
      },
      (e) => {
        this.starting = false;
        this.log(`audio: cannot start: ${e.message}`);
      });
  }

  define(name, samples, sampleRate) {
    if (!this.context || samples.length === 0) return;
    const buffer = this.context.createBuffer(1, samples.length, sampleRate);
    buffer.copyToChannel(samples, 0);
    this.clips.set(name, buffer);
  }

  // `name` plays round and round from now on, in place of any other loop; null: none.
  loop(name) {
    if (this.loopSource) {
      this.loopSource.stop();
      this.loopSource.disconnect();
      this.loopSource = null;
    }
    this.looping = null;
    if (name === null) return;
    const buffer = this.clips.get(name);
    if (!buffer) {
      this.log(`audio: no clip named ${JSON.stringify(name).slice(0, 80)} to loop`);
      return;
    }
    if (!this.context) return;
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.loop = true;
    source.connect(this.gain);
    source.start();
    this.loopSource = source;
    this.looping = name;
  }

  play(name) {
    const buffer = this.clips.get(name);
    if (!buffer) {
      this.log(`audio: no clip named ${JSON.stringify(name).slice(0, 80)}`);
      return;
    }
    if (Object.hasOwn(buzzes, name)) {
      try {
        this.vibrate(buzzes[name]);
      } catch (e) {
        this.log(`audio: no vibration: ${e.message}`);
      }
    }
    if (!this.context || (this.context.state !== "running" && !this.starting)) return;
    while (this.voices.length >= this.maxVoices) this.voices.shift().stop();
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.connect(this.gain);
    source.onended = () => {
      const i = this.voices.indexOf(source);
      if (i >= 0) this.voices.splice(i, 1);
    };
    source.start();
    this.voices.push(source);
    this.played += 1;
  }
}
