// Writes a program page with its style and its script inside it:
//   node web/inline_page.mjs PAGE.html STYLE.css SCRIPT.mjs DIST OUT.html
// The page's <link rel="stylesheet" href="chargen.css"> becomes a <style>
// with the files the style names (the screen font) as data: URLs, and its
// <script type="module" src="page.bundle.mjs"> the script itself; the
// preloads of the files now inside go. On a phone's network the page then
// arrives with everything but the program in it, and the style's and
// script's bytes come while the program's request waits for its answer
// instead of after it.
import { readFileSync, writeFileSync } from "node:fs";
import { basename, extname, join } from "node:path";

const [pagePath, stylePath, scriptPath, dist, out] = process.argv.slice(2);
if (!out) {
    console.error("usage: node inline_page.mjs PAGE.html STYLE.css SCRIPT.mjs DIST OUT.html");
    process.exit(2);
}
const DATA_TYPES = { ".woff2": "font/woff2", ".svg": "image/svg+xml", ".png": "image/png" };

function fail(text) {
    console.error(`inline_page.mjs: ${pagePath}: ${text}`);
    process.exit(1);
}

// One tag, exactly once, replaced by what `make` returns (a function, so
// that "$" in the text stays as it is).
function replaceOnce(text, tag, make) {
    const at = text.indexOf(tag);
    if (at < 0 || text.indexOf(tag, at + 1) >= 0) fail(`expected ${tag} once`);
    return text.slice(0, at) + make() + text.slice(at + tag.length);
}

let page = readFileSync(pagePath, "utf8");
const inlined = [];
let style = readFileSync(stylePath, "utf8").replace(/url\("([^":]+)"\)/g, (_, file) => {
    const type = DATA_TYPES[extname(file)];
    if (!type) fail(`the style names ${file}, of a kind not put inside the page`);
    inlined.push(file);
    return `url("data:${type};base64,${readFileSync(join(dist, file)).toString("base64")}")`;
});
const script = readFileSync(scriptPath, "utf8");
if (/<\/style/i.test(style)) fail(`${stylePath} holds "</style"`);
if (/<\/script|<!--/i.test(script)) fail(`${scriptPath} holds "</script" or "<!--"`);

page = replaceOnce(page, `<link rel="stylesheet" href="${basename(stylePath)}">`, () => `<style>\n${style.trimEnd()}\n</style>`);
page = replaceOnce(page, `<script type="module" src="${basename(scriptPath)}"></script>`,
    () => `<script type="module">\n${script.trimEnd()}\n</script>`);
for (const file of inlined) page = page.replace(new RegExp(`<link rel="preload" href="${file.replace(/\./g, "\\.")}"[^>]*>\\n`), "");
writeFileSync(out, page);
