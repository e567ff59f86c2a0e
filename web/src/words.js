// The page's own words, where no program says them: the page's frame,
// which the programs know nothing of (the fields' names and meanings, the
// buttons, storage, the clipboard, sharing, printing, a file too large to
// read). Values, verdicts, advice and diagnostics are the programs' words.
export const WORDS = {
  title: "cpstab: is your rocket stable?",
  opening:
    "Type your rocket's dimensions, or open its dadoscp.txt, and see at once where its centre of pressure lies, " +
    "its static margin and whether it will fly straight, with a drawing to scale. " +
    "The numbers are those of the cpstab programs, which run inside this page: nothing leaves your computer.",
  designTitle: "The rocket",
  unitLabel: "Unit of length",
  unitHint: "Every length in the one unit of your data file; nothing is converted.",
  units: [
    ["mm", "mm"],
    ["cm", "cm"],
    ["in", "in"],
    ["", "none"],
  ],
  groups: {
    nose: "Nose cone",
    fins: "Fins",
    body: "Body and balance",
  },
  // In the data file's order: the name in words, then what it is.
  fields: {
    LL: ["Nose cone length", "from its tip to where the body starts"],
    T: ["Nose shape", "conical, ogive or parabolic"],
    N: ["Number of fins", "3 or 4 on most rockets"],
    A: ["Fin root chord", "the edge where the fin meets the body"],
    B: ["Fin tip chord", "the outer edge, parallel to the root"],
    S: ["Fin semi-span", "the height of one fin from the body surface to the tip chord, square to the axis"],
    M: ["Fin sweep", "from the leading edge of the root chord to that of the tip chord, along the axis"],
    L: ["Fin mid-chord line", "from the middle of the root chord to the middle of the tip chord"],
    YFO: ["Fin position", "from the nose tip to the leading edge of the fin root chord"],
    D: ["Body diameter", "one diameter for the whole body"],
    CG: ["Centre of gravity", "of the loaded rocket, motor in, from the nose tip: balance it on a knife edge"],
    DMAX: ["Diameter again", "a ninth value of the data file's fin line, used in no calculation"],
  },
  shapes: [
    ["1", "1 conical"],
    ["2", "2 ogive"],
    ["3", "3 parabolic"],
  ],
  // "Fin root chord (A)", and with a unit "Fin root chord (A), cm".
  label: (words, name) => `${words} (${name})`,
  inUnit: (unit) => (unit ? `, ${unit}` : ""),
  computeL: "Compute L",
  computeLHelp: "Fills L with the mid-chord line that A, B, S and M give a trapezoidal fin.",
  computedL: (value) => `L is now ${value}, the mid-chord line that A, B, S and M give.`,
  cannotComputeL: "L cannot be computed until A, B, S and M each hold one number.",
  figureTitle: "The dimensions",
  figureHint: "The dimension of the field you are typing in is picked out.",
  figureNone: "Every position is measured from the nose tip; the margin SM is in body diameters.",
  resultsTitle: "Results",
  pictureTitle: "Drawing",
  drawingAlternative: (cg, cp, verdict) =>
    `The rocket to scale: the centre of gravity at ${cg}, the centre of pressure at ${cp}. ${verdict}`,
  table: ["Name", "Value", "Meaning"],
  results: {
    CNF: "normal-force coefficient of the fin set alone",
    XF: "centre of pressure of the fins, from the nose tip",
    KFB: "fin-body interference factor",
    CNR: "normal-force coefficient of the whole rocket",
    XCP: "centre of pressure of the whole rocket, from the nose tip",
    SM: "static margin, (XCP − CG) / D, in body diameters (calibers)",
  },
  noValue: "—",
  open: "Open dadoscp.txt…",
  saveData: "Save dadoscp.txt",
  saveDrawing: "Save rocket.svg",
  copyLink: "Copy link",
  share: "Share…",
  print: "Print card",
  dataTitle: "dadoscp.txt",
  dataHint: "The data file as it will be saved. Drop a dadoscp.txt anywhere on the page to open it.",
  cardTitle: "cpstab design card",
  cardDate: (date) => `Printed ${date}`,
  cardValues: "The design",
  noStorage: "This browser keeps no data for the page: the design will not survive a reload, but its link will.",
  fileTooLarge: (name, size) =>
    `${name} is ${size} bytes, more than 1 MiB: a data file holds twelve numbers, so this is not one. The fields are as they were.`,
  linkCopied: "The link to this design is copied: paste it anywhere to open the same design.",
  linkNotCopied: "The link could not be copied here: copy it from the address bar.",
  shared: "The design was shared.",
  notShared: "The design could not be shared here: use Copy link instead.",
  failed: (message) => `The page failed: ${message}`,
  explore: {
    title: "Explore",
    opening:
      "Pick a field to see the static margin as that field alone changes, where it crosses 0, 1, 2 and 4 calibers, " +
      "and the value of each field that gives the margin you ask for.",
    field: "Field",
    none: "none",
    margin: "Margin for the table, calibers",
    defaultMargin: "1.5",
    fit: "Fit the range",
    hint: "Click or drag on the plot, or use the arrow keys, Page Up, Page Down, Home and End on it, to set the field.",
    plotLabel: (label) => `The static margin against ${label}`,
    tableCaption: (margin) => `For each field alone, the value nearest the design's own that gives SM ${margin}`,
    columns: ["Field", "Now", "Value (press to use)", "SM there"],
    use: (name, value) => `Set ${name} to ${value}`,
  },
};
