// The page's own program as WebAssembly, cpstab-page, which says what the
// page shows. Each run gets a fresh instance and a directory of its own
// holding its files, as a run in a fresh folder would.
import { File, OpenFile, PreopenDirectory, WASI } from "@bjorn3/browser_wasi_shim";
import { MODULES } from "cpstab:modules";

export function bytesOfBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export function base64OfBytes(bytes) {
  let binary = "";
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary);
}

// A gzipped module is compiled as it is unpacked.
function compile(bytes, gzipped) {
  if (!gzipped) return WebAssembly.compile(bytes);
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  return WebAssembly.compileStreaming(new Response(stream, { headers: { "Content-Type": "application/wasm" } }));
}

// A command module that does nothing: the floor of a run's cost.
const EMPTY_MODULE = new Uint8Array([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x04, 0x01, 0x60, 0x00, 0x00, 0x03, 0x02, 0x01, 0x00, 0x05,
  0x03, 0x01, 0x00, 0x01, 0x07, 0x13, 0x02, 0x06, 0x6d, 0x65, 0x6d, 0x6f, 0x72, 0x79, 0x02, 0x00, 0x06, 0x5f, 0x73,
  0x74, 0x61, 0x72, 0x74, 0x00, 0x00, 0x0a, 0x04, 0x01, 0x02, 0x00, 0x0b,
]);

const encoder = new TextEncoder();
const decoder = new TextDecoder("utf-8");

// Runs a program in a directory that holds the files given (name to bytes):
// its exit status, standard output and error as text, and the directory's
// files afterwards. The arguments follow the program's name.
export async function run(module, name, files, args = []) {
  const contents = new Map();
  for (const [file, bytes] of Object.entries(files)) contents.set(file, new File(bytes));
  const directory = new PreopenDirectory("/", contents);
  const out = new OpenFile(new File([]));
  const err = new OpenFile(new File([]));
  const wasi = new WASI([name, ...args], [], [new OpenFile(new File([])), out, err, directory], { debug: false });
  const instance = await WebAssembly.instantiate(module, {
    wasi_snapshot_preview1: wasi.wasiImport,
  });
  const status = wasi.start(instance);
  const left = {};
  for (const [file, inode] of directory.dir.contents) if (inode instanceof File) left[file] = inode.data;
  return {
    status,
    out: decoder.decode(out.file.data),
    err: decoder.decode(err.file.data),
    files: left,
  };
}

// Byte strings, each written as its length in bytes, a colon and its
// bytes.
function lengthPrefixed(parts) {
  const prefixed = parts.flatMap((bytes) => [encoder.encode(`${bytes.length}:`), bytes]);
  const joined = new Uint8Array(prefixed.reduce((size, part) => size + part.length, 0));
  let at = 0;
  for (const part of prefixed) {
    joined.set(part, at);
    at += part.length;
  }
  return joined;
}

// A request's bytes: a text as it is; an object as its names and values in
// turn, and a list of [name, text] pairs as those, each a part; none for
// null.
function request(value) {
  if (typeof value === "string") return encoder.encode(value);
  const pairs = Array.isArray(value) ? value : Object.entries(value ?? {});
  return lengthPrefixed(pairs.flat().map(request));
}

// The program, compiled, and what it is given and answers in the language
// (a catalog's code, such as "pt_BR", or "en"), which the program takes as
// its argument. The object holds the compiled modules and nothing else.
export async function loadPrograms(language) {
  const [page, empty] = await Promise.all([compile(bytesOfBase64(MODULES.page), true), compile(EMPTY_MODULE, false)]);
  return {
    // What the page shows of the values: source is "fields", "link", "kept"
    // or "open", pairs the [name, text] of each value, opened the file whose
    // text Save keeps ({ name, bytes }), unit the unit's name and width the
    // drawing's in CSS pixels. The answer, the data file it made and
    // cpstab-draw's drawing of that.
    async ask({ source, pairs = [], opened = null, unit = "", width = 0, explore = null }) {
      const asked = { source, opened: opened ? opened.name : "", unit, width: String(Math.round(width)), pairs };
      const files = { request: request(asked) };
      if (opened) files.opened = opened.bytes;
      // Explore's request, when a field is picked: its answer comes with the rest.
      if (explore) files.explore = request(explore);
      const done = await run(page, "cpstab-page", files, [language]);
      if (done.status !== 0) throw new Error(done.err.trim());
      return {
        answer: JSON.parse(done.out),
        file: done.files["dadoscp.txt"] ?? null,
        drawing: done.files["rocket.svg"] ?? null,
      };
    },
    // One run of the empty command module: the floor of a run's cost.
    floor: () => run(empty, "empty", {}),
  };
}
