// The page: twelve fields, and on every change the page program's answer
// for them and cpstab-draw's drawing of its data file. A design comes from
// the fields, a link, the copy kept from the last visit, or an opened file;
// the page program judges each, and the page changes only for a design it
// takes.
import { fragmentOf, keepDesign, keptPairs, namedTexts, pairsOfFragment, WORKED_EXAMPLE } from "./design.js";
import { askPage, drawing, loadPrograms, run } from "./programs.js";
import {
  buildFields,
  byId,
  fieldTexts,
  say,
  setFieldsOf,
  setFieldTexts,
  showAnswer,
  showDrawing,
  signal,
} from "./view.js";
import { WORDS } from "./words.js";

const MAX_FILE = 1024 * 1024;

// What the page shows: the answer, the data file Save writes and the
// drawing, and the opened file whose text Save keeps.
const state = { answer: null, file: null, drawing: null, opened: null, storage: true };
let programs = null;
let generation = 0;

// Shows the answer; the design, once it has results, goes into the address
// and the kept copy.
async function show(answer, file, picture) {
  state.answer = answer;
  state.file = file;
  state.drawing = picture;
  showAnswer(answer);
  if (answer.valid) {
    const texts = answer.fields.map((field) => field.text);
    history.replaceState(null, "", fragmentOf(texts));
    if (!keepDesign(texts) && state.storage) {
      state.storage = false;
      say(WORDS.noStorage, { add: true });
    }
  }
  await showDrawing(picture);
}

// The page program's answer and, for a design with results, its drawing;
// null when a later change has begun meanwhile, whose answer is shown
// instead.
async function ask(request) {
  const mine = ++generation;
  const { answer, file } = await askPage(programs, request);
  const picture = answer.loaded && answer.valid ? await drawing(programs, file) : null;
  if (mine === generation) return { answer, file, picture };
  signal(false);
  return null;
}

// After a change of the fields, which clears the status message; the first
// design shown leaves it.
async function update({ clear = true } = {}) {
  const asked = await ask({ source: "fields", pairs: namedTexts(fieldTexts()), opened: state.opened });
  if (!asked) return;
  if (clear) say("");
  await show(asked.answer, asked.file, asked.picture);
  signal(true);
}

// A design from a link, the kept copy or a file: shown if the page program
// takes it, else its words say why and nothing changes. True if taken.
async function load(request, { add = false } = {}) {
  const asked = await ask(request);
  if (!asked) return false;
  const { answer } = asked;
  say(answer.message, { add });
  if (!answer.loaded) {
    signal(false);
    return false;
  }
  state.opened = request.source === "open" ? request.opened : null;
  setFieldsOf(answer);
  await show(answer, asked.file, asked.picture);
  signal(true);
  return true;
}

// Changes before the programs are ready are left to the first design.
function changed() {
  if (programs) update().catch(failed);
}

function failed(error) {
  say(WORDS.failed(error && error.message ? error.message : error));
  document.body.dataset.failed = "true";
  signal(false);
}

// A link pasted or followed into the open page; one it does not take leaves
// the address of the design shown.
async function linkChanged() {
  if (await load({ source: "link", pairs: pairsOfFragment(location.hash) })) return;
  if (state.answer && state.answer.valid)
    history.replaceState(null, "", fragmentOf(state.answer.fields.map((field) => field.text)));
}

// A file is read by the programs' own reader: the fields take its values,
// or keep theirs when it is refused.
async function openFile(file) {
  if (!file) return;
  if (file.size > MAX_FILE) {
    say(WORDS.fileTooLarge(file.name, file.size));
    signal(false);
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  await load({ source: "open", opened: { name: file.name || "dadoscp.txt", bytes } });
}

function save(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function saveDataFile() {
  if (!state.answer) return;
  if (state.answer.valid) save("dadoscp.txt", state.file, "text/plain");
  else say(state.answer.save.refused);
  signal(false);
}

function saveDrawing() {
  if (!state.answer) return;
  if (state.drawing) save("rocket.svg", state.drawing, "image/svg+xml");
  else say(state.answer.drawingRefused);
  signal(false);
}

async function copyLink() {
  try {
    await navigator.clipboard.writeText(location.href);
    say(WORDS.linkCopied);
  } catch {
    say(WORDS.linkNotCopied);
  }
  signal(false);
}

// The link, and the data file where the browser can share files.
async function share() {
  if (!state.answer) return;
  const data = { title: document.title, url: location.href };
  if (state.answer.valid) {
    const files = [new File([state.file], "dadoscp.txt", { type: "text/plain" })];
    if (navigator.canShare && navigator.canShare({ files })) data.files = files;
  }
  try {
    await navigator.share(data);
    say(WORDS.shared);
  } catch (error) {
    // Closing the browser's sharing sheet is no failure.
    if (!error || error.name !== "AbortError") say(WORDS.notShared);
  }
  signal(false);
}

function wireActions() {
  const picker = byId("file");
  byId("open").addEventListener("click", () => picker.click());
  picker.addEventListener("change", () => {
    openFile(picker.files[0]).catch(failed);
    picker.value = "";
  });
  byId("save-data").addEventListener("click", saveDataFile);
  byId("save-drawing").addEventListener("click", saveDrawing);
  byId("copy-link").addEventListener("click", () => copyLink().catch(failed));
  const shareButton = byId("share");
  if (typeof navigator.share === "function") {
    shareButton.hidden = false;
    shareButton.addEventListener("click", () => share().catch(failed));
  }
  window.addEventListener("hashchange", () => linkChanged().catch(failed));
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dragging");
  });
  document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    document.body.classList.remove("dragging");
    openFile(event.dataTransfer.files[0]).catch(failed);
  });
}

// The design of the link, else the kept one, else the worked example; the
// words of each one refused stay on show.
async function showFirstDesign() {
  if (location.hash.length > 1 && (await load({ source: "link", pairs: pairsOfFragment(location.hash) }))) return;
  const kept = keptPairs();
  if (kept && (await load({ source: "kept", pairs: kept }, { add: true }))) return;
  setFieldTexts(WORKED_EXAMPLE);
  await update({ clear: false });
}

async function start() {
  buildFields(changed);
  wireActions();
  programs = await loadPrograms();
  await showFirstDesign();
  // From the start of the page's navigation.
  window.cpstab.firstResults = performance.now();
  document.body.dataset.ready = "true";
}

window.cpstab = {
  // For measurements: one run of the empty command module, one update, and
  // one run of each program on what the page shows.
  floor: () => run(programs.empty, "empty", {}),
  update: () => update(),
  ask: () => askPage(programs, { source: "fields", pairs: namedTexts(fieldTexts()), opened: state.opened }),
  draw: () => drawing(programs, state.file),
};
window.cpstab.ready = start().catch(failed);
