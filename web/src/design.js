// The twelve values of a design, as the fields hold them (texts), and the
// data file, the link and the stored copy made of them.

// In file order, with the names and meanings of the README's table.
export const FIELDS = [
  { name: "LL", line: 1, meaning: "length of the nose cone, from its tip to where the body starts" },
  { name: "T", line: 2, meaning: "nose shape", shapes: [["1", "1 conical"], ["2", "2 ogive"], ["3", "3 parabolic"]] },
  { name: "N", line: 2, meaning: "number of fins (3 or 4 on most rockets)", whole: true },
  { name: "A", line: 3, meaning: "fin root chord: the edge where the fin meets the body" },
  { name: "B", line: 3, meaning: "fin tip chord: the outer edge, parallel to the root" },
  { name: "S", line: 3, meaning: "fin semi-span: the height of one fin from the body surface to the tip chord, square to the axis" },
  { name: "M", line: 3, meaning: "sweep distance: from the leading edge of the root chord to that of the tip chord, along the axis" },
  { name: "L", line: 3, meaning: "length of the fin's mid-chord line, from the middle of the root chord to the middle of the tip chord" },
  { name: "YFO", line: 3, meaning: "from the nose tip to the leading edge of the fin root chord" },
  { name: "D", line: 3, meaning: "body diameter" },
  { name: "CG", line: 3, meaning: "centre of gravity of the loaded rocket, from the nose tip" },
  { name: "DMAX", line: 3, meaning: "a ninth value on the fin line, used in no calculation: the diameter again" },
];

export const WORKED_EXAMPLE = ["10", "2", "3", "8", "4", "6", "5", "7", "50", "4", "35", "4"];

// The data file of the values: a line for each group, values separated by
// one blank, with the line ends given.
export function dataFile(values, lineEnd = "\n") {
  const lines = [1, 2, 3].map((line) =>
    FIELDS.map((field, i) => (field.line === line ? values[i] : null))
      .filter((value) => value !== null)
      .join(" "),
  );
  return lines.join(lineEnd) + lineEnd;
}

// A value text that keeps the data file's layout: one line, no control
// characters, of a sensible length. Anything else the programs judge.
const MAX_TEXT = 200;
export function isFieldText(text) {
  return typeof text === "string" && text.length <= MAX_TEXT && !/[\u0000-\u001f\u007f]/.test(text);
}

function isDesign(values) {
  return (
    Array.isArray(values) &&
    values.length === FIELDS.length &&
    values.every(isFieldText) &&
    ["1", "2", "3"].includes(values[1])
  );
}

// "#LL=10&T=2&...": every field once, nothing else.
export function fragmentOf(values) {
  const params = new URLSearchParams();
  FIELDS.forEach((field, i) => params.append(field.name, values[i]));
  return "#" + params.toString();
}

// The values of a link's fragment, or null when it is not a whole design.
export function valuesOfFragment(fragment) {
  const params = new URLSearchParams(fragment.replace(/^#/, ""));
  const names = [...params.keys()];
  if (names.length !== FIELDS.length) return null;
  const values = FIELDS.map((field) =>
    params.getAll(field.name).length === 1 ? params.get(field.name) : null,
  );
  return isDesign(values) ? values : null;
}

const STORAGE_KEY = "cpstab.design";

export function storedValues() {
  try {
    const values = JSON.parse(localStorage.getItem(STORAGE_KEY));
    return isDesign(values) ? values : null;
  } catch {
    return null;
  }
}

// False where the browser refuses storage; the page works on without it.
export function storeValues(values) {
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(values));
    return true;
  } catch {
    return false;
  }
}
