// The design as the page holds it: twelve texts in file order, named as
// in a link, and the link and the kept copy made of them. Whether a text is
// a value, and what a link may hold, is the page program's to say.

// In file order, with the names and meanings of the README's table. The
// line groups the fields as the data file does.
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

// [name, text] for each field, in file order.
export const namedTexts = (texts) => FIELDS.map((field, i) => [field.name, texts[i]]);

// "#LL=10&T=2&...": every field once, in file order.
export function fragmentOf(texts) {
  return "#" + new URLSearchParams(namedTexts(texts)).toString();
}

// The [name, text] pairs of a link's fragment, as they stand.
export function pairsOfFragment(fragment) {
  return [...new URLSearchParams(fragment.replace(/^#/, ""))];
}

const STORAGE_KEY = "cpstab.design";

// The kept design's pairs, or null where there is none or the browser
// refuses storage. It is kept as a link's fragment; the page's first
// version kept a JSON list of the twelve texts.
export function keptPairs() {
  let kept;
  try {
    kept = localStorage.getItem(STORAGE_KEY);
  } catch {
    return null;
  }
  if (kept === null) return null;
  if (kept.startsWith("[")) {
    try {
      const list = JSON.parse(kept);
      if (Array.isArray(list) && list.length === FIELDS.length && list.every((text) => typeof text === "string"))
        return namedTexts(list);
    } catch {
      // Then it is judged as a fragment, and refused.
    }
  }
  return pairsOfFragment(kept);
}

// False where the browser refuses storage; the page works on without it.
export function keepDesign(texts) {
  try {
    localStorage.setItem(STORAGE_KEY, fragmentOf(texts).slice(1));
    return true;
  } catch {
    return false;
  }
}
