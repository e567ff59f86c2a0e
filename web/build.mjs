// Makes cpstab.html, one file that holds the page, its style, its script,
// the dimension figure of docs/geometry.svg and the page's own program,
// cpstab-page, as a WebAssembly module (gzip, base64); the program makes
// cpstab-draw's drawing itself. A Content-Security-Policy lets only that
// script and WebAssembly run.
//
// usage: node build.mjs --page cpstab-page.wasm --catalogs catalogs.js
//                       --fields fields.json --out cpstab.html [--site DIR]
//
// With --site, it also makes the site form of the same page in DIR, to be
// served over HTTPS: index.html, the page with a web-app manifest, icons
// and a service worker that keeps the site's files for offline use (of
// web/site/), so that a phone can put it on its home screen.
//
// The page's scripts import the programs as "cpstab:modules", the
// translation catalogs of po/ (for the page's own words: the programs word
// theirs) as "cpstab:catalogs", the module po/catalogs.py makes, and the
// core's table of the data file's fields as "cpstab:fields", the JSON that
// cpstab-field-table prints. The page's words (words.js) must name every
// field of that table and no other, or the page is not made.
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { gzipSync } from "node:zlib";
import * as esbuild from "esbuild";
import { iconPng } from "./site/icon.mjs";
import { requestFiles, run } from "./src/runner.js";

const here = dirname(fileURLToPath(import.meta.url));
const { values: options } = parseArgs({
  options: {
    page: { type: "string" },
    catalogs: { type: "string" },
    fields: { type: "string" },
    out: { type: "string" },
    site: { type: "string" },
  },
});
for (const name of ["page", "catalogs", "fields", "out"])
  if (!options[name]) throw new Error(`build.mjs: --${name} is missing`);

// The modules as the script's constants: gzip at its best, no time stamp.
const modules = {
  page: options.page,
};
const embedded = Object.fromEntries(
  Object.entries(modules).map(([name, path]) => [name, gzipSync(readFileSync(path), { level: 9 }).toString("base64")]),
);

// The tables that the build makes, as modules of the page's scripts.
const tables = {
  name: "tables",
  setup(build) {
    build.onResolve({ filter: /^cpstab:catalogs$/ }, () => ({ path: resolve(options.catalogs) }));
    build.onResolve({ filter: /^cpstab:fields$/ }, () => ({ path: resolve(options.fields) }));
  },
};

// Where the page's words and the core's table of the fields disagree: a
// field, a part of the rocket or a nose shape that one has and the other
// lacks.
async function wordsAgainstTable() {
  const built = await esbuild.build({
    entryPoints: [join(here, "src", "words.js")],
    bundle: true,
    format: "esm",
    write: false,
    plugins: [tables],
  });
  const source = Buffer.from(built.outputFiles[0].text).toString("base64");
  const words = (await import(`data:text/javascript;base64,${source}`)).wordsIn("en");
  const table = JSON.parse(readFileSync(options.fields, "utf8")).fields;
  const differences = (what, own, core) => [
    ...core.filter((name) => !own.includes(name)).map((name) => `${what} ${name} has no words`),
    ...own.filter((name) => !core.includes(name)).map((name) => `${what} ${name} is not the core's`),
  ];
  const shapes = table.flatMap((field) => field.shapes ?? []).map(({ code }) => String(code));
  return [
    ...differences(
      "the field",
      Object.keys(words.fields),
      table.map((field) => field.name),
    ),
    ...differences("the part", Object.keys(words.groups), [...new Set(table.map((field) => field.part))]),
    ...differences(
      "the nose shape",
      words.shapes.map(([code]) => code),
      shapes,
    ),
  ];
}
// The page's own scripts, bundled with the build's tables, as a module that
// node imports.
async function pageModule(source) {
  const built = await esbuild.build({
    stdin: { contents: source, resolveDir: join(here, "src") },
    bundle: true,
    format: "esm",
    write: false,
    plugins: [tables],
  });
  return import(`data:text/javascript;base64,${Buffer.from(built.outputFiles[0].text).toString("base64")}`);
}

// The widths, in CSS pixels, at which the page program's answers to the
// worked example are kept: the drawing's on a phone 390 pixels wide and
// on a laptop 1280 wide, each with the width of that screen. The page opens
// on the one kept for the screen nearest its own, made again for its own
// width once the module is compiled.
const OPENING_WIDTHS = [
  { screen: 390, width: 356 },
  { screen: 1280, width: 661 },
];

// The page program's answers to the opening design, the worked example in
// the fields in the first unit, in each language: the page shows them at
// once, while its module is compiled. Each is what the program wrote for
// the request's text, as the page would ask it.
async function openingAnswers() {
  const { LANGUAGES, WORKED_EXAMPLE, namedTexts } = await pageModule(
    'export { LANGUAGES } from "./words.js"; export { WORKED_EXAMPLE, namedTexts } from "./design.js";',
  );
  const program = await WebAssembly.compile(readFileSync(options.page));
  const decoder = new TextDecoder("utf-8");
  const answers = {};
  for (const { code } of LANGUAGES) {
    answers[code] = [];
    for (const { screen, width } of OPENING_WIDTHS) {
      const files = requestFiles({ source: "fields", pairs: namedTexts(WORKED_EXAMPLE), width });
      const done = await run(program, "cpstab-page", files, [code]);
      if (done.status !== 0) throw new Error(`build.mjs: the page program refused the worked example: ${done.err}`);
      const made = Object.entries(done.files).filter(([name]) => !(name in files));
      answers[code].push({
        screen,
        width,
        request: decoder.decode(files.request),
        out: done.out,
        files: Object.fromEntries(made.map(([name, bytes]) => [name, Buffer.from(bytes).toString("base64")])),
      });
    }
  }
  return answers;
}
const opening = await openingAnswers();

