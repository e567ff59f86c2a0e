// The page's own words, where no program says them, in a language: the page's frame,
// which the programs know nothing of (the fields' names and meanings, the
// buttons, storage, the clipboard, sharing, printing, a file too large to
// read). Values, verdicts, advice and diagnostics are the programs' words.
// Each is an English template marked N_ for the catalogs of po/ (xgettext
// finds them there), and given here in the language from the catalogs that
// the build compiles into the page; a placeholder is "{name}", as in the
// core's templates.
import { CATALOGS } from "cpstab:catalogs";

// The languages the page speaks, by the code that the page program takes,
// and the name each goes by in its own words and its tag for the document.
export const LANGUAGES = [
  { code: "en", name: "English", tag: "en" },
  { code: "pt_BR", name: "Português", tag: "pt-BR" },
];

// The language of the browser's list that comes first: any form of
// Portuguese gives Portuguese, and English stands for every other.
export function browserLanguage(tags) {
  for (const tag of tags ?? []) {
    const primary = String(tag).toLowerCase().split("-")[0];
    if (primary === "pt") return "pt_BR";
    if (primary === "en") return "en";
  }
  return "en";
}

// The template in the language, and filled with the values.
function translator(language) {
  const messages = (CATALOGS[language] ?? { messages: {} }).messages;
  const N_ = (message) => messages[message] ?? message;
  const fill = (template, values) => template.replace(/\{(\w+)\}/g, (whole, name) => String(values[name] ?? whole));
  return { N_, fill };
}

// A number of the programs, which they write with a point, as the
// language writes it and its fields read it back ("1.5" is "1,5" with a
// decimal comma).
function numberIn(language) {
  const separator = (CATALOGS[language] ?? {}).decimalSeparator ?? ".";
  return (text) => String(text).replace(".", separator);
}

