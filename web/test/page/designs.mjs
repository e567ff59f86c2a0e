// The worked example and designs made from it, as field values, data files
// and links.
import { FIELD_TABLE } from "./setup.mjs";

export const NAMES = FIELD_TABLE.fields.map((field) => field.name);
export const EXAMPLE = "10\n2 3\n8 4 6 5 7 50 4 35 4\n";
export const EXAMPLE_VALUES = EXAMPLE.split(/\s+/).filter(Boolean);

// The example with some values changed ({ CG: "60" }), as a list, a data
// file and a link.
export const valuesWith = (changes = {}) =>
  NAMES.map((name, i) => (name in changes ? changes[name] : EXAMPLE_VALUES[i]));
export const fileOf = (values) => `${values[0]}\n${values[1]} ${values[2]}\n${values.slice(3).join(" ")}\n`;
export const withValue = (field, text) => fileOf(valuesWith({ [field]: text }));
export const linkOf = (pairs) => "#" + new URLSearchParams(pairs).toString();
export const linkWith = (changes) => linkOf(NAMES.map((name, i) => [name, valuesWith(changes)[i]]));

// The mid-chord line of the example's fin with the semi-span given,
// sqrt((M + B/2 - A/2)^2 + S^2) = sqrt(3^2 + S^2); Explore sets L with S,
// as simple a decimal as lies within 1 % of it.
export const finLine = (s) => Math.sqrt(3 * 3 + Number(s) * Number(s));
export const nearFinLine = (l, s) => Math.abs(Number(l) - finLine(s)) <= finLine(s) / 100;
export const withFin = (s, l) => fileOf(valuesWith({ S: s, L: l }));
