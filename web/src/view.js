// What the page shows: the fields, and the page program's answer for them.
// Every text from a file, a link or a program reaches the page as text
// (textContent, value), never as markup.
import { FIELDS } from "./design.js";
import { WORDS } from "./words.js";

const RESULTS = [
  ["CNF", "normal-force coefficient of the fin set alone"],
  ["XF", "centre of pressure of the fins, from the nose tip"],
  ["KFB", "fin-body interference factor"],
  ["CNR", "normal-force coefficient of the whole rocket"],
  ["XCP", "centre of pressure of the whole rocket, from the nose tip"],
  ["SM", "static margin, (XCP − CG) / D, in body diameters (calibers)"],
];

export const byId = (id) => document.getElementById(id);
const inputs = [];

function element(tag, properties = {}, children = []) {
  const node = document.createElement(tag);
  Object.assign(node, properties);
  for (const child of children) node.append(child);
  return node;
}

const describedBy = (i) => `field-${FIELDS[i].name}-meaning field-${FIELDS[i].name}-error field-${FIELDS[i].name}-note`;

// The fields, grouped by the lines of the data file; changed() runs on every
// change of one.
export function buildFields(changed) {
  const form = byId("fields");
  for (const line of [1, 2, 3]) {
    const names = FIELDS.filter((field) => field.line === line)
      .map((field) => field.name)
      .join(" ");
    const set = element("fieldset", {}, [element("legend", { textContent: WORDS.legend(line, names) })]);
    FIELDS.forEach((field, i) => {
      if (field.line !== line) return;
      const id = `field-${field.name}`;
      const input = field.shapes
        ? element(
            "select",
            { id },
            field.shapes.map(([value, text]) => element("option", { value, textContent: text })),
          )
        : element("input", {
            id,
            type: "text",
            inputMode: field.whole ? "numeric" : "decimal",
            autocomplete: "off",
            spellcheck: false,
          });
      input.setAttribute("aria-describedby", describedBy(i));
      input.addEventListener("input", changed);
      inputs[i] = input;
      set.append(
        element("div", { className: "field", id: `${id}-row` }, [
          element("label", { htmlFor: id, textContent: field.name }),
          input,
          element("span", { id: `${id}-meaning`, className: "meaning", textContent: field.meaning }),
          element("p", { id: `${id}-error`, className: "error" }),
          element("p", { id: `${id}-note`, className: "note" }),
        ]),
      );
    });
    form.append(set);
  }
  form.addEventListener("submit", (event) => event.preventDefault());
}

export const fieldTexts = () => inputs.map((input) => input.value);

export function setFieldTexts(texts) {
  texts.forEach((text, i) => {
    inputs[i].value = text;
  });
}

// The fields as the answer read them: each text as it was given; the shape
// code's list shows the value read.
export function setFieldsOf(answer) {
  answer.fields.forEach((field, i) => {
    inputs[i].value = FIELDS[i].shapes ? field.value : field.given;
  });
}

// The status message; one added to another follows it.
export function say(text, { add = false } = {}) {
  const shown = byId("message");
  if (!add) shown.textContent = text;
  else if (text) shown.textContent = shown.textContent ? `${shown.textContent} ${text}` : text;
}

function showFields(answer) {
  const advised = new Map();
  answer.advice.forEach((line, k) => {
    if (line.field >= 0) advised.set(line.field, [...(advised.get(line.field) ?? []), `advice-${k}`]);
  });
  answer.fields.forEach((field, i) => {
    const id = `field-${FIELDS[i].name}`;
    byId(`${id}-error`).textContent = field.error;
    byId(`${id}-note`).textContent = field.note;
    inputs[i].setAttribute("aria-invalid", field.error ? "true" : "false");
    inputs[i].setAttribute("aria-describedby", [describedBy(i), ...(advised.get(i) ?? [])].join(" "));
    byId(`${id}-row`).classList.toggle("advised", advised.has(i));
  });
}

function showResults(answer) {
  const values = new Map(answer.results.map((result) => [result.name, result.value]));
  byId("report").tBodies[0].replaceChildren(
    ...RESULTS.map(([name, meaning]) =>
      element("tr", {}, [
        element("td", { textContent: name }),
        element("td", { textContent: values.get(name) ?? WORDS.noValue }),
        element("td", { textContent: meaning }),
      ]),
    ),
  );
  const verdict = byId("verdict");
  verdict.className = answer.verdict.class;
  verdict.textContent = answer.verdict.text;
  byId("advice").replaceChildren(
    ...answer.advice.map((line, k) => element("li", { id: `advice-${k}`, textContent: line.text })),
  );
  byId("diagnostic").textContent = answer.diagnostic ? answer.diagnostic.text : "";
}

export function showAnswer(answer) {
  showFields(answer);
  showResults(answer);
  byId("data-file").textContent = answer.file;
  byId("save-note").textContent = answer.save.note;
}

function base64Of(bytes) {
  let binary = "";
  for (let i = 0; i < bytes.length; i += 0x8000)
    binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary);
}

// As an image, in which an SVG's scripts never run. A data: address shows
// at once; a blob: one is fetched through the browser's other process first.
export function showDrawing(bytes) {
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

// The page's signals that what it shows is up to date: updates counts the
// designs shown, settled every change or action the page has answered;
// ready says that the first design is shown, and failed that the page
// failed.
export function signal(shownDesign) {
  const data = document.body.dataset;
  if (shownDesign) data.updates = String(Number(data.updates || 0) + 1);
  data.settled = String(Number(data.settled || 0) + 1);
}
