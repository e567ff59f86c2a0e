// The page: fields for the twelve values, and on every change the console's
// cpstab and cpstab-draw run on the data file they make. Every text that
// comes from a file, a link or a program reaches the page as text
// (textContent, value), never as markup.
import {
  dataFile,
  FIELDS,
  fragmentOf,
  isFieldText,
  storedValues,
  storeValues,
  valuesOfFragment,
  WORKED_EXAMPLE,
} from "./design.js";
import { loadPrograms, run } from "./programs.js";

const MAX_FILE = 1024 * 1024;
const RESULTS = [
  ["CNF", "normal-force coefficient of the fin set alone"],
  ["XF", "centre of pressure of the fins, from the nose tip"],
  ["KFB", "fin-body interference factor"],
  ["CNR", "normal-force coefficient of the whole rocket"],
  ["XCP", "centre of pressure of the whole rocket, from the nose tip"],
  ["SM", "static margin, (XCP − CG) / D, in body diameters (calibers)"],
];
const encoder = new TextEncoder();
const byId = (id) => document.getElementById(id);
const inputs = [];
const errors = [];
let programs = null;
let lineEnd = "\n";
let drawing = null; // the last drawing's bytes
let generation = 0;

function element(tag, properties = {}, children = []) {
  const node = document.createElement(tag);
  Object.assign(node, properties);
  for (const child of children) node.append(child);
  return node;
}

function buildFields() {
  const form = byId("fields");
  for (const line of [1, 2, 3]) {
    const names = FIELDS.filter((field) => field.line === line)
      .map((field) => field.name)
      .join(" ");
    const set = element("fieldset", {}, [
      element("legend", { textContent: `Line ${line}: ${names}` }),
    ]);
    FIELDS.forEach((field, i) => {
      if (field.line !== line) return;
      const id = `field-${field.name}`;
      let input;
      if (field.shapes) {
        input = element(
          "select",
          { id },
          field.shapes.map(([value, text]) => element("option", { value, textContent: text })),
        );
      } else {
        input = element("input", {
          id,
          type: "text",
          inputMode: field.whole ? "numeric" : "decimal",
          autocomplete: "off",
          spellcheck: false,
        });
      }
      const meaning = element("span", { id: `${id}-meaning`, className: "meaning", textContent: field.meaning });
      const error = element("p", { id: `${id}-error`, className: "error" });
      input.setAttribute("aria-describedby", `${id}-meaning ${id}-error`);
      input.addEventListener("input", changed);
      inputs[i] = input;
      errors[i] = error;
      set.append(
        element("div", { className: "field" }, [
          element("label", { htmlFor: id, textContent: field.name }),
          input,
          meaning,
          error,
        ]),
      );
    });
    form.append(set);
  }
  form.addEventListener("submit", (event) => event.preventDefault());
}

const values = () => inputs.map((input) => input.value);

function setValues(texts) {
  texts.forEach((text, i) => {
    inputs[i].value = text;
  });
}

function say(text) {
  byId("message").textContent = text;
}

// The verdict on the margin, in words as well as colour; none where the
// diameter leaves the margin's sign meaningless.
// The numbers are shown as the programs wrote them.
function verdict(smText, diameterText) {
  const sm = Number(smText);
  const diameter = Number(diameterText);
  if (!(diameter > 0)) return ["unstable", `No verdict: the diameter D is ${diameterText}, and the margin means nothing unless D is greater than 0.`];
  if (!Number.isFinite(sm)) return ["unstable", `No verdict: the margin is ${smText}, not a finite number.`];
  if (sm < 0) return ["unstable", `Unstable: the margin is ${smText} calibers; the centre of pressure lies ahead of the centre of gravity. Do not fly it as it is.`];
  if (sm < 1) return ["caution", `Marginal: the margin is ${smText} calibers, less than one; the usual aim is 1 to 2.`];
  if (sm > 4) return ["caution", `Overstable: the margin is ${smText} calibers, more than 4; it will turn into the wind.`];
  return ["stable", `Stable: the margin is ${smText} calibers.`];
}

// A line of cpstab's without "cpstab: " or "cpstab: warning: ".
function withoutPrefix(line) {
  return line.replace(/^cpstab: (?:warning: )?/, "");
}

function linesOf(text) {
  return text.split("\n").filter((line) => line !== "");
}

// The field a diagnostic names: "... A (fin root chord) ...".
const FIELD_NAMED = new RegExp(`(?:^|[ :])(${FIELDS.map((field) => field.name).join("|")}) \\(`);
function fieldOf(message) {
  const match = FIELD_NAMED.exec(message);
  return match ? FIELDS.findIndex((field) => field.name === match[1]) : -1;
}

function base64Of(bytes) {
  let binary = "";
  for (let i = 0; i < bytes.length; i += 0x8000)
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary);
}

// As an image, in which an SVG's scripts never run. A data: address shows
// at once; a blob: one is fetched through the browser's other process first.
function showDrawing(bytes) {
  drawing = bytes;
  const image = byId("drawing");
  if (!bytes) {
    image.removeAttribute("src");
    return Promise.resolve();
  }
  const shown = new Promise((resolve) => {
    image.onload = image.onerror = () => resolve();
  });
  image.src = `data:image/svg+xml;base64,${base64Of(bytes)}`;
  return shown;
}

