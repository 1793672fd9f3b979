// The browser's list of the characters made in it, in IndexedDB: one record
// per character, each kept by a transaction of its own. Pages that finish at
// the same moment (several tabs) add their records side by side instead of
// writing one list over the other, and a page says a character is kept only
// once its transaction has reached the disk.
//
// Database "chargen":
//   "characters"  a record per character, as the start page lists it:
//                 { id, program, name, genotype, class, made, stem, json };
//                 keys count up in the order of keeping. Index "made" gives
//                 the list's order (newest first; ties by the order of
//                 keeping) and holds nothing that lacks a time of making,
//                 so that values of no use never slow the list down. Index
//                 "id" (unique) makes moving the earlier list idempotent.
//   "damaged"     what could not be read when the earlier list was moved,
//                 { found, entries, text }, kept until the user sets it
//                 aside (after downloading it); keyed by a fingerprint of
//                 the text.
//
// The pages before kept the whole list as one localStorage entry. It moves
// here on the first visit: the entries that can be read become records,
// the rest goes to "damaged", and the entry is removed once the move has
// committed. The move runs in one transaction and skips entries already
// moved, so two tabs moving at once, or a move cut short, lose nothing and
// double nothing.
//
// Nothing here leaves the browser.
const DATABASE = "chargen";
const VERSION = 1;
const CHARACTERS = "characters";
const DAMAGED = "damaged";
const EARLIER_LIST_KEY = "chargen-characters";
const FIELDS = ["id", "program", "name", "genotype", "class", "made", "stem", "json"];
// The other pages of the site hear of every change through this channel.
const CHANNEL = "chargen-characters";

// An entry the list can show and open: every field a string.
function isEntry(value) {
    return value !== null && typeof value === "object" && FIELDS.every((f) => typeof value[f] === "string");
}

// Why the browser refused, in words for the page.
export function refusal(e) {
    if (e && (e.name === "QuotaExceededError" || e.code === 22)) return "the browser's storage for this site is full";
    if (e && (e.name === "SecurityError" || e.name === "InvalidStateError")) return "the browser does not let this page keep data (a private window?)";
    return `the browser refused to keep it (${e?.message ?? e})`;
}

function requested(request) {
    return new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}

// Resolves once the transaction has committed; rejects with the error that
// aborted it.
function committed(tx) {
    return new Promise((resolve, reject) => {
        tx.oncomplete = () => resolve();
        tx.onabort = () => reject(tx.error ?? new DOMException("the transaction was aborted", "AbortError"));
    });
}

function openDatabase() {
    return new Promise((resolve, reject) => {
        if (!globalThis.indexedDB) throw new Error("this browser keeps no data for pages");
        const request = indexedDB.open(DATABASE, VERSION);
        request.onupgradeneeded = () => {
            const db = request.result;
            const characters = db.createObjectStore(CHARACTERS, { autoIncrement: true });
            characters.createIndex("made", "made");
            characters.createIndex("id", "id", { unique: true });
            db.createObjectStore(DAMAGED);
        };
        request.onsuccess = () => {
            const db = request.result;
            // A newer version of the pages in another tab: let it upgrade.
            db.onversionchange = () => db.close();
            resolve(db);
        };
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new Error("an older version of these pages is open in another tab"));
    });
}

// ---- Moving the earlier list ----
function earlierListText() {
    try {
        return globalThis.localStorage?.getItem(EARLIER_LIST_KEY) ?? null;
    } catch {
        // A browser that refuses localStorage holds no earlier list either.
        return null;
    }
}

// The earlier list's text split into entries to keep (oldest first, as
// they were kept) and what cannot be read.
function sortedEarlierList(text) {
    let list;
    try {
        list = JSON.parse(text);
    } catch {
        return { entries: [], damaged: { entries: 1, text } };
    }
    if (!Array.isArray(list)) return { entries: [], damaged: { entries: 1, text } };
    const entries = [];
    const bad = [];
    const ids = new Set();
    for (let i = list.length - 1; i >= 0; i--) {
        const e = list[i];
        if (isEntry(e) && !ids.has(e.id)) {
            ids.add(e.id);
            entries.push(Object.fromEntries(FIELDS.map((f) => [f, e[f]])));
        } else bad.push(e);
    }
    bad.reverse();
    return { entries, damaged: bad.length ? { entries: bad.length, text: JSON.stringify(bad) } : null };
}

// A short fingerprint of a text (FNV-1a), so that the same damaged text
// moved twice is kept once.
function fingerprint(text) {
    let h = 0x811c9dc5;
    for (let i = 0; i < text.length; i++) h = Math.imul(h ^ text.charCodeAt(i), 0x01000193);
    return `${(h >>> 0).toString(16)}-${text.length}`;
}

async function moveEarlierList(db) {
    const text = earlierListText();
    if (text === null) return;
    const { entries, damaged } = sortedEarlierList(text);
    const tx = db.transaction([CHARACTERS, DAMAGED], "readwrite", { durability: "strict" });
    const done = committed(tx);
    const characters = tx.objectStore(CHARACTERS);
    // Oldest first. An entry that a move before has added fails on the
    // unique "id" and is passed over without ending the transaction.
    for (const entry of entries) {
        characters.add(entry).onerror = (event) => {
            if (event.target.error?.name !== "ConstraintError") return;
            event.preventDefault();
            event.stopPropagation();
        };
    }
    // The same damaged text moved twice has the same key: it is kept once.
    if (damaged) tx.objectStore(DAMAGED).put({ found: new Date().toISOString(), entries: damaged.entries, text: damaged.text },
        `earlier list ${fingerprint(damaged.text)}`);
    await done;
    try {
        // Only the text moved: a page of the earlier kind may have written
        // to it since, and that is moved next time.
        if (earlierListText() === text) localStorage.removeItem(EARLIER_LIST_KEY);
    } catch {
        // Left for the next visit, which skips what is moved already.
    }
}

