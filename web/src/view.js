// What the page shows: the fields, the dimension figure, and the page
// program's answer for them. Every text from a file, a link or a program
// reaches the page as text (textContent, value), never as markup; the
// drawing is parsed as SVG and copied element by element, so that nothing
// in it can run. The view holds the page's elements and nothing of the
// design.
import { FIELDS, GROUPS, MID_CHORD_LINE } from "./design.js";
import {
  element,
  parseSvg,
  setAttribute,
  setClass,
  setItems,
  setText,
  setTitle,
  showSvg,
  SVG_ATTRIBUTES,
} from "./dom.js";

// What a drawing may hold: the elements and attributes that the drawing
// program writes. Anything else is left out of the copy.
const DRAWING_KINDS = {
  elements: new Set(["svg", "title", "g", "rect", "polygon", "path", "line", "circle", "text"]),
  attributes: new Set([...SVG_ATTRIBUTES, "d"]),
};
const RESULT_NAMES = ["CNF", "XF", "KFB", "CNR", "XCP", "SM"];
const CENTRE_OF_GRAVITY = FIELDS.findIndex((field) => field.name === "CG");
// The lengths, which the unit labels; T and N are counts and codes.
const isLength = (field) => !field.shapes && !field.whole;
// How long a saved file's address stays valid, in milliseconds.
const SAVE_ADDRESS_LIFE = 60000;

// The drawing program's picture, as the page shows it.
export const parseDrawing = (text) => parseSvg(text, DRAWING_KINDS);

// The year, month and day of the date ("2026", "12", "20"), in the
// reader's own time zone.
function dateParts(date) {
  const two = (n) => String(n).padStart(2, "0");
  return { year: String(date.getFullYear()), month: two(date.getMonth() + 1), day: two(date.getDate()) };
}

const byId = (id) => document.getElementById(id);

// The words of the page's frame, on every element that names one, and in
// the dimension figure.
function showFrameWords(words) {
  for (const node of document.querySelectorAll("[data-word]")) {
    const [key, index] = node.dataset.word.split(".");
    node.textContent = index === undefined ? words[key] : words[key][Number(index)];
  }
  document.title = words.title;
  for (const [node, text] of [
    [document.querySelector("#geometry svg > title"), words.figureImageTitle],
    [document.querySelector("#geometry svg > desc"), words.figureImageDescription],
  ])
    if (node) node.textContent = text;
  // Each dimension's words in the figure follow its name: "CG centre of
  // gravity".
  for (const part of document.querySelectorAll("#geometry tspan.words")) {
    const name = part.parentNode.firstChild.textContent.trim().split(/\s/)[0];
    if (name in words.figureWords) part.textContent = words.figureWords[name];
  }
}

// With the on-screen keyboard up, a browser may move what is on screen
// within the page: the verdict's bar follows what is on screen.
function followVisualViewport() {
  const visual = window.visualViewport;
  if (!visual) return;
  // The bar starts at the top, as the style sheet places it; a new place
  // restyles the whole page, so it is set only when it changes.
  let top = 0;
  const place = () => {
    const now = Math.max(0, visual.offsetTop);
    if (now === top) return;
    top = now;
    document.documentElement.style.setProperty("--visual-top", `${now}px`);
  };
  visual.addEventListener("resize", place);
  visual.addEventListener("scroll", place);
}

// The bytes handed to the browser to save as a file of the name given.
function download(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = element("a", { href: url, download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), SAVE_ADDRESS_LIFE);
}

// A file opened with the button or dropped on the page, given to chosen.
function offerFiles(chosen) {
  const picker = byId("file");
  byId("open").addEventListener("click", () => picker.click());
  picker.addEventListener("change", () => {
    chosen(picker.files[0]);
    picker.value = "";
  });
  const dragged = document.body.classList;
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    dragged.add("dragging");
  });
  document.addEventListener("dragleave", () => dragged.remove("dragging"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    dragged.remove("dragging");
    chosen(event.dataTransfer.files[0]);
  });
}

