// What the page holds between changes: the unit chosen, the opened file
// whose text Save keeps, the last answer the page program gave and the
// data file and drawing it made, the number of the latest change, by
// which the answer to an earlier one is told apart, how many requests for
// changes that a person made are still being answered, whether the
// drawing is to be made again for a new width once they are, and the width
// it is shown at. The texts of the fields are the view's; the address and
// the kept copy are address.js's; the rest of the design is here.
export function createState(unit) {
  return {
    unit,
    opened: null,
    answer: null,
    file: null,
    drawing: null,
    latestChange: 0,
    pendingRequests: 0,
    redrawDeferred: false,
    width: 0,
  };
}

// A change begins: its number.
export const beginChange = (state) => ++state.latestChange;

// Whether no later change has begun since.
export const isLatest = (state, change) => change === state.latestChange;

// The page program's answer, once it is shown, with the data file and the
// drawing that Save gives.
export function storeAnswer(state, { answer, file, drawing }) {
  state.answer = answer;
  state.file = file;
  state.drawing = drawing;
}

// The design shown, for the address and the kept copy: each field's text
// as typed, and for the address a text that reads in the data file's form.
export const addressedDesign = (answer, typed) => ({
  link: answer.fields.map((field, i) => (field.error ? typed[i] : field.text)),
  typed,
});
