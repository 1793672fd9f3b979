// Keeping a finished character: its files as downloads and a link that holds
// its record (the browser's list of characters is characters.mjs).
//
// A link carries the record in the address's fragment, which the browser
// never sends to a server: "#c=" and the record's JSON, compressed
// (deflate-raw) and in base64url.
import { PROGRAMS } from "./programs.mjs";
import { LARGEST_RECORD_BYTES } from "./record_bounds.mjs";

const LINK_PREFIX = "#c=";
// The packed bytes go into the unpacker this many at a time. Deflate packs
// at most about 1:1032, so one piece unpacks to at most about a megabyte:
// a link that unpacks to far more than a record is stopped at the bound
// instead of unpacked whole first.
const PACKED_PIECE = 1024;

function base64url(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

function fromBase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) throw new Error("it is not in base64url");
    const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
}

// The fragment of a link to the record (JSON text).
export async function linkFragment(json) {
    // The record without its layout: a shorter link, the same record.
    const compact = JSON.stringify(JSON.parse(json));
    const stream = new Blob([compact]).stream().pipeThrough(new CompressionStream("deflate-raw"));
    return LINK_PREFIX + base64url(new Uint8Array(await new Response(stream).arrayBuffer()));
}

export function hasRecordLink(hash) {
    return hash.startsWith(LINK_PREFIX);
}

// The unpacked bytes of a link, in parts; null when they come to more than
// `limit` bytes. The unpacker takes the next piece only once its output so
// far has been read (its readable side holds back the writes), so at most
// one piece's output is unpacked past the limit.
async function unpacked(bytes, limit) {
    const stream = new DecompressionStream("deflate-raw");
    const writer = stream.writable.getWriter();
    const reader = stream.readable.getReader();
    let stopped = false;
    const feeding = (async () => {
        for (let i = 0; i < bytes.length && !stopped; i += PACKED_PIECE) await writer.write(bytes.subarray(i, i + PACKED_PIECE));
        if (!stopped) await writer.close();
    })();
    // A fault of the packed bytes shows in the reads as well.
    feeding.catch(() => {});
    const parts = [];
    let size = 0;
    for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        size += value.length;
        if (size > limit) {
            stopped = true;
            reader.cancel().catch(() => {});
            writer.abort().catch(() => {});
            return null;
        }
        parts.push(value);
    }
    await feeding;
    return parts;
}

// The record's JSON text from a link's fragment; throws an Error whose
// message says what is wrong with the link.
export async function recordOfLink(hash) {
    let bytes;
    try {
        bytes = fromBase64url(hash.slice(LINK_PREFIX.length));
    } catch {
        throw new Error("the link is damaged (it is not in base64url)");
    }
    if (bytes.length === 0) throw new Error("the link holds no character");
    let parts;
    try {
        parts = await unpacked(bytes, LARGEST_RECORD_BYTES);
    } catch {
        throw new Error("the link is damaged (it does not unpack)");
    }
    if (parts === null) throw new Error("the link unpacks to more than a record can be");
    try {
        return new TextDecoder("utf-8", { fatal: true }).decode(await new Blob(parts).arrayBuffer());
    } catch {
        throw new Error("the link is damaged (its text is not UTF-8)");
    }
}

// ---- Downloads ----
// `text`: a string, or an array of strings that make the file.
export function download(name, text, type) {
    const url = URL.createObjectURL(new Blob(Array.isArray(text) ? text : [text], { type }));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    a.hidden = true;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
}

export const JSON_TYPE = "application/json";
export const MARKDOWN_TYPE = "text/markdown;charset=utf-8";
export const TEXT_TYPE = "text/plain;charset=utf-8";
export const CSV_TYPE = "text/csv;charset=utf-8";

// A button of a list of characters: its text, what a screen reader says of
// it, and what it does.
export function button(text, label, action) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = text;
    b.setAttribute("aria-label", label);
    b.addEventListener("click", action);
    return b;
}

// The page of a program (the start page for a name it does not know).
export function pageOf(program) {
    return PROGRAMS.includes(program) ? `${program.toLowerCase()}.html` : "index.html";
}

// "Open": the character's program page with its record's link. The link is
// packed after the list shows; one clicked before it is ready waits for it.
export function openLink(program, json, who) {
    const open = document.createElement("a");
    open.textContent = "Open";
    open.setAttribute("aria-label", `Open ${who}`);
    const page = pageOf(program);
    open.href = page;
    const ready = linkFragment(json).catch(() => "").then((fragment) => (open.href = page + fragment));
    open.addEventListener("click", (e) => {
        if (open.href.includes("#")) return;
        e.preventDefault();
        ready.then((href) => window.location.assign(href));
    });
    return open;
}