// The fields, in groups by the part of the rocket they describe, each with
// its unit, its meaning, its error and its note; the dimension figure
// picks out the one being typed in.
function createFields(words) {
  const inputs = [];
  const units = [];
  const rows = [];
  const meaningOf = (i) => words.fields[FIELDS[i].name][1];
  const labelOf = (i) => words.label(words.fields[FIELDS[i].name][0], FIELDS[i].name);
  const fieldId = (i) => `field-${FIELDS[i].name}`;
  const describedBy = (i) => ["meaning", "error", "note"].map((part) => `${fieldId(i)}-${part}`).join(" ");

  function fieldRow(field, i) {
    const id = fieldId(i);
    const input = field.shapes
      ? element(
          "select",
          { id },
          words.shapes.map(([value, text]) => element("option", { value, textContent: text })),
        )
      : element("input", {
          id,
          type: "text",
          inputMode: field.whole ? "numeric" : "decimal",
          autocomplete: "off",
          spellcheck: false,
        });
    input.setAttribute("aria-describedby", describedBy(i));
    input.setAttribute("aria-labelledby", `${id}-label ${id}-unit`);
    input.addEventListener("focus", () => {
      showFocus(i);
      // Whole on screen, where a browser scrolls a field only partly.
      input.scrollIntoView({ block: "nearest" });
    });
    input.addEventListener("blur", () => showFocus(-1));
    inputs[i] = input;
    const unit = element("span", { id: `${id}-unit`, className: "unit-name" });
    units[i] = unit;
    const parts = [
      element("label", { id: `${id}-label`, htmlFor: id, textContent: labelOf(i) }),
      element("span", { className: "entry" }, [input, unit]),
      element("p", { id: `${id}-error`, className: "error" }),
      element("p", { id: `${id}-meaning`, className: "meaning", textContent: meaningOf(i) }),
      element("p", { id: `${id}-note`, className: "note" }),
    ];
    if (i === MID_CHORD_LINE) {
      const compute = element("button", {
        type: "button",
        id: "compute-L",
        textContent: words.computeL,
        title: words.computeLHelp,
      });
      parts.splice(3, 0, compute);
    }
    const row = element("div", { className: "field", id: `${id}-row` }, parts);
    rows[i] = row;
    return row;
  }

  const form = byId("fields");
  for (const group of GROUPS) {
    const set = element("fieldset", {}, [element("legend", { textContent: words.groups[group] })]);
    FIELDS.forEach((field, i) => {
      if (field.group === group) set.append(fieldRow(field, i));
    });
    form.append(set);
  }
  form.addEventListener("submit", (event) => event.preventDefault());

  const errors = FIELDS.map((field, i) => byId(`${fieldId(i)}-error`));
  const notes = FIELDS.map((field, i) => byId(`${fieldId(i)}-note`));
  const figure = byId("geometry");
  const figureHelp = byId("geometry-help");

  // The field being typed in, or -1: its dimension picked out in the
  // figure, and its meaning beside.
  function showFocus(i) {
    for (const part of figure.querySelectorAll(".focused")) part.classList.remove("focused");
    const name = i >= 0 ? (FIELDS[i].name === "DMAX" ? "D" : FIELDS[i].name) : "";
    const dimension = name ? figure.querySelector(`#dimension-${name}`) : null;
    if (dimension) dimension.classList.add("focused");
    figure.dataset.focus = i >= 0 ? FIELDS[i].name : "";
    figureHelp.textContent = i >= 0 ? `${labelOf(i)}: ${meaningOf(i)}.` : words.figureNone;
  }

  showFocus(-1);

  return {
    texts: () => inputs.map((input) => input.value),
    setTexts(texts) {
      texts.forEach((text, i) => {
        inputs[i].value = text;
      });
    },
    // The fields as the answer read them: each text as it was given; the
    // shape code's list shows the value read.
    setFromAnswer(answer) {
      answer.fields.forEach((field, i) => {
        inputs[i].value = FIELDS[i].shapes ? field.value : field.given;
      });
    },
    setText(i, text) {
      inputs[i].value = text;
    },
    // The index of the field typed in, or left.
    onInput(handler) {
      inputs.forEach((input, i) => input.addEventListener("input", () => handler(i)));
    },
    onLeave(handler) {
      inputs.forEach((input, i) => input.addEventListener("blur", () => handler(i)));
    },
    isFocused: (i) => document.activeElement === inputs[i],
    showUnit(unit) {
      FIELDS.forEach((field, i) => {
        units[i].textContent = isLength(field) ? words.unitName(unit) : "";
      });
    },
    // Each field's error and note, and the advice that names it; the field
    // being typed in (an index, or -1), whose text is the beginning of a
    // number, is marked as such and not as wrong.
    showAnswer(answer, typing) {
      const advised = new Map();
      answer.advice.forEach((line, k) => {
        if (line.field >= 0) advised.set(line.field, [...(advised.get(line.field) ?? []), `advice-${k}`]);
      });
      answer.fields.forEach((field, i) => {
        const error = i === typing ? "" : field.error;
        const newError = error && errors[i].textContent !== error;
        setText(errors[i], error);
        // Seen where one looks: under the entry being typed in.
        if (newError && document.activeElement === inputs[i]) errors[i].scrollIntoView({ block: "nearest" });
        setText(notes[i], field.note);
        setAttribute(inputs[i], "aria-invalid", error ? "true" : "false");
        rows[i].classList.toggle("typing", i === typing);
        setAttribute(inputs[i], "aria-describedby", [describedBy(i), ...(advised.get(i) ?? [])].join(" "));
        rows[i].classList.toggle("advised", advised.has(i));
      });
    },
  };
}

