// The PC speaker through Web Audio: square-wave tones. A browser lets a page
// make sound only after the user has pressed a key or a button on it, so the
// audio is switched on by the first such press (unlock).
const BEEP_HZ = 750;     // the console's standard beep
const BEEP_MS = 125;
const VOLUME = 0.08;

export class Speaker {
    constructor() {
        this.context = null;
    }

    unlock() {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        if (!this.context) this.context = new Context();
        if (this.context.state === "suspended") this.context.resume();
    }

    tone(frequencyHz, durationMs) {
        const ctx = this.context;
        if (!ctx || durationMs <= 0 || frequencyHz <= 0) return;
        const osc = ctx.createOscillator();
        const gain = ctx.createGain();
        osc.type = "square";
        osc.frequency.value = frequencyHz;
        gain.gain.value = VOLUME;
        osc.connect(gain).connect(ctx.destination);
        const start = ctx.currentTime;
        osc.start(start);
        osc.stop(start + durationMs / 1000);
    }

    beep() {
        this.tone(BEEP_HZ, BEEP_MS);
    }
}
