// Explore: one field picked, the page program's plot of the margin against
// it around the design's value, the crossings in its words, and the table
// of the value of each field alone that gives a chosen margin. A click, a
// drag or a key on the plot sets the field as typing would; the values it
// picks from, where the plot's frame lies and what each key gives are the
// page program's, so the script only maps a pointer across the frame. The
// panel's elements are its view's (explore_view.js); this holds what it
// asks and what it answered. The section's data-explored counts the
// answers shown, and data-picking stands while values from the plot are
// still being answered.
import { explored as EXPLORED } from "cpstab:fields"; // the core's fields offered, in its order
import { FIELDS } from "./design.js";
import { createExploreView } from "./explore_view.js";

// The panel, built once in the page's Explore section with its words and
// the fields' labels by name. setValues(pairs) sets each field named by a
// pair [name, text] and answers with a promise of the page's update (a
// value is set with the fields that the page program says follow it, such
// as L with a fin's length); changed asks for a new answer, redraw for one
// at a new width.
export function createExplore(words, labelOf, { setValues, changed, redraw }) {
  const view = createExploreView(words, labelOf);

  // What the panel shows: the last answer, the width its plot was made for,
  // the width it is shown at, whether the next request keeps the range, the
  // range typed for it, whether the range shown is one typed, and how many
  // answers it has shown.
  const state = {
    answer: null,
    drawnWidth: 0,
    width: 0,
    keepRange: false,
    typed: null,
    rangeTyped: false,
    answersShown: 0,
  };

  const picked = () => view.field();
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
    view.showPicking(true);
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
      view.showPicking(false);
    }
  }

  // The value under the pointer, from its share across the picture: its
  // place across the plot's frame, as a share of the values from the first
  // to the last.
  function valueAt(across) {
    const answer = state.answer;
    if (!answer || across === null || answer.values.length < 2) return "";
    const x = across * Number(answer.plot.width);
    const left = Number(answer.plot.left);
    const share = (x - left) / (Number(answer.plot.right) - left);
    const last = answer.values.length - 1;
    const index = Math.min(last, Math.max(0, Math.round(share * last)));
    return answer.values[index];
  }

  view.onPoint((across) => pick(valueAt(across)));
  view.onKey((step) => pick(state.answer.keys[step]));
  view.onFieldChosen(() => {
    state.keepRange = false;
    state.typed = null;
    changed();
  });
  view.onMarginInput(() => {
    state.keepRange = true;
    changed();
  });
  view.onFit(() => {
    state.keepRange = false;
    state.typed = null;
    changed();
  });
  // A range typed is asked for once both ends hold text; the page program
  // reads them.
  view.onRangeTyped((from, to) => {
    if (!from.trim() || !to.trim()) return;
    state.typed = { from: from.trim(), to: to.trim() };
    changed();
  });
  view.onResized((width) => {
    state.width = width;
    if (picked() && view.hasPlot() && Math.abs(state.width - state.drawnWidth) >= 1) {
      state.keepRange = true;
      redraw();
    }
  });
  // A value of the table sets its field, with the fields that follow it.
  view.onUse((name, value, follow) => setValues([[name, value], ...follow.map((field) => [field.name, field.value])]));

  function clear() {
    state.answer = null;
    view.clear();
  }
  clear();

  return {
    // What a language switch carries over: the field picked, the margin
    // and the range, as typed or shown; restore puts them back, the range
    // asked for as typed.
    settings: () => ({ field: picked(), margin: view.margin(), ...view.range() }),
    restore({ field, margin, from, to }) {
      if (EXPLORED.includes(field)) view.setField(field);
      if (typeof margin === "string") view.setMargin(margin);
      if (!picked() || typeof from !== "string" || typeof to !== "string") return;
      view.setRange(from, to);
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
      const width = state.width || view.plotWidth();
      return {
        field: picked(),
        margin: view.margin(),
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
        view.show(answer);
      }
      view.showCount((state.answersShown += 1));
    },
  };
}
