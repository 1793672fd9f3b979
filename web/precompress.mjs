// Writes FILE.br and FILE.gz beside each file that is worth compressing, for
// web servers that send such copies as they are (nginx's brotli_static and
// gzip_static, web/serve.mjs): a file is compressed once, at the build, at
// the encoders' best.
//   node web/precompress.mjs FILE...
import { readFileSync, writeFileSync } from "node:fs";
import { extname } from "node:path";
import { COMPRESSED_KINDS, ENCODINGS, compress } from "./serve.mjs";

for (const file of process.argv.slice(2)) {
    if (!COMPRESSED_KINDS.includes(extname(file))) {
        // The build expects a copy of each file it names: a kind the server
        // does not compress is a mistake in its list.
        console.error(`precompress.mjs: ${file} is not of a kind the server compresses (${COMPRESSED_KINDS.join(" ")})`);
        process.exit(1);
    }
    const bytes = readFileSync(file);
    for (const { name, suffix } of ENCODINGS) writeFileSync(file + suffix, compress(bytes, name));
}
