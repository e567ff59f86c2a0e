// What the page holds between changes: the unit chosen, the opened file
// whose text Save keeps, the last answer the page program gave and the
// data file it made, whether the browser keeps data, the number of the
// latest change, by which the answer to an earlier one is told apart, how
// many changes that a person made are being answered, whether the drawing
// is to be made again for a new width once they are, the width it is
// shown at, the timer that writes the last design with results into the
// address, and that design's texts. The texts of the fields are the
// view's; the rest of the design is here.
export function createState(unit) {
  return {
    unit,
    opened: null,
    answer: null,
    file: null,
    drawing: null,
    storage: true,
    change: 0,
    asked: 0,
    redraw: false,
    width: 0,
    keeping: 0,
    kept: null,
  };
}

// A change begins: its number.
export const beginChange = (state) => ++state.change;

// Whether no later change has begun since.
export const isLatest = (state, change) => change === state.change;

// The page program's answer, once it is shown, with the data file and the
// drawing that Save gives.
export function took(state, { answer, file, drawing }) {
  state.answer = answer;
  state.file = file;
  state.drawing = drawing;
}

// The twelve texts of the design shown, or null before one has results.
export const shownTexts = (state) =>
  state.answer && state.answer.valid ? state.answer.fields.map((field) => field.text) : null;
