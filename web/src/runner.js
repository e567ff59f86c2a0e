// A run of a WebAssembly command program in a directory of its own, as a
// run in a fresh folder would be, and the page program's request and reply
// as files and text. The page runs its program by these, and so does the
// build, which keeps the page program's answer to the opening design.
import { File, OpenFile, PreopenDirectory, WASI } from "@bjorn3/browser_wasi_shim";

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

// The files of the page program's run for a request: source is "fields",
// "link", "kept" or "open", pairs the [name, text] of each value, opened
// the file whose text Save keeps ({ name, bytes }), unit the unit's name,
// width the drawing's in CSS pixels, and explore Explore's request, or
// null.
export function requestFiles({ source, pairs = [], opened = null, unit = "", width = 0, explore = null }) {
  const asked = { source, opened: opened ? opened.name : "", unit, width: String(Math.round(width)), pairs };
  const files = { request: request(asked) };
  if (opened) files.opened = opened.bytes;
  // Explore's request, when a field is picked: its answer comes with the rest.
  if (explore) files.explore = request(explore);
  return files;
}

// What the page takes from a finished run of its program: the answer, the
// data file it made and cpstab-draw's drawing of that.
export function replyOf(done) {
  if (done.status !== 0) throw new Error(done.err.trim());
  return {
    answer: JSON.parse(done.out),
    file: done.files["dadoscp.txt"] ?? null,
    drawing: done.files["rocket.svg"] ?? null,
  };
}