// The answer's results: the verdict, the table of values, the advice, the
// drawing and the data file.
function createResults(words) {
  const shown = { announced: "", summary: "", svg: "", width: 0 };
  const summaryBar = byId("summary");
  const announcer = byId("announce");
  const verdictLine = byId("verdict");
  const lengthNote = byId("length-note");
  const adviceList = byId("advice");
  const diagnostic = byId("diagnostic");
  const caption = byId("caption");
  const dataFile = byId("data-file");
  const saveNote = byId("save-note");
  const drawing = byId("drawing");
  const tableBody = byId("report").tBodies[0];
  const resultCells = RESULT_NAMES.map((name) => {
    const value = element("td");
    const meaning = element("td", { textContent: words.results[name] });
    tableBody.append(
      element("tr", { id: `result-${name}` }, [element("th", { scope: "row", textContent: name }), value, meaning]),
    );
    return { value, meaning };
  });
  const share = element("span", { className: "share" });
  resultCells[5].meaning.append(share);
  // Named before the first answer too.
  setAttribute(drawing, "aria-label", words.noDrawing);
  const insteadLine = byId("instead");
  const summaryInstead = element("span", { className: "instead" });
  const summaryVerdict = element("span");

  // The verdict's bar stands over the page, on a wide screen, while the
  // verdict is out of view; on a narrow one it is always at the top.
  new IntersectionObserver(
    (entries) => {
      const whole = entries[entries.length - 1].intersectionRatio > 0.99;
      setAttribute(summaryBar, "data-verdict", whole ? "in" : "out");
    },
    { threshold: [0, 0.99, 1] },
  ).observe(verdictLine);

  // The verdict in short, at the top of a narrow screen, and for the live
  // region once it changes: a screen reader hears the verdict alone, and
  // while a field is being typed in, only once the typing pauses. A design
  // shown in place of one not taken is marked as such first.
  function fillSummary() {
    const parts = summaryInstead.textContent ? [summaryInstead, summaryVerdict] : [summaryVerdict];
    if (summaryBar.childNodes.length !== parts.length || summaryBar.firstChild !== parts[0])
      summaryBar.replaceChildren(...parts);
  }

  function showSummary(verdict, announce) {
    setText(summaryVerdict, verdict.summary);
    fillSummary();
    setClass(summaryBar, verdict.class);
    shown.summary = verdict.summary;
    if (announce) announceSummary();
  }

  function announceSummary() {
    if (shown.announced === shown.summary) return;
    shown.announced = shown.summary;
    announcer.textContent = shown.summary;
  }

  // The verdict, or while a field's number is being typed the words that
  // say so in its place.
  const verdictOf = (answer, typingWords) =>
    typingWords ? { ...answer.verdict, class: "typing", text: typingWords, summary: typingWords } : answer.verdict;

  function showResults(answer, { typingWords, announce }) {
    const values = new Map(answer.results.map((result) => [result.name, result.shown]));
    RESULT_NAMES.forEach((name, k) => setText(resultCells[k].value, values.get(name) ?? words.noValue));
    const verdict = verdictOf(answer, typingWords);
    setText(share, verdict.share ? `; ${verdict.share}` : "");
    // The rounded numbers' exact values, on request.
    setTitle(share, verdict.share, verdict.shareExact);
    setClass(verdictLine, verdict.class);
    setText(verdictLine, verdict.text);
    setText(lengthNote, verdict.length);
    setTitle(lengthNote, verdict.length, verdict.lengthExact);
    showSummary(verdict, announce);
    setItems(
      adviceList,
      answer.advice.map((line) => line.text),
      (k) => `advice-${k}`,
      answer.advice.map((line) => line.exact),
    );
    setText(diagnostic, answer.diagnostic ? answer.diagnostic.text : "");
  }

  function showDrawing(answer, unit) {
    const svg = answer.drawing ? answer.drawing.svg : "";
    // A new drawing of the same rocket changes only the values that differ.
    if (svg !== shown.svg) {
      if (svg && showSvg(drawing, svg, DRAWING_KINDS)) shown.svg = svg;
      else {
        drawing.replaceChildren();
        shown.svg = "";
      }
    }
    setItems(caption, shown.svg ? answer.drawing.caption : [], null, shown.svg ? answer.drawing.captionExact : []);
    if (!shown.svg) {
      setAttribute(drawing, "aria-label", words.noDrawing);
      return;
    }
    const at = (value) => (unit ? `${value} ${words.unitName(unit)}` : value);
    const xcp = answer.results.find((result) => result.name === "XCP");
    setAttribute(
      drawing,
      "aria-label",
      words.drawingAlternative(at(answer.fields[CENTRE_OF_GRAVITY].shown), at(xcp.shown), answer.verdict.summary),
    );
  }

  return {
    // The mark of a design shown in place of one the page did not take,
    // above the verdict and in its bar; "" takes it away.
    markInstead(text) {
      setText(insteadLine, text);
      setText(summaryInstead, text ? `${text} ` : "");
      if (summaryBar.firstChild) fillSummary();
      // The bar above has grown: the notice that says why stays in view.
      const message = byId("message");
      if (text && message.textContent) message.scrollIntoView({ block: "nearest" });
    },
    // The width the drawing is printed at, in CSS pixels, as the style
    // sheet gives it.
    printedWidth() {
      const probe = element("div");
      probe.style.position = "absolute";
      probe.style.visibility = "hidden";
      probe.style.width = "var(--printed-drawing)";
      document.body.append(probe);
      const width = probe.getBoundingClientRect().width;
      probe.remove();
      return width;
    },
    // The width the drawing is shown at, in CSS pixels, and the width the
    // one shown was made for, which the drawing's data-width gives too.
    // The width is given to the handler as it changes, so that no change
    // has to lay the page out to learn it.
    drawingWidth: () => drawing.clientWidth,
    drawnWidth: () => shown.width,
    onDrawingResized(handler) {
      new ResizeObserver((entries) => handler(entries[entries.length - 1].contentRect.width)).observe(drawing);
    },
    showAnswer(answer, unit, width, typed) {
      showResults(answer, typed);
      showDrawing(answer, unit);
      shown.width = width;
      setAttribute(drawing, "data-width", String(width));
      setText(dataFile, answer.file);
      setText(saveNote, answer.save.note);
    },
  };
}

