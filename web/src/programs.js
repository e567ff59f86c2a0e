// The page's own program as WebAssembly, cpstab-page, which says what the
// page shows. Each run gets a fresh instance and a directory of its own
// holding its files, as a run in a fresh folder would (runner.js). Its
// answers to the opening design, made when the page was built, are shown
// while the module is still being compiled.
import { MODULES, OPENING } from "cpstab:modules";
import { replyOf, requestFiles, run } from "./runner.js";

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

// The page program's answers that the build kept, in the language: for
// each request's text, the run's output and files (base64).
function keptAnswers(language) {
  const kept = new Map();
  for (const { request, out, files } of OPENING[language] ?? [])
    kept.set(request, {
      status: 0,
      out,
      err: "",
      files: Object.fromEntries(Object.entries(files).map(([name, text]) => [name, bytesOfBase64(text)])),
    });
  return kept;
}

// The program, being compiled, and what it is given and answers in the
// language (a catalog's code, such as "pt_BR", or "en"), which the program
// takes as its argument. The object holds the compiled modules, once they
// are, and the answers kept.
export function loadPrograms(language) {
  // Unpacked and compiled once first needed: not before the first results
  // where the build's answers give them.
  let modules = null;
  let ready = false;
  const compiled = () => {
    if (!modules) {
      modules = Promise.all([compile(bytesOfBase64(MODULES.page), true), compile(EMPTY_MODULE, false)]);
      modules.then(
        () => (ready = true),
        () => {},
      );
    }
    return modules;
  };
  const kept = keptAnswers(language);
  const decoder = new TextDecoder("utf-8");
  const keyOf = (files) => (files.opened || files.explore ? null : decoder.decode(files.request));
  // The kept answer to the request asked at another width, the nearest to
  // the width asked: { width, done }, or null.
  function nearest(asked) {
    let best = null;
    for (const width of new Set([...(OPENING[language] ?? [])].map((entry) => entry.width))) {
      const done = kept.get(keyOf(requestFiles({ ...asked, width })));
      if (done && (!best || Math.abs(width - asked.width) < Math.abs(best.width - asked.width))) best = { width, done };
    }
    return best;
  }
  return {
    // Once the module is compiled; rejected if it cannot be.
    compiled: () => compiled().then(() => {}),
    // The width at which the build kept its answers for the screen nearest
    // the one of the width given, or 0.
    openingWidth(screen) {
      let best = null;
      for (const entry of OPENING[language] ?? [])
        if (!best || Math.abs(entry.screen - screen) < Math.abs(best.screen - screen)) best = entry;
      return best ? best.width : 0;
    },
    // What the page shows of the values (the request as requestFiles takes
    // it): the answer, the data file it made and cpstab-draw's drawing of
    // that, and the width the drawing was made for. Until the module is
    // compiled, a request that the build answered at another width is
    // answered as it was at the nearest one.
    // With run, the module is run whatever the build kept.
    async ask(asked, { run: fresh = false } = {}) {
      const files = requestFiles(asked);
      const key = fresh ? null : keyOf(files);
      if (kept.has(key)) return { ...replyOf(kept.get(key)), madeFor: asked.width };
      const early = !ready && key !== null ? nearest(asked) : null;
      if (early) return { ...replyOf(early.done), madeFor: early.width };
      const [page] = await compiled();
      return { ...replyOf(await run(page, "cpstab-page", files, [language])), madeFor: asked.width };
    },
    // One run of the empty command module: the floor of a run's cost.
    floor: async () => run((await compiled())[1], "empty", {}),
  };
}
