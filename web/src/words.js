// The page's own words, where no program says them: the page's frame,
// which the programs know nothing of (storage, the clipboard, sharing, a
// file too large to read).
export const WORDS = {
  legend: (line, names) => `Line ${line}: ${names}`,
  noValue: "—",
  noStorage: "This browser keeps no data for the page: the design will not survive a reload, but its link will.",
  fileTooLarge: (name, size) =>
    `${name} is ${size} bytes, more than 1 MiB: a data file holds twelve numbers, so this is not one. The fields are as they were.`,
  linkCopied: "The link to this design is copied: paste it anywhere to open the same design.",
  linkNotCopied: "The link could not be copied here: copy it from the address bar.",
  shared: "The design was shared.",
  notShared: "The design could not be shared here: use Copy link instead.",
  failed: (message) => `The page failed: ${message}`,
};
