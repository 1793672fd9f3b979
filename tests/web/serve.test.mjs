// The loopback server (web/serve.mjs) without a browser: which encoding it
// picks from Accept-Encoding, the copies beside the files, and the caching
// headers, on a small folder of its own.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { brotliCompressSync, brotliDecompressSync, gunzipSync } from "node:zlib";
import { chooseEncoding, serve } from "../../web/serve.mjs";

test("Accept-Encoding: the highest q-value wins, brotli before gzip before identity on a tie", () => {
    const cases = [
        ["gzip, deflate, br, zstd", "br"],
        ["gzip, deflate", "gzip"],
        ["br;q=0.5, gzip;q=0.8", "gzip"],
        ["br;q=0.8, gzip;q=0.8", "br"],
        ["gzip;q=0.5", "gzip"],               // identity, not named, comes last
        ["GZIP ; Q=0.4, Br;q=0.3", "gzip"],
        ["br;q=0", "identity"],
        ["deflate", "identity"],
        ["", "identity"],
        [undefined, "identity"],
        ["*", "br"],
        ["gzip;q=0.2, *;q=0.1", "gzip"],
        ["identity;q=1, br;q=0.9", "identity"],
        ["identity;q=0, gzip;q=0, br;q=0", null],
        ["*;q=0", null],
        ["*;q=0, identity", "identity"],
        ["br;q=2, gzip;q=0.9", "br"],         // out of range: the default q of 1
    ];
    for (const [header, expected] of cases) assert.equal(chooseEncoding(header), expected, `Accept-Encoding: ${header}`);
});

let dir;
let server;
let base;
const PAGE = "<!doctype html><title>x</title>" + "<p>row of text</p>\n".repeat(200);

before(async () => {
    dir = mkdtempSync(join(tmpdir(), "chargen-serve-"));
    writeFileSync(join(dir, "page.html"), PAGE);
    writeFileSync(join(dir, "program.wasm"), Buffer.alloc(4096, 7));
    writeFileSync(join(dir, "font.woff2"), Buffer.alloc(512, 1));
    // A copy beside the file, newer than it: sent as it is.
    writeFileSync(join(dir, "kept.js"), "export const from = 'the file';\n".repeat(20));
    writeFileSync(join(dir, "kept.js.br"), brotliCompressSync("export const from = 'the copy';\n"));
    // A copy older than its file (the file was changed after the build):
    // the file is compressed instead.
    writeFileSync(join(dir, "stale.css"), "body { color: red; }\n".repeat(20));
    writeFileSync(join(dir, "stale.css.gz"), Buffer.from("not this"));
    const old = new Date(Date.now() - 3600e3);
    utimesSync(join(dir, "stale.css.gz"), old, old);
    ({ server, url: base } = await serve(dir, 0));
});

after(() => {
    server.close();
    rmSync(dir, { recursive: true, force: true });
});

function get(path, headers = {}, method = "GET") {
    return new Promise((resolve, reject) => {
        const req = request(new URL(path, base), { method, headers }, (res) => {
            const chunks = [];
            res.on("data", (c) => chunks.push(c));
            res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
        });
        req.on("error", reject);
        req.end();
    });
}

const decoded = (r) =>
    r.headers["content-encoding"] === "br" ? brotliDecompressSync(r.body)
    : r.headers["content-encoding"] === "gzip" ? gunzipSync(r.body)
    : r.body;

test("pages and the program go out compressed as the browser accepts, fonts as they are", async () => {
    const cases = [
        ["page.html", "gzip, deflate, br", "br", true],
        ["page.html", "gzip", "gzip", true],
        ["page.html", "", undefined, true],
        ["program.wasm", "br;q=0.9, gzip", "gzip", true],
        ["program.wasm", "br", "br", true],
        ["font.woff2", "br, gzip", undefined, false],
    ];
    for (const [path, accepted, encoding, varies] of cases) {
        const r = await get(path, { "Accept-Encoding": accepted });
        const what = `${path} with Accept-Encoding "${accepted}"`;
        assert.equal(r.status, 200, what);
        assert.equal(r.headers["content-encoding"], encoding, what);
        assert.equal(r.headers.vary, varies ? "Accept-Encoding" : undefined, what);
        assert.equal(Number(r.headers["content-length"]), r.body.length, what);
        assert.equal(r.headers["cache-control"], "no-cache", what);
        if (encoding) assert.ok(r.body.length < (path === "page.html" ? PAGE.length / 4 : 1024), `${what}: ${r.body.length} bytes`);
    }
    assert.equal(decoded(await get("page.html", { "Accept-Encoding": "br" })).toString(), PAGE);
    assert.equal(decoded(await get("page.html", { "Accept-Encoding": "gzip" })).toString(), PAGE);
});

test("a copy beside the file is sent when it is as new as the file, else the file is compressed", async () => {
    const kept = await get("kept.js", { "Accept-Encoding": "br" });
    assert.equal(decoded(kept).toString(), "export const from = 'the copy';\n");
    // No gzip copy of it: compressed from the file.
    const zipped = await get("kept.js", { "Accept-Encoding": "gzip" });
    assert.match(decoded(zipped).toString(), /^export const from = 'the file';/);
    const stale = await get("stale.css", { "Accept-Encoding": "gzip" });
    assert.equal(stale.headers["content-encoding"], "gzip");
    assert.equal(decoded(stale).toString(), "body { color: red; }\n".repeat(20));
});

test("each encoding has its own ETag; a matching If-None-Match gets 304 until the file changes", async () => {
    const br = await get("page.html", { "Accept-Encoding": "br" });
    const gzip = await get("page.html", { "Accept-Encoding": "gzip" });
    const plain = await get("page.html");
    const tags = [br, gzip, plain].map((r) => r.headers.etag);
    assert.equal(new Set(tags).size, 3, tags.join(" "));
    assert.ok(br.headers["last-modified"]);

    const again = await get("page.html", { "Accept-Encoding": "br", "If-None-Match": br.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    assert.equal(again.headers.etag, br.headers.etag);
    assert.equal(again.headers.vary, "Accept-Encoding");
    const listed = await get("page.html", { "Accept-Encoding": "br", "If-None-Match": `"other", W/${br.headers.etag}` });
    assert.equal(listed.status, 304);
    // The gzip tag does not stand for the brotli body.
    assert.equal((await get("page.html", { "Accept-Encoding": "br", "If-None-Match": gzip.headers.etag })).status, 200);

    const changed = PAGE.replace("row of text", "another row");
    writeFileSync(join(dir, "page.html"), changed);
    const later = new Date(Date.now() + 5000);
    utimesSync(join(dir, "page.html"), later, later);
    const fresh = await get("page.html", { "Accept-Encoding": "br", "If-None-Match": br.headers.etag });
    assert.equal(fresh.status, 200);
    assert.notEqual(fresh.headers.etag, br.headers.etag);
    assert.equal(decoded(fresh).toString(), changed);
});

test("HEAD has the headers without the body; outside files and unknown kinds are not found", async () => {
    const head = await get("page.html", { "Accept-Encoding": "br" }, "HEAD");
    assert.equal(head.status, 200);
    assert.equal(head.headers["content-encoding"], "br");
    assert.ok(Number(head.headers["content-length"]) > 0);
    assert.equal(head.body.length, 0);
    for (const path of ["/../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/missing.html", "/kept.js.br", "/page.html.txt"]) {
        assert.equal((await get(path)).status, 404, path);
    }
    assert.equal((await get("page.html", {}, "POST")).status, 404);
});