function showReport(report, rocket) {
  const body = byId("report").tBodies[0];
  const numbers = report.status === 0 ? report.out.trim().split(" ") : [];
  body.replaceChildren(
    ...RESULTS.map(([name, meaning], i) =>
      element("tr", {}, [
        element("td", { textContent: name }),
        element("td", { textContent: numbers[i] ?? "—" }),
        element("td", { textContent: meaning }),
      ]),
    ),
  );
  const shown = byId("verdict");
  if (report.status !== 0) {
    shown.className = "unstable";
    shown.textContent = "No results: cpstab refuses the data file.";
  } else {
    const [kind, words] = verdict(numbers[5], linesOf(rocket.out)[9]);
    shown.className = kind;
    shown.textContent = words;
  }
}

function showMessages(report) {
  const lines = linesOf(report.err);
  const advice = report.status === 0 ? lines : [];
  byId("advice").replaceChildren(
    ...advice.map((line) => element("li", { textContent: withoutPrefix(line) })),
  );
  const diagnostic = report.status === 0 ? "" : withoutPrefix(lines.join(" "));
  byId("diagnostic").textContent = diagnostic;
  const field = diagnostic ? fieldOf(diagnostic) : -1;
  errors.forEach((error, i) => {
    error.textContent = i === field ? diagnostic : "";
    inputs[i].setAttribute("aria-invalid", i === field ? "true" : "false");
  });
}

// Runs both programs on the fields' data file, or on the file just opened,
// notes and all, and shows what they give.
async function update(opened = null) {
  const mine = ++generation;
  const texts = values();
  const text = dataFile(texts, lineEnd);
  const files = { "dadoscp.txt": opened ?? encoder.encode(text) };
  const [report, picture, rocket] = await Promise.all([
    run(programs.cpstab, "cpstab", files),
    run(programs.draw, "cpstab-draw", files),
    run(programs.values, "cpstab-values", files),
  ]);
  if (mine !== generation) return;
  byId("data-file").textContent = text;
  showReport(report, rocket);
  showMessages(report);
  const fragment = fragmentOf(texts);
  byId("link").href = fragment;
  history.replaceState(null, "", fragment);
  if (!storeValues(texts)) say("This browser keeps no data for the page: the design will not survive a reload, but its link will.");
  await showDrawing(picture.status === 0 ? picture.files["rocket.svg"] : null);
  if (mine !== generation) return;
  document.body.dataset.updates = String(Number(document.body.dataset.updates || 0) + 1);
}

function changed() {
  update().catch(failed);
}

function failed(error) {
  say(`The page failed: ${error && error.message ? error.message : error}`);
}

// A file is read by cpstab's own reader: the fields take the values it read,
// or keep theirs when it refuses the file.
async function openFile(file) {
  if (!file) return;
  if (file.size > MAX_FILE) {
    say(`${file.name} is ${file.size} bytes, more than 1 MiB: a data file holds twelve numbers, so this is not one. The fields are as they were.`);
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const read = await run(programs.values, "cpstab-values", { "dadoscp.txt": bytes });
  if (read.status !== 0) {
    say(`${file.name}: ${withoutPrefix(linesOf(read.err).join(" "))} The fields are as they were.`);
    return;
  }
  const texts = linesOf(read.out);
  if (texts.length !== FIELDS.length || !texts.every(isFieldText)) {
    say(`${file.name} could not be read into the fields. The fields are as they were.`);
    return;
  }
  lineEnd = hasCrLf(bytes) ? "\r\n" : "\n";
  setValues(texts);
  say(`Opened ${file.name}.`);
  await update(bytes);
}

function hasCrLf(bytes) {
  for (let i = 0; i + 1 < bytes.length; ++i) if (bytes[i] === 13 && bytes[i + 1] === 10) return true;
  return false;
}

function save(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = element("a", { href: url, download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function wireActions() {
  const picker = byId("file");
  byId("open").addEventListener("click", () => picker.click());
  picker.addEventListener("change", () => {
    openFile(picker.files[0]).catch(failed);
    picker.value = "";
  });
  byId("save-data").addEventListener("click", () =>
    save("dadoscp.txt", encoder.encode(dataFile(values(), lineEnd)), "text/plain"),
  );
  byId("save-drawing").addEventListener("click", () => {
    if (drawing) save("rocket.svg", drawing, "image/svg+xml");
    else say("There is no drawing to save: cpstab-draw refuses the data file.");
  });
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

// The design of the link, else the stored one, else the worked example.
function firstValues() {
  if (location.hash.length > 1) {
    const linked = valuesOfFragment(location.hash);
    if (linked) return linked;
    say("The link does not hold a whole design (LL, T, N, A, B, S, M, L, YFO, D, CG and DMAX once each, T 1, 2 or 3): the fields are as they were.");
  }
  return storedValues() ?? WORKED_EXAMPLE;
}

async function start() {
  buildFields();
  wireActions();
  programs = await loadPrograms();
  setValues(firstValues());
  await update();
  // From the start of the page's navigation.
  window.cpstab.firstResults = performance.now();
}

window.cpstab = {
  // For measurements: one run of the empty command module, and one update.
  floor: () => run(programs.empty, "empty", {}),
  update,
};
window.cpstab.ready = start().catch(failed);
