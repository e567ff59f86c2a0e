// The design as the page holds it: twelve texts in file order, named as
// in a link, and the link and the kept copy made of them. Whether a text is
// a value, and what a link may hold, is the page program's to say.
import { fields } from "cpstab:fields";

// In file order, grouped by the part of the rocket they describe; T is
// chosen from its shape codes. The core's table, as the build prints it.
export const FIELDS = fields.map(({ name, part, whole, shapes }) =>
  shapes ? { name, group: part, shapes: shapes.map(({ code }) => String(code)) } : { name, group: part, whole },
);

// In the order the fields first name them.
export const GROUPS = [...new Set(FIELDS.map((field) => field.group))];

// The field that Compute L fills.
export const MID_CHORD_LINE = FIELDS.findIndex((field) => field.name === "L");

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
const UNIT_KEY = "cpstab.unit";
const LANGUAGE_KEY = "cpstab.language";

// The unit chosen once, as the page's list names it; none at first.
export function keptUnit(units) {
  try {
    const kept = localStorage.getItem(UNIT_KEY);
    if (kept !== null && units.includes(kept)) return kept;
  } catch {
    // Storage refused: the unit of the first visit.
  }
  return "";
}

export function keepUnit(unit) {
  try {
    localStorage.setItem(UNIT_KEY, unit);
  } catch {
    // The page works on without storage; the design's words say so.
  }
}

// The language chosen with the switch, kept with the design, as the
// page's list names it; null where none was chosen. A link names no
// language: the same design reads the same in every one.
export function keptLanguage(codes) {
  try {
    const kept = localStorage.getItem(LANGUAGE_KEY);
    if (kept !== null && codes.includes(kept)) return kept;
  } catch {
    // Storage refused: the browser's languages decide.
  }
  return null;
}

export function keepLanguage(code) {
  try {
    localStorage.setItem(LANGUAGE_KEY, code);
  } catch {
    // Then the browser's languages decide on the next visit.
  }
}

// The kept design's pairs, or null where there is none or the browser
// refuses storage. It is kept as { language, texts, link }: each field's
// text as it was typed, valid or not, the language it was typed in, and the
// address it was written into. Earlier
// versions of the page kept a link's fragment, and first a JSON list of the
// twelve texts.
export function keptPairs() {
  let kept;
  try {
    kept = localStorage.getItem(STORAGE_KEY);
  } catch {
    return null;
  }
  if (kept === null) return null;
  if (kept.startsWith("[") || kept.startsWith("{")) {
    try {
      const parsed = JSON.parse(kept);
      const list = Array.isArray(parsed) ? parsed : parsed && parsed.texts;
      if (isTextList(list)) return namedTexts(list);
    } catch {
      // Then it is judged as a fragment, and refused.
    }
  }
  return pairsOfFragment(kept);
}

// The link that the kept design was last written into the address as.
export function keptLink() {
  try {
    const kept = JSON.parse(localStorage.getItem(STORAGE_KEY) ?? "null");
    return kept && typeof kept.link === "string" ? kept.link : null;
  } catch {
    return null;
  }
}

const isTextList = (list) =>
  Array.isArray(list) && list.length === FIELDS.length && list.every((text) => typeof text === "string");

// The fields' texts as typed, in the language they were typed in. False
// where the browser refuses storage; the page works on without it.
export function keepDesign(texts, language, link) {
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify({ language, texts, link }));
    return true;
  } catch {
    return false;
  }
}
