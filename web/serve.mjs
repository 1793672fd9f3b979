// Serves the built pages on the loopback address only.
//   node web/serve.mjs DIR [PORT]     (PORT 0: any free port)
// Prints the address once it listens; stops on Ctrl+C.
//
// The scripts, the program and the pages go out compressed (brotli or gzip,
// whichever the browser prefers by its Accept-Encoding): from the .br and .gz
// copies that the build writes beside them (web/precompress.mjs) when they
// are as new as the file, else compressed here once per version of the
// file. Every answer carries an ETag and "no-cache": the browser keeps the
// file and asks each time whether it changed (304, no body, when it did not).
import { readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".ttf": "font/ttf",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
};

// The kinds worth compressing (woff2 and png are compressed already).
export const COMPRESSED_KINDS = [".html", ".css", ".js", ".mjs", ".wasm", ".webmanifest", ".svg"];

// The encodings this server sends, the better first, with the suffix of
// their copies beside the files.
export const ENCODINGS = [
    { name: "br", suffix: ".br" },
    { name: "gzip", suffix: ".gz" },
];

// The same encoders for the copies the build writes and for a file
// compressed here: the smallest output, as a file is compressed once.
export function compress(bytes, encoding) {
    if (encoding === "br") {
        return brotliCompressSync(bytes, {
            params: {
                [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
                [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
            },
        });
    }
    if (encoding === "gzip") return gzipSync(bytes, { level: 9 });
    throw new Error(`unknown encoding ${encoding}`);
}

// Accept-Encoding's choice among ours and "identity" (RFC 9110, 12.5.3): the
// highest q-value, ties going to the smaller encoding; a coding the header
// does not name takes the q of "*" when given, and identity is acceptable
// unless refused by name or by "*;q=0". Returns null when nothing is.
export function chooseEncoding(header) {
    const q = new Map();
    for (const part of (header ?? "").split(",")) {
        const [coding, ...params] = part.trim().toLowerCase().split(";").map((s) => s.trim());
        if (!coding) continue;
        let value = 1;
        for (const p of params) {
            const m = /^q=([01](\.\d{0,3})?)$/.exec(p);
            if (m) value = Math.min(1, Number(m[1]));
        }
        q.set(coding, value);
    }
    const star = q.get("*");
    // identity, when the header leaves it out, comes last but stays acceptable.
    const of = (coding) => q.get(coding) ?? star ?? (coding === "identity" ? 0.001 : 0);
    let best = null;
    for (const coding of [...ENCODINGS.map((e) => e.name), "identity"]) {
        const value = of(coding);
        if (value > 0 && (best === null || value > best.value)) best = { coding, value };
    }
    return best?.coding ?? null;
}

function fileFor(root, url) {
    let path;
    try {
        path = decodeURIComponent(new URL(url, "http://localhost").pathname);
    } catch {
        return null;
    }
    if (path.endsWith("/")) path += "index.html";
    const file = resolve(root, "." + normalize(path));
    // Only files of the served folder itself, of the known kinds.
    if (!file.startsWith(root + sep) || !TYPES[extname(file)]) return null;
    try {
        const stat = statSync(file);
        return stat.isFile() ? { file, stat } : null;
    } catch {
        return null;
    }
}

// The bytes of a file in an encoding: its copy beside it when that is as
// new as the file, else compressed once per version (size and time).
function encodedBytes(file, stat, encoding, made) {
    const { suffix } = ENCODINGS.find((e) => e.name === encoding);
    try {
        const copy = statSync(file + suffix);
        if (copy.isFile() && copy.mtimeMs >= stat.mtimeMs) return readFileSync(file + suffix);
    } catch {
        // no copy: compressed below
    }
    const key = `${file}\0${encoding}`;
    const version = `${stat.size}:${stat.mtimeMs}`;
    const kept = made.get(key);
    if (kept?.version === version) return kept.bytes;
    const bytes = compress(readFileSync(file), encoding);
    made.set(key, { version, bytes });
    return bytes;
}

// Whether the request's If-None-Match names this tag (or is "*").
function notModified(header, tag) {
    if (!header) return false;
    return header.split(",").some((t) => {
        const s = t.trim();
        return s === "*" || s === tag || s === `W/${tag}`;
    });
}

export function serve(dir, port = 0) {
    const root = resolve(dir);
    const made = new Map();
    const server = createServer((req, res) => {
        const found = req.method === "GET" || req.method === "HEAD" ? fileFor(root, req.url) : null;
        if (!found) {
            res.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" });
            res.end("not found\n");
            return;
        }
        const { file, stat } = found;
        const kind = extname(file);
        const compressible = COMPRESSED_KINDS.includes(kind);
        const chosen = compressible ? chooseEncoding(req.headers["accept-encoding"]) : "identity";
        const encoding = chosen ?? "identity";
        const headers = {
            "Content-Type": TYPES[kind],
            "Cache-Control": "no-cache",
            ETag: `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding === "identity" ? "" : "-" + encoding}"`,
            "Last-Modified": stat.mtime.toUTCString(),
        };
        if (compressible) headers.Vary = "Accept-Encoding";
        if (notModified(req.headers["if-none-match"], headers.ETag)) {
            res.writeHead(304, headers);
            res.end();
            return;
        }
        let body;
        try {
            body = encoding === "identity" ? readFileSync(file) : encodedBytes(file, stat, encoding, made);
        } catch {
            res.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" });
            res.end("not found\n");
            return;
        }
        if (encoding !== "identity") headers["Content-Encoding"] = encoding;
        headers["Content-Length"] = body.length;
        res.writeHead(200, headers);
        res.end(req.method === "HEAD" ? undefined : body);
    });
    return new Promise((resolvePromise, reject) => {
        server.once("error", reject);
        server.listen(port, "127.0.0.1", () => {
            resolvePromise({ server, url: `http://127.0.0.1:${server.address().port}/` });
        });
    });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [dir, port] = process.argv.slice(2);
    if (!dir) {
        console.error("usage: node serve.mjs DIR [PORT]");
        process.exit(2);
    }
    serve(join(dir), port === undefined ? 8000 : Number(port)).then(
        ({ url }) => console.log(`Serving the generators on ${url}  (Ctrl+C stops)`),
        (err) => {
            const where = `127.0.0.1:${port ?? 8000}`;
            if (err.code === "EADDRINUSE")
                console.error(`Port ${port ?? 8000} is taken by another program; choose another: ./play web --port N`);
            else if (err.code === "EACCES")
                console.error(`Port ${port ?? 8000} needs more rights than this user has; choose one above 1023: ./play web --port N`);
            else console.error(`Cannot serve on ${where}: ${err.message}`);
            process.exit(1);
        },
    );
}