// The page's elements, built once with the words given; on every change
// the view shows an answer. What a person does reaches the page through
// the handlers bound with the on... methods.
export function createView(words) {
  showFrameWords(words);
  const unitChoice = byId("unit");
  unitChoice.replaceChildren(...words.units.map(([value, text]) => element("option", { value, textContent: text })));
  const fields = createFields(words);
  const results = createResults(words);

  // The printed card's date: today's, as the page opens and as it prints.
  const showDate = () => {
    byId("card-date").textContent = words.cardDate(words.date(dateParts(new Date())));
  };
  showDate();
  window.addEventListener("beforeprint", showDate);
  followVisualViewport();
  document.body.dataset.built = "true";

  const onClick = (id) => (handler) => byId(id).addEventListener("click", handler);
  return {
    fieldTexts: fields.texts,
    setFieldTexts: fields.setTexts,
    setFieldsOf: fields.setFromAnswer,
    setField: fields.setText,
    // An edit of any field, and a field left, by its index.
    onFieldInput: fields.onInput,
    onFieldLeft: fields.onLeave,
    isFieldFocused: fields.isFocused,
    showUnit(unit) {
      unitChoice.value = unit;
      fields.showUnit(unit);
    },
    // The unit chosen in the list, by its value.
    onUnitChosen(handler) {
      unitChoice.addEventListener("change", () => handler(unitChoice.value));
    },
    // The switch of the page's languages, each named in its own words, the
    // one shown pressed; choose gets the code of the one pressed.
    showLanguages(languages, current, choose) {
      const switcher = byId("languages");
      for (const { code, name, tag } of languages) {
        const button = element("button", { type: "button", id: `language-${code}`, lang: tag, textContent: name });
        button.setAttribute("aria-pressed", code === current ? "true" : "false");
        button.addEventListener("click", () => choose(code));
        switcher.append(button);
      }
      document.documentElement.lang = languages.find(({ code }) => code === current).tag;
    },
    // The file a person opens or drops on the page; none when the picker
    // is closed without one.
    onFileChosen: offerFiles,
    onSaveData: onClick("save-data"),
    onSaveDrawing: onClick("save-drawing"),
    onCopyLink: onClick("copy-link"),
    onComputeL: onClick("compute-L"),
    onPrint: onClick("print"),
    onUndo: onClick("undo"),
    // Whether there is a change to take back.
    canUndo(can) {
      byId("undo").disabled = !can;
    },
    // The share button, hidden where the browser cannot share.
    offerShare(handler) {
      const button = byId("share");
      button.hidden = false;
      button.addEventListener("click", handler);
    },
    download,
    drawingWidth: results.drawingWidth,
    drawnWidth: results.drawnWidth,
    onDrawingResized: results.onDrawingResized,
    // typed: { typing, the field being typed in or -1; typingWords, the
    // verdict's words meanwhile, or empty; announce, whether the live region
    // says the verdict now }.
    showAnswer(answer, unit, width, typed = { typing: -1, typingWords: "", announce: true }) {
      fields.showAnswer(answer, typed.typing);
      results.showAnswer(answer, unit, width, typed);
    },
    // The field being typed in, by name, or "" once typing pauses, which
    // data-paused counts.
    showTyping(name) {
      const data = document.body.dataset;
      if (name) data.typing = name;
      else {
        delete data.typing;
        data.paused = String(Number(data.paused || 0) + 1);
      }
    },
    // The status message; one added to another follows it. A notice, of
    // a design not taken, is brought into view.
    say(text, { add = false, notice = false } = {}) {
      const message = byId("message");
      if (!add) message.textContent = text;
      else if (text) message.textContent = message.textContent ? `${message.textContent} ${text}` : text;
      if (notice && text) message.scrollIntoView({ block: "nearest" });
    },
    markInstead: results.markInstead,
    printedWidth: results.printedWidth,
    print: () => window.print(),
    // The page's signals that what it shows is up to date: updates counts
    // the designs shown, settled every change or action the page has
    // answered; ready says that the first design is shown, and failed that
    // the page failed.
    signal(shownDesign) {
      const data = document.body.dataset;
      if (shownDesign) data.updates = String(Number(data.updates || 0) + 1);
      data.settled = String(Number(data.settled || 0) + 1);
    },
    // That the address and the kept copy hold the design shown.
    addressed() {
      const data = document.body.dataset;
      data.addressed = data.updates || "0";
    },
    fail() {
      document.body.dataset.failed = "true";
    },
    ready() {
      document.body.dataset.ready = "true";
    },
  };
}
