// The page's sound device: plays the frames the host posts, in the order
// they came, holding the last level through a gap; tells the page how many
// it played, and how many of them changed the level (a test's proof that
// something sounded), and the loudest level it put out since it last told
// (0 while muted). The host may ask it to leave out the oldest frames it
// holds (a surplus after the output stalled); they count as played.
class Kv8Sound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.at = 0;
    this.held = [0, 0];
    this.taken = 0;
    this.changes = 0;
    this.underruns = 0;
    this.quanta = 0;
    this.volume = 1;
    this.loudest = 0;
    this.port.onmessage = (event) => {
      if (event.data instanceof Int16Array) this.chunks.push(event.data);
      else if (event.data.drop) this.drop(event.data.drop);
      else if ("volume" in event.data) this.volume = event.data.volume;
    };
  }

  drop(frames) {
    while (frames > 0 && this.chunks.length > 0) {
      const left = (this.chunks[0].length - this.at) / 2;
      const n = Math.min(frames, left);
      this.at += n * 2;
      this.taken += n;
      frames -= n;
      if (n === left) {
        this.chunks.shift();
        this.at = 0;
      }
    }
  }

  process(inputs, outputs) {
    const left = outputs[0][0];
    const right = outputs[0][1] || left;
    let short = false;
    for (let i = 0; i < left.length; ++i) {
      const chunk = this.chunks[0];
      if (chunk) {
        const l = chunk[this.at] / 32768, r = chunk[this.at + 1] / 32768;
        if (l !== this.held[0] || r !== this.held[1]) ++this.changes;
        this.held[0] = l;
        this.held[1] = r;
        ++this.taken;
        this.at += 2;
        if (this.at >= chunk.length) {
          this.chunks.shift();
          this.at = 0;
        }
      } else {
        short = true;
      }
      left[i] = this.held[0] * this.volume;
      right[i] = this.held[1] * this.volume;
      this.loudest = Math.max(this.loudest, Math.abs(left[i]), Math.abs(right[i]));
    }
    if (short && this.taken > 0) ++this.underruns;
    // Often enough that the host's idea of the queue is at most ~11 ms old.
    if (++this.quanta % 4 === 0) {
      this.port.postMessage({taken: this.taken, changes: this.changes, underruns: this.underruns,
        loudest: this.loudest});
      this.loudest = 0;
    }
    return true;
  }
}
registerProcessor("kv8-sound", Kv8Sound);