// ---- The list ----
export class CharacterList {
    // The list of this browser; rejects when the browser refuses storage.
    // A move of the earlier list that fails (a full store) leaves that list
    // where it was, for the next visit, and says why in `moveError`.
    static async open() {
        const db = await openDatabase();
        const list = new CharacterList(db);
        try {
            await moveEarlierList(db);
        } catch (e) {
            list.moveError = e;
        }
        return list;
    }

    constructor(db) {
        this.db = db;
        this.moveError = null;
        this.channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(CHANNEL) : null;
    }

    // Calls `listener` whenever another page has changed the list.
    onChange(listener) {
        this.channel?.addEventListener("message", () => listener());
    }

    changed() {
        this.channel?.postMessage("changed");
    }

    // Keeps a finished character (its record's JSON text and file stem);
    // resolves with its entry once the record is on the disk.
    async add(json, stem) {
        const r = JSON.parse(json);
        const entry = {
            id: `${r.made}-${Math.random().toString(36).slice(2, 10)}`,
            program: r.program, name: r.name, genotype: r.genotype, class: r.class, made: r.made, stem, json,
        };
        const tx = this.db.transaction(CHARACTERS, "readwrite", { durability: "strict" });
        const done = committed(tx);
        tx.objectStore(CHARACTERS).add(entry);
        await done;
        this.changed();
        // A list the user relies on: ask the browser not to clear it when
        // space runs short (it may decide on its own, or ask the user).
        navigator.storage?.persist?.().catch(() => {});
        return entry;
    }

    async remove(key) {
        const tx = this.db.transaction(CHARACTERS, "readwrite", { durability: "strict" });
        const done = committed(tx);
        tx.objectStore(CHARACTERS).delete(key);
        await done;
        this.changed();
    }

    // Up to `count` entries from the `offset`-th, newest first, each with
    // its key; `total` counts every record with a time of making, and
    // `skipped` the values met that are no entry (damage() finds them).
    async page(offset, count) {
        const tx = this.db.transaction(CHARACTERS, "readonly");
        const index = tx.objectStore(CHARACTERS).index("made");
        const total = requested(index.count());
        const { rows, skipped } = await new Promise((resolve, reject) => {
            const found = [];
            let bad = 0;
            let advanced = offset === 0;
            const request = index.openCursor(null, "prev");
            request.onerror = () => reject(request.error);
            request.onsuccess = () => {
                const cursor = request.result;
                if (!cursor || found.length === count) return resolve({ rows: found, skipped: bad });
                if (!advanced) {
                    advanced = true;
                    return cursor.advance(offset);
                }
                if (isEntry(cursor.value)) found.push({ key: cursor.primaryKey, entry: cursor.value });
                else bad++;
                cursor.continue();
            };
        });
        return { rows, skipped, total: await total };
    }

    // Every record of the list as [key, value], oldest first, a batch at a
    // time.
    async *records(batch = 5000) {
        let after = null;
        for (;;) {
            const tx = this.db.transaction(CHARACTERS, "readonly");
            const store = tx.objectStore(CHARACTERS);
            const range = after === null ? null : IDBKeyRange.lowerBound(after, true);
            const [values, keys] = await Promise.all([requested(store.getAll(range, batch)), requested(store.getAllKeys(range, batch))]);
            for (let i = 0; i < values.length; i++) yield [keys[i], values[i]];
            if (keys.length < batch) return;
            after = keys[keys.length - 1];
        }
    }

    // Every entry, oldest first (for "Download all").
    async *entries() {
        for await (const [, value] of this.records()) if (isEntry(value)) yield value;
    }

    // What cannot be listed: the damaged parts of the earlier list, and
    // records of the list that are no entry, as { entries, parts }, each
    // part { store, keys, from, entries, text } (text: JSON); null when
    // there is none. Nothing here writes records that are no entry, so
    // the list is searched for them only when the counts say there are
    // some without a time of making, or `search` asks (a page of the list
    // met one).
    async damage(search = false) {
        const tx = this.db.transaction([CHARACTERS, DAMAGED], "readonly");
        const characters = tx.objectStore(CHARACTERS);
        const damaged = tx.objectStore(DAMAGED);
        const [all, timed, earlier, earlierKeys] = await Promise.all([
            requested(characters.count()), requested(characters.index("made").count()),
            requested(damaged.getAll()), requested(damaged.getAllKeys()),
        ]);
        const parts = earlier.map((p, i) => ({
            store: DAMAGED, keys: [earlierKeys[i]], from: "the list kept before", found: p?.found, entries: p?.entries ?? 1,
            text: p?.text ?? jsonOf(p),
        }));
        if (search || all !== timed) {
            const keys = [];
            const values = [];
            for await (const [key, value] of this.records()) {
                if (isEntry(value)) continue;
                keys.push(key);
                values.push(value);
            }
            if (keys.length) parts.push({ store: CHARACTERS, keys, from: "the list", entries: keys.length, text: jsonOf(values) });
        }
        if (parts.length === 0) return null;
        return { entries: parts.reduce((n, p) => n + p.entries, 0), parts };
    }

    // Removes the damaged parts given (downloaded by the caller before).
    async setAside(parts) {
        const tx = this.db.transaction([CHARACTERS, DAMAGED], "readwrite", { durability: "strict" });
        const done = committed(tx);
        for (const p of parts) for (const key of p.keys) tx.objectStore(p.store).delete(key);
        await done;
        this.changed();
    }
}

// A stored value as JSON text, whatever it is.
function jsonOf(value) {
    try {
        return JSON.stringify(value) ?? String(value);
    } catch {
        return String(value);
    }
}