export function wordsIn(language) {
  const { N_, fill } = translator(language);
  const number = numberIn(language);
  // Each unit's value, as the page program takes it, and its short name in
  // the language.
  const units = [
    ["mm", "mm"],
    ["cm", "cm"],
    // TRANSLATORS: the inch, the unit's short name after a length, as "12 in".
    ["in", N_("in")],
    ["", N_("none")],
  ];
  return {
    number,
    title: N_("cpstab: is your rocket stable?"),
    opening: N_(
      "Type your rocket's dimensions, or open its dadoscp.txt, and see at once where its centre of pressure lies, its static margin and whether it will fly straight, with a drawing to scale. The numbers are those of the cpstab programs, which run inside this page: nothing leaves your computer.",
    ),
    designTitle: N_("The rocket"),
    unitLabel: N_("Unit of length"),
    unitHint: N_("Every length in the one unit of your data file; nothing is converted."),
    units,
    // The short name written after a length in the unit chosen: "pol" for
    // the inch in Portuguese, nothing without a unit.
    unitName: (unit) => (unit ? (units.find(([value]) => value === unit)?.[1] ?? unit) : ""),
    groups: {
      nose: N_("Nose cone"),
      fins: N_("Fins"),
      body: N_("Body and balance"),
    },
    // In the data file's order: the name in words, then what it is.
    fields: {
      LL: [N_("Nose cone length"), N_("from its tip to where the body starts")],
      T: [N_("Nose shape"), N_("conical, ogive or parabolic")],
      N: [N_("Number of fins"), N_("3 or 4 on most rockets")],
      A: [N_("Fin root chord"), N_("the edge where the fin meets the body")],
      B: [N_("Fin tip chord"), N_("the outer edge, parallel to the root")],
      S: [N_("Fin semi-span"), N_("the height of one fin from the body surface to the tip chord, square to the axis")],
      M: [N_("Fin sweep"), N_("from the leading edge of the root chord to that of the tip chord, along the axis")],
      L: [N_("Fin mid-chord line"), N_("from the middle of the root chord to the middle of the tip chord")],
      YFO: [N_("Fin position"), N_("from the nose tip to the leading edge of the fin root chord")],
      D: [N_("Body diameter"), N_("one diameter for the whole body")],
      CG: [
        N_("Centre of gravity"),
        N_("of the loaded rocket, motor in, from the nose tip: balance it on a knife edge"),
      ],
      DMAX: [N_("Diameter again"), N_("a ninth value of the data file's fin line, used in no calculation")],
    },
    shapes: [
      ["1", N_("1 conical")],
      ["2", N_("2 ogive")],
      ["3", N_("3 parabolic")],
    ],
    // "Fin root chord (A)", and with a unit "Fin root chord (A), cm".
    label: (words, name) => fill(N_("{words} ({name})"), { words, name }),
    inUnit: (unit) => (unit ? fill(N_(", {unit}"), { unit }) : ""),
    computeL: N_("Compute L"),
    computeLHelp: N_("Fills L with the mid-chord line that A, B, S and M give a trapezoidal fin."),
    computedL: (value) => fill(N_("L is now {value}, the mid-chord line that A, B, S and M give."), { value }),
    cannotComputeL: N_("L cannot be computed until A, B, S and M each hold one number."),
    languageLabel: N_("Language"),
    figureTitle: N_("The dimensions"),
    figureImageTitle: N_("The dimensions of dadoscp.txt on a side view of a rocket"),
    figureImageDescription: N_(
      "Nose cone, body and one trapezoidal fin, with every length of the data file drawn as a dimension line, and the centre of pressure XCP with the static margin between the centre of gravity CG and XCP. All positions are measured from the nose tip.",
    ),
    // The words beside the figure's dimensions, by the name each follows.
    figureWords: {
      XCP: N_("centre of pressure (a result)"),
      CG: N_("centre of gravity"),
      SM: N_("static margin"),
      LL: N_("nose cone"),
      D: N_("body diameter"),
      YFO: N_("nose tip to the fin's root leading edge"),
    },
    figureHint: N_("The dimension of the field you are typing in is picked out."),
    figureNone: N_("Every position is measured from the nose tip; the margin SM is in body diameters."),
    resultsTitle: N_("Results"),
    pictureTitle: N_("Drawing"),
    drawingAlternative: (cg, cp, verdict) =>
      fill(N_("The rocket to scale: the centre of gravity at {cg}, the centre of pressure at {cp}. {verdict}"), {
        cg,
        cp,
        verdict,
      }),
    noDrawing: N_("No drawing: these values give no results to draw."),
    // What the page shows in place of a design it did not take.
    instead: {
      linkKept: N_("Not the link's design: this is the design kept from your last visit."),
      linkExample: N_("Not the link's design: this is the worked example."),
      linkShown: N_("Not the link's design: this is the design you had before."),
      keptExample: N_("Not the design kept from your last visit: this is the worked example."),
    },
    table: [N_("Name"), N_("Value"), N_("Meaning")],
    results: {
      CNF: N_("normal-force coefficient of the fin set alone"),
      XF: N_("centre of pressure of the fins, from the nose tip"),
      KFB: N_("fin-body interference factor"),
      CNR: N_("normal-force coefficient of the whole rocket"),
      XCP: N_("centre of pressure of the whole rocket, from the nose tip"),
      SM: N_("static margin, (XCP − CG) / D, in body diameters (calibers)"),
    },
    noValue: "—",
    open: N_("Open dadoscp.txt…"),
    undo: N_("Undo"),
    undone: N_("The last change that Explore, Compute L, Open or a link made is taken back."),
    saveData: N_("Save dadoscp.txt"),
    saveDrawing: N_("Save rocket.svg"),
    copyLink: N_("Copy link"),
    share: N_("Share…"),
    print: N_("Print card"),
    dataTitle: "dadoscp.txt",
    dataHint: N_("The data file as it will be saved. Drop a dadoscp.txt anywhere on the page to open it."),
    cardTitle: N_("cpstab design card"),
    cardDate: (date) => fill(N_("Printed {date}"), { date }),
    // TRANSLATORS: a date: {day} and {month} of two digits, {year} of four.
    date: (parts) => fill(N_("{year}-{month}-{day}"), parts),
    cardValues: N_("The design"),
    noStorage: N_("This browser keeps no data for the page: the design will not survive a reload, but its link will."),
    fileTooLarge: (name, size) =>
      fill(
        N_(
          "{name} is {size} bytes, more than 1 MiB: a data file holds twelve numbers, so this is not one. The fields are as they were.",
        ),
        { name, size },
      ),
    linkCopied: N_("The link to this design is copied: paste it anywhere to open the same design."),
    linkCopiedWithErrors: (fields) =>
      fill(
        N_(
          "The link to this design is copied with every field as typed, so it carries the error in {fields} too: whoever opens it sees the same error.",
        ),
        { fields },
      ),
    linkCopiedFromFile: N_(
      "The link to this design is copied: it opens this design on this computer alone, where this page's file is.",
    ),
    // The verdict's place while a field's number is being typed.
    typing: (field) => fill(N_("{field} is being typed: the results follow once it holds a number."), { field }),
    linkNotCopied: N_("The link could not be copied here: copy it from the address bar."),
    shared: N_("The design was shared."),
    notShared: N_("The design could not be shared here: use Copy link instead."),
    failed: (message) => fill(N_("The page failed: {message}"), { message }),
    explore: {
      number,
      title: N_("Explore"),
      opening: N_(
        "Pick a field to see the static margin as that field alone changes, where it crosses 0, 1, 2 and 4 calibers, and the value of each field that gives the margin you ask for.",
      ),
      field: N_("Field"),
      none: N_("no field"),
      margin: N_("Margin for the table, calibers"),
      defaultMargin: number("1.5"),
      fit: N_("Fit the range"),
      from: N_("From"),
      to: N_("to"),
      hint: N_(
        "Click or drag on the plot, or use the arrow keys, Page Up, Page Down, Home and End on it, to set the field.",
      ),
      plotLabel: (label) => fill(N_("The static margin against {label}"), { label }),
      tableCaption: (margin) =>
        fill(N_("For each field alone, the value nearest the design's own that gives SM {margin}"), { margin }),
      columns: [N_("Field"), N_("Now"), N_("Value (press to use)"), N_("SM there")],
      use: (name, value) => fill(N_("Set {name} to {value}"), { name, value }),
      exact: (value) => fill(N_("The exact value is {value}"), { value }),
    },
  };
}
