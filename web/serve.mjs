// Serves the built pages on the loopback address only.
//   node web/serve.mjs DIR [PORT]     (PORT 0: any free port)
// Prints the address once it listens; stops on Ctrl+C.
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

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
        return statSync(file).isFile() ? file : null;
    } catch {
        return null;
    }
}

export function serve(dir, port = 0) {
    const root = resolve(dir);
    const server = createServer((req, res) => {
        const file = req.method === "GET" || req.method === "HEAD" ? fileFor(root, req.url) : null;
        if (!file) {
            res.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" });
            res.end("not found\n");
            return;
        }
        res.writeHead(200, { "Content-Type": TYPES[extname(file)], "Cache-Control": "no-cache" });
        if (req.method === "HEAD") res.end();
        else createReadStream(file).pipe(res);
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