const disagreements = await wordsAgainstTable();
if (disagreements.length > 0) throw new Error(`build.mjs: in web/src/words.js, ${disagreements.join("; ")}`);

const bundle = await esbuild.build({
  entryPoints: [join(here, "src", "main.js")],
  bundle: true,
  format: "iife",
  minify: true,
  write: false,
  target: ["chrome100", "firefox110", "safari16.4"],
  legalComments: "none",
  plugins: [
    {
      name: "modules",
      setup(build) {
        build.onResolve({ filter: /^cpstab:modules$/ }, () => ({
          path: "modules",
          namespace: "cpstab",
        }));
        build.onLoad({ filter: /.*/, namespace: "cpstab" }, () => ({
          contents: `export const MODULES = ${JSON.stringify(embedded)}; export const OPENING = ${JSON.stringify(opening)};`,
          loader: "js",
        }));
      },
    },
    tables,
  ],
});
// A script that held "</script" would end the element early.
const script = bundle.outputFiles[0].text.replaceAll("</script", "<\\/script");
const style = readFileSync(join(here, "src", "style.css"), "utf8");

// The dimension figure of docs/geometry.svg, inline: without its style
// sheet (the page's holds its rules, for light and dark), its comments and
// its key (the fields' meanings say the same), framed to the rocket and
// its dimensions, sized by the page. Its paper is cut to the same frame: the
// figure lets a name rise above the frame, and paper beyond it would cover
// the buttons above.
const FIGURE_FRAME = "20 30 760 380";
function figureOf(svg) {
  const [x, y, width, height] = FIGURE_FRAME.split(" ");
  const figure = svg
    .replace(/<\?xml[^>]*\?>\s*/, "")
    .replace(/<!--[\s\S]*?-->\s*/g, "")
    .replace(/<style>[\s\S]*?<\/style>\s*/, "")
    .replace(/<g class="key">[\s\S]*?<\/g>\s*/, "")
    .replace(
      / width="800" height="490" viewBox="0 0 800 490"/,
      ` viewBox="${FIGURE_FRAME}" role="img" aria-labelledby="geometry-svg-title"`,
    )
    .replace('<rect width="800" height="490"', `<rect x="${x}" y="${y}" width="${width}" height="${height}"`)
    .replace("<title>", '<title id="geometry-svg-title">')
    .trim();
  for (const part of ["<style", "<!--", 'class="key"', "<script"])
    if (figure.includes(part)) throw new Error(`build.mjs: docs/geometry.svg still holds ${part}`);
  if (!figure.includes(`viewBox="${FIGURE_FRAME}"`) || !figure.includes(`<rect x="${x}" y="${y}"`))
    throw new Error("build.mjs: docs/geometry.svg has another frame");
  return figure;
}
const geometry = figureOf(readFileSync(join(here, "..", "docs", "geometry.svg"), "utf8"));

const hash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
// The site form also runs the script that registers its service worker,
// and takes its manifest, its worker and its icons from the site itself.
const policyOf = (site) =>
  [
    "default-src 'none'",
    `script-src ${hash(script)}${site ? ` ${hash(site.register)}` : ""} 'wasm-unsafe-eval'`,
    `style-src ${hash(style)}`,
    site ? "img-src data: 'self'" : "img-src data:",
    "connect-src 'none'",
    ...(site ? ["manifest-src 'self'", "worker-src 'self'"] : []),
    "base-uri 'none'",
    "form-action 'none'",
  ].join("; ");

const pageOf = (site) => {
  const page = readFileSync(join(here, "src", "page.html"), "utf8")
    .replace("@POLICY@", () => policyOf(site))
    .replace("@STYLE@", () => style)
    .replace("@GEOMETRY@", () => geometry)
    .replace("@SCRIPT@", () => script);
  if (!site) return page;
  return page
    .replace("</head>", () => `${site.head}\n</head>`)
    .replace("</body>", () => `<script>${site.register}</script>\n</body>`);
};
writeFileSync(options.out, pageOf(null));

// The site: the page, its manifest, two icons and the service worker,
// whose cache is named after the page's bytes.
if (options.site) {
  const register = readFileSync(join(here, "site", "register.js"), "utf8");
  const head = [
    '<link rel="manifest" href="manifest.webmanifest">',
    '<link rel="icon" href="icon-192.png">',
    '<link rel="apple-touch-icon" href="icon-192.png">',
    '<meta name="theme-color" content="#1d3557">',
  ].join("\n");
  const index = pageOf({ register, head });
  const manifest = {
    name: "cpstab: centre of pressure and static margin",
    short_name: "cpstab",
    description: "The Barrowman centre of pressure and static margin of a finned rocket, offline",
    start_url: "./",
    scope: "./",
    display: "standalone",
    background_color: "#ffffff",
    theme_color: "#1d3557",
    icons: [
      { src: "icon-192.png", sizes: "192x192", type: "image/png" },
      { src: "icon-512.png", sizes: "512x512", type: "image/png" },
      { src: "icon-512.png", sizes: "512x512", type: "image/png", purpose: "maskable" },
    ],
  };
  const cache = `cpstab-${createHash("sha256").update(index, "utf8").digest("hex").slice(0, 16)}`;
  const worker = readFileSync(join(here, "site", "sw.js"), "utf8").replace("@CACHE@", () => cache);
  mkdirSync(options.site, { recursive: true });
  const files = {
    "index.html": index,
    "manifest.webmanifest": `${JSON.stringify(manifest, null, 2)}\n`,
    "sw.js": worker,
    "icon-192.png": iconPng(192),
    "icon-512.png": iconPng(512),
  };
  for (const [name, content] of Object.entries(files)) writeFileSync(join(options.site, name), content);
}
