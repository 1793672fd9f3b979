// What the web program runs before it first waits for input, and the
// program cut in two there with binaryen's wasm-split (web/CMakeLists.txt).
//
//   node first_wait_profile.mjs WASM_SPLIT WHOLE_DIR OUT_DIR DIST PROGRAM...
//
// WHOLE_DIR holds the program as the link wrote it with -sSPLIT_MODULE:
// chargen.js and chargen.wasm, the program with a counter in every function,
// and chargen.wasm.orig, the program as it is. Each program runs under node
// with a page of its own that draws nothing, once for each of several clocks
// and seeds (each roll of the dice may take another path); at its first wait
// the counters are written out. OUT_DIR gets one profile per run and
// merged.prof, every function any of the runs called; DIST gets
// chargen.wasm, those functions, and chargen.deferred.wasm, the rest.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { resolve as resolvePath } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

// The dice from the time of day (midnight, a second past it, the hours in
// between, the last second of the day) and from the page's ?seed=N.
const CLOCKS = [0, 1, 3599, 25_000, 43_210, 61_111, 86_399];
const SEEDS = [0, 1, 7, 42, 1000, 65_535, 123_456_789, 2_147_483_648, 4_294_967_295];
const RUNS = [...CLOCKS.map((clock) => ({ clock, seed: null })), ...SEEDS.map((seed) => ({ clock: 0, seed }))];
const PROFILE_ROOM = 1 << 20;

// The program cut where `profile` says: the functions it counted in
// `primary`, the others in `deferred`. wasm-split's placeholders for the
// rest's functions are imported from "p" (page.mjs gives them).
export function split(wasmSplit, orig, profile, primary, deferred) {
    execFileSync(wasmSplit, [orig, "--enable-mutable-globals", "--enable-sign-ext", `--profile=${profile}`,
        "--export-prefix=%", "--placeholder-namespace=p", "-o1", primary, "-o2", deferred], { stdio: "inherit" });
}

// Runs one program with one clock or seed up to its first wait; resolves
// with the profile's bytes.
function profileOf(createChargen, binary, program, { clock, seed }) {
    return new Promise((resolve, reject) => {
        let module = null;
        const atFirstWait = () => {
            // After the program has unwound to the page: the counters are
            // those of the way to the first wait, and the unwinding's own.
            setTimeout(() => {
                try {
                    const at = module._malloc(PROFILE_ROOM);
                    const length = module.asm.__write_profile(at, PROFILE_ROOM);
                    resolve(module.HEAPU8.slice(at, at + length));
                } catch (e) {
                    reject(e);
                }
            }, 0);
            return new Promise(() => {});
        };
        const page = {
            program,
            seed,
            record: null,
            present() {},
            question() {},
            mousePresent: () => true,
            tone() {},
            beep() {},
            timeOfDay: () => clock,
            takeEvents: () => [],
            nextEvents: atFirstWait,
            printSheet() {},
            offerCharacter() {},
            refuseRecord: (reason) => reject(new Error(`${program} refused a record: ${reason}`)),
            startProgram: (name) => reject(new Error(`${program} left for ${name} before waiting`)),
        };
        createChargen({
            chargen: page,
            wasmBinary: binary,
            print: () => {},
            printErr: (text) => console.error(text),
            onAbort: (what) => reject(new Error(`${program} stopped: ${what}`)),
        }).then((m) => (module = m), reject);
    });
}

async function main(wasmSplit, whole, out, dist, programs) {
    const { default: createChargen } = await import(pathToFileURL(`${whole}/chargen.js`).href);
    const binary = readFileSync(`${whole}/chargen.wasm`);
    rmSync(out, { recursive: true, force: true });
    mkdirSync(out, { recursive: true });
    const files = [];
    for (const program of programs) {
        for (const [i, how] of RUNS.entries()) {
            const file = `${out}/${program}-${i}.prof`;
            writeFileSync(file, await profileOf(createChargen, binary, program, how));
            files.push(file);
        }
    }
    execFileSync(wasmSplit, ["--merge-profiles", ...files, "-o", `${out}/merged.prof`], { stdio: "inherit" });
    split(wasmSplit, `${whole}/chargen.wasm.orig`, `${out}/merged.prof`, `${dist}/chargen.wasm`, `${dist}/chargen.deferred.wasm`);
}

if (process.argv[1] && resolvePath(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [wasmSplit, whole, out, dist, ...programs] = process.argv.slice(2);
    if (!programs.length) {
        console.error("usage: node first_wait_profile.mjs WASM_SPLIT WHOLE_DIR OUT_DIR DIST PROGRAM...");
        process.exit(2);
    }
    await main(wasmSplit, whole, out, dist, programs);
    process.exit(0);
}
