// Explore: one field picked, the page program's plot of the margin against
// it around the design's value, the crossings in its words, and the table
// of the value of each field alone that gives a chosen margin. A click, a
// drag or a key on the plot sets the field as typing would; the values it
// picks from, where the plot's frame lies and what each key gives are the
// page program's, so the script only maps a pointer across the frame. The
// section's data-explored counts the answers shown, and data-picking
// stands while values from the plot are still being answered.
import { explored as EXPLORED } from "cpstab:fields"; // the core's fields offered, in its order
import { FIELDS } from "./design.js";
import { element, parseSvg, setAttribute, setItems, setText, SVG_ATTRIBUTES } from "./dom.js";

// What the plot may hold: the elements and attributes that the page
// program writes in it. Anything else is left out of the copy.
const PLOT_KINDS = {
  elements: new Set(["svg", "title", "g", "rect", "line", "polyline", "circle", "text"]),
  attributes: new Set([...SVG_ATTRIBUTES, "transform"]),
};
const KEYS = {
  ArrowLeft: "down",
  ArrowDown: "down",
  ArrowRight: "up",
  ArrowUp: "up",
  PageDown: "pageDown",
  PageUp: "pageUp",
  Home: "home",
  End: "end",
};

// The panel, built once in the page's Explore section with its words and
// the fields' labels by name. setValues(pairs) sets each field named by a
// pair [name, text] and answers with a promise of the page's update (a
// value is set with the fields that the page program says follow it, such
// as L with a fin's length); changed asks for a new answer, redraw for one
// at a new width.
export function createExplore(words, labelOf, { setValues, changed, redraw }) {
  const section = document.getElementById("explore");
  const id = (name) => `explore-${name}`;
  const fieldChoice = element("select", { id: id("field") }, [
    element("option", { value: "", textContent: words.none }),
    ...EXPLORED.map((name) => element("option", { value: name, textContent: labelOf(name) })),
  ]);
  const marginInput = element("input", {
    id: id("margin"),
    type: "text",
    inputMode: "decimal",
    autocomplete: "off",
    spellcheck: false,
    value: words.defaultMargin,
  });
  marginInput.setAttribute("aria-describedby", id("margin-error"));
  const fit = element("button", { type: "button", id: id("fit"), textContent: words.fit });
  // The range typed, from and to, as the plot shows it until one is typed.
  const rangeInput = (name) =>
    element("input", { id: id(name), type: "text", inputMode: "decimal", autocomplete: "off", spellcheck: false });
  const fromInput = rangeInput("from");
  const toInput = rangeInput("to");
  const marginError = element("p", { id: id("margin-error"), className: "error" });
  const plot = element("div", { id: id("plot"), className: "explore-plot" });
  const help = element("p", { id: id("help"), className: "hint", textContent: words.hint });
  const notes = element("ul", { id: id("notes"), className: "explore-notes" });
  const crossings = element("ul", { id: id("crossings") });
  const tableBody = element("tbody");
  const table = element("table", { id: id("table") }, [
    element("caption", { id: id("table-caption") }),
    element("thead", {}, [
      element(
        "tr",
        {},
        words.columns.map((text) => element("th", { scope: "col", textContent: text })),
      ),
    ]),
    tableBody,
  ]);
  section.append(
    element("h2", { id: id("title"), textContent: words.title }),
    element("p", { className: "hint", textContent: words.opening }),
    element("div", { className: "explore-controls" }, [
      element("label", { htmlFor: id("field"), textContent: words.field }),
      fieldChoice,
      element("label", { htmlFor: id("margin"), textContent: words.margin }),
      marginInput,
      element("label", { htmlFor: id("from"), textContent: words.from }),
      fromInput,
      element("label", { htmlFor: id("to"), textContent: words.to }),
      toInput,
      fit,
    ]),
    marginError,
    plot,
    notes,
    help,
    crossings,
    table,
  );
  section.setAttribute("aria-labelledby", id("title"));

  // What the panel shows: the last answer, the width its plot was made for,
  // the width it is shown at, whether the next request keeps the range, the
  // range typed for it, whether the range shown is one typed, and how many
  // answers it has shown.
  const state = {
    answer: null,
    svg: "",
    drawnWidth: 0,
    width: 0,
    keepRange: false,
    typed: null,
    rangeTyped: false,
    answersShown: 0,
  };

  const picked = () => fieldChoice.value;
  const fieldIndex = () => FIELDS.findIndex((field) => field.name === picked());

  // The grid's value with what follows it at that value, as the answer
  // gives them side by side.
  function withFollowing(answer, value) {
    const index = answer.values.indexOf(value);
    const following = index < 0 ? [] : answer.follow.map((field) => [field.name, field.values[index]]);
    return [[answer.field, value], ...following];
  }

  // A value from the plot: asked for one at a time, the latest one kept
  // while the page answers the one before.
  const picks = { busy: false, next: null };
  async function pick(text) {
    if (!text || fieldIndex() < 0) return;
    picks.next = text;
    if (picks.busy) return;
    picks.busy = true;
    section.dataset.picking = "true";
    try {
      while (picks.next !== null) {
        const value = picks.next;
        picks.next = null;
        if (state.answer && value === state.answer.value) continue;
        state.keepRange = true;
        await setValues(withFollowing(state.answer, value));
      }
    } finally {
      picks.busy = false;
      delete section.dataset.picking;
    }
  }

  // The value under the pointer: its place across the plot's frame, as a
  // share of the values from the first to the last.
  function valueAt(event) {
    const answer = state.answer;
    const picture = plot.firstElementChild;
    if (!answer || !picture || answer.values.length < 2) return "";
    const box = picture.getBoundingClientRect();
    if (!(box.width > 0)) return "";
    const x = ((event.clientX - box.left) / box.width) * Number(answer.plot.width);
    const left = Number(answer.plot.left);
    const share = (x - left) / (Number(answer.plot.right) - left);
    const last = answer.values.length - 1;
    const index = Math.min(last, Math.max(0, Math.round(share * last)));
    return answer.values[index];
  }

  // A mouse or a pen sets the value at once and drags it; a finger sets it
  // by a tap or a horizontal drag, so that a vertical swipe over the plot
  // scrolls the page (touch-action: pan-y) and changes nothing.
  const SLOP = 8; // CSS pixels a finger may move and still tap
  const touch = { id: null, x: 0, y: 0, moved: false };
  let dragging = false;
  plot.addEventListener("pointerdown", (event) => {
    if (!state.answer || !state.svg) return;
    if (event.pointerType === "touch") {
      Object.assign(touch, { id: event.pointerId, x: event.clientX, y: event.clientY, moved: false });
      return;
    }
    dragging = true;
    plot.setPointerCapture(event.pointerId);
    plot.focus({ preventScroll: true });
    event.preventDefault();
    pick(valueAt(event));
  });
  plot.addEventListener("pointermove", (event) => {
    if (event.pointerId === touch.id && !dragging) {
      const dx = Math.abs(event.clientX - touch.x);
      const dy = Math.abs(event.clientY - touch.y);
      if (dx > SLOP || dy > SLOP) touch.moved = true;
      if (dx > SLOP && dx > dy) {
        dragging = true;
        plot.setPointerCapture(event.pointerId);
      }
    }
    if (dragging) pick(valueAt(event));
  });
  const endDrag = (event) => {
    if (event.type === "pointerup" && event.pointerId === touch.id && !dragging && !touch.moved) pick(valueAt(event));
    if (event.pointerId === touch.id) touch.id = null;
    dragging = false;
  };
  plot.addEventListener("pointerup", endDrag);
  plot.addEventListener("pointercancel", endDrag);
  plot.addEventListener("keydown", (event) => {
    const key = KEYS[event.key];
    if (!key || !state.answer || !state.svg) return;
    event.preventDefault();
    pick(state.answer.keys[key]);
  });

  fieldChoice.addEventListener("change", () => {
    state.keepRange = false;
    state.typed = null;
    changed();
  });
  marginInput.addEventListener("input", () => {
    state.keepRange = true;
    changed();
  });
  fit.addEventListener("click", () => {
    state.keepRange = false;
    state.typed = null;
    changed();
  });
  // A range typed is asked for once both ends hold text; the page program
  // reads them.
  for (const input of [fromInput, toInput])
    input.addEventListener("change", () => {
      if (!fromInput.value.trim() || !toInput.value.trim()) return;
      state.typed = { from: fromInput.value.trim(), to: toInput.value.trim() };
      changed();
    });

  new ResizeObserver((entries) => {
    state.width = entries[entries.length - 1].contentRect.width;
    if (picked() && state.svg && Math.abs(state.width - state.drawnWidth) >= 1) {
      state.keepRange = true;
      redraw();
    }
  }).observe(plot);

  // The table's rows, made once for the fields the answer names; a value
  // found is a button that sets the field to it, the row's field.
  const tableRows = new Map();
  function tableRow(name) {
    if (tableRows.has(name)) return tableRows.get(name);
    const cells = {
      now: element("td"),
      value: element("td"),
      margin: element("td"),
      button: element("button", { type: "button", className: "explore-use" }),
      shownValue: "",
      follow: [],
    };
    cells.button.addEventListener("click", () =>
      setValues([[name, cells.shownValue], ...cells.follow.map((field) => [field.name, field.value])]),
    );
    cells.row = element("tr", { id: id(`row-${name}`) }, [
      element("th", { scope: "row", textContent: name }),
      cells.now,
      cells.value,
      cells.margin,
    ]);
    tableRows.set(name, cells);
    return cells;
  }

  function showTable(rows) {
    const shown = rows.map((row) => {
      const cells = tableRow(row.name);
      setText(cells.now, row.now);
      setText(cells.margin, row.margin);
      cells.shownValue = row.offered;
      cells.follow = row.follow;
      if (row.found) {
        setText(cells.button, row.shown);
        const label = words.use(row.name, row.shown);
        setAttribute(cells.button, "aria-label", label);
        // The exact crossing, on request: the button's tooltip.
        setAttribute(cells.button, "title", words.exact(row.exact));
        if (cells.value.firstChild !== cells.button || cells.value.childNodes.length !== 1)
          cells.value.replaceChildren(cells.button);
      } else if (cells.value.firstChild === cells.button || cells.value.textContent !== row.text) {
        cells.value.replaceChildren(row.text);
      }
      return cells.row;
    });
    const now = [...tableBody.children];
    if (now.length !== shown.length || now.some((row, i) => row !== shown[i])) tableBody.replaceChildren(...shown);
  }

  function clear() {
    state.answer = null;
    state.svg = "";
    plot.replaceChildren();
    for (const name of ["role", "tabindex", "aria-label", "aria-valuemin", "aria-valuemax", "aria-valuenow"])
      plot.removeAttribute(name);
    plot.removeAttribute("aria-valuetext");
    notes.replaceChildren();
    crossings.replaceChildren();
    tableBody.replaceChildren();
    setText(marginError, "");
    table.hidden = true;
    help.hidden = true;
  }
  clear();

  return {
    // What a language switch carries over: the field picked, the margin
    // and the range, as typed or shown; restore puts them back, the range
    // asked for as typed.
    settings: () => ({ field: picked(), margin: marginInput.value, from: fromInput.value, to: toInput.value }),
    restore({ field, margin, from, to }) {
      if (EXPLORED.includes(field)) fieldChoice.value = field;
      if (typeof margin === "string") marginInput.value = margin;
      if (!picked() || typeof from !== "string" || typeof to !== "string") return;
      fromInput.value = from;
      toInput.value = to;
      if (from.trim() && to.trim()) state.typed = { from: from.trim(), to: to.trim() };
    },
    // The next request keeps the range shown where it is one a person
    // typed, as for a new width.
    holdRange() {
      if (state.rangeTyped) state.keepRange = true;
    },
    // The request for the answer, or null with no field picked: the field,
    // the margin, the plot's width (whole pixels, no wider than shown, so
    // that its text is no smaller than laid out) and, while a person works
    // on the plot or the margin, the range shown.
    request() {
      if (!picked()) return null;
      const keep = state.keepRange && state.answer && state.answer.field === picked();
      state.keepRange = false;
      const typed = state.typed;
      state.typed = null;
      // A range typed stays until the field is picked again or the range
      // fitted anew.
      if (typed) state.rangeTyped = true;
      else if (!keep) state.rangeTyped = false;
      const width = state.width || plot.clientWidth;
      return {
        field: picked(),
        margin: marginInput.value,
        width: String(Math.floor(width)),
        range: typed
          ? { from: typed.from, to: typed.to, count: "" }
          : keep
            ? { from: state.answer.range.from, to: state.answer.range.to, count: state.answer.range.count }
            : null,
      };
    },
    // The answer's explore part, or none; width is the one asked for.
    show(answer, width) {
      if (!answer || answer.field !== picked()) {
        clear();
      } else {
        state.answer = answer;
        state.drawnWidth = width;
        if (answer.plot.svg !== state.svg) {
          const picture = answer.plot.svg ? parseSvg(answer.plot.svg, PLOT_KINDS) : null;
          plot.replaceChildren(...(picture ? [picture] : []));
          state.svg = picture ? answer.plot.svg : "";
        }
        if (state.svg) {
          setAttribute(plot, "role", "slider");
          setAttribute(plot, "tabindex", "0");
          setAttribute(plot, "aria-label", words.plotLabel(answer.label));
          setAttribute(plot, "aria-valuemin", answer.range.from);
          setAttribute(plot, "aria-valuemax", answer.range.to);
          setAttribute(plot, "aria-valuenow", answer.value);
          setAttribute(plot, "aria-valuetext", `${answer.field} = ${answer.shown}`);
          // The range as the page program gives it, for a check beside
          // cpstab-sweep's.
          for (const name of ["from", "to", "count"]) setAttribute(plot, `data-${name}`, answer.range[name]);
        }
        if (help.hidden !== !state.svg) help.hidden = !state.svg;
        // The ends of the range shown as the language writes them, unless a
        // person is typing them.
        for (const [input, end] of [
          [fromInput, words.number(answer.range.from)],
          [toInput, words.number(answer.range.to)],
        ])
          if (document.activeElement !== input && input.value !== end) input.value = end;
        setItems(notes, answer.plot.notes);
        setItems(crossings, answer.crossings, null, answer.crossingsExact);
        setText(marginError, answer.marginError);
        setAttribute(marginInput, "aria-invalid", answer.marginError ? "true" : "false");
        setText(table.querySelector("caption"), words.tableCaption(answer.marginShown || marginInput.value));
        showTable(answer.table);
        if (table.hidden !== (answer.table.length === 0)) table.hidden = answer.table.length === 0;
      }
      section.dataset.explored = String((state.answersShown += 1));
    },
  };
}
