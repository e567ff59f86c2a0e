// Explore's panel: its elements, built once in the page's Explore section
// with its words and the fields' labels by name, and what it shows of the
// page program's answer for Explore. The plot and the table show that
// answer as it is; what a person does on the panel reaches Explore
// (explore.js) through the handlers bound with the on... methods.
import { explored as EXPLORED } from "cpstab:fields"; // the core's fields offered, in its order
import { element, parseSvg, setAttribute, setItems, setText, SVG_ATTRIBUTES } from "./dom.js";

// What the plot may hold: the elements and attributes that the page
// program writes in it. Anything else is left out of the copy.
const PLOT_KINDS = {
  elements: new Set(["svg", "title", "g", "rect", "line", "polyline", "circle", "text"]),
  attributes: new Set([...SVG_ATTRIBUTES, "transform"]),
};
// The keys that step the plot's value, by the step the answer gives each.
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
// A mouse or a pen sets the value at once and drags it; a finger sets it
// by a tap or a horizontal drag, so that a vertical swipe over the plot
// scrolls the page (touch-action: pan-y) and changes nothing.
const SLOP = 8; // CSS pixels a finger may move and still tap

export function createExploreView(words, labelOf) {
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

  // The handlers bound, each a no-op until it is; and the plot's SVG
  // shown, "" for none.
  const handlers = { point() {}, key() {}, resized() {}, use() {} };
  let svg = "";

  // Where the pointer stands across the plot's picture, as a share of its
  // width, or null with no picture laid out.
  function across(event) {
    const picture = plot.firstElementChild;
    if (!picture) return null;
    const box = picture.getBoundingClientRect();
    if (!(box.width > 0)) return null;
    return (event.clientX - box.left) / box.width;
  }

  const touch = { id: null, x: 0, y: 0, moved: false };
  let dragging = false;
  plot.addEventListener("pointerdown", (event) => {
    if (!svg) return;
    if (event.pointerType === "touch") {
      Object.assign(touch, { id: event.pointerId, x: event.clientX, y: event.clientY, moved: false });
      return;
    }
    dragging = true;
    plot.setPointerCapture(event.pointerId);
    plot.focus({ preventScroll: true });
    event.preventDefault();
    handlers.point(across(event));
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
    if (dragging) handlers.point(across(event));
  });
  const endDrag = (event) => {
    if (event.type === "pointerup" && event.pointerId === touch.id && !dragging && !touch.moved)
      handlers.point(across(event));
    if (event.pointerId === touch.id) touch.id = null;
    dragging = false;
  };
  plot.addEventListener("pointerup", endDrag);
  plot.addEventListener("pointercancel", endDrag);
  plot.addEventListener("keydown", (event) => {
    const key = KEYS[event.key];
    if (!key || !svg) return;
    event.preventDefault();
    handlers.key(key);
  });
  new ResizeObserver((entries) => handlers.resized(entries[entries.length - 1].contentRect.width)).observe(plot);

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
    cells.button.addEventListener("click", () => handlers.use(name, cells.shownValue, cells.follow));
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

  // The plot of the answer, as a slider over its values where it has a
  // picture.
  function showPlot(answer) {
    if (answer.plot.svg !== svg) {
      const picture = answer.plot.svg ? parseSvg(answer.plot.svg, PLOT_KINDS) : null;
      plot.replaceChildren(...(picture ? [picture] : []));
      svg = picture ? answer.plot.svg : "";
    }
    if (svg) {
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
    if (help.hidden !== !svg) help.hidden = !svg;
  }

  return {
    // The field picked ("" for none), the margin and the range's ends as
    // they stand in their inputs, each also set as a person would type it.
    field: () => fieldChoice.value,
    setField(name) {
      fieldChoice.value = name;
    },
    margin: () => marginInput.value,
    setMargin(text) {
      marginInput.value = text;
    },
    range: () => ({ from: fromInput.value, to: toInput.value }),
    setRange(from, to) {
      fromInput.value = from;
      toInput.value = to;
    },
    // The plot's width as laid out, and whether it shows a picture.
    plotWidth: () => plot.clientWidth,
    hasPlot: () => svg !== "",
    // Another field picked, the margin edited, the range fitted anew.
    onFieldChosen(handler) {
      fieldChoice.addEventListener("change", handler);
    },
    onMarginInput(handler) {
      marginInput.addEventListener("input", handler);
    },
    onFit(handler) {
      fit.addEventListener("click", handler);
    },
    // An end of the range typed: handler(from, to) gets both inputs' text.
    onRangeTyped(handler) {
      for (const input of [fromInput, toInput])
        input.addEventListener("change", () => handler(fromInput.value, toInput.value));
    },
    // A pointer on the plot: handler(share) gets where it stands across
    // the picture, or null; a key: handler(step) gets the step it asks for
    // ("down", "up", "pageDown", "pageUp", "home", "end").
    onPoint(handler) {
      handlers.point = handler;
    },
    onKey(handler) {
      handlers.key = handler;
    },
    // The plot laid out at a new width: handler(width) in CSS pixels.
    onResized(handler) {
      handlers.resized = handler;
    },
    // A value of the table used: handler(name, value, follow) gets the
    // row's field, the value offered and the fields that follow it.
    onUse(handler) {
      handlers.use = handler;
    },
    // While values from the plot are still being answered.
    showPicking(picking) {
      if (picking) section.dataset.picking = "true";
      else delete section.dataset.picking;
    },
    // The count of the answers shown.
    showCount(count) {
      section.dataset.explored = String(count);
    },
    // The answer's explore part, for the field picked.
    show(answer) {
      showPlot(answer);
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
    },
    // Nothing of an answer: no plot, no notes, no table.
    clear() {
      svg = "";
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
    },
  };
}
