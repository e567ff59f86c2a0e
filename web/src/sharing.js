// The design handed out of the page: its data file and cpstab-draw's
// drawing of it saved as files, its link copied or shared through the
// browser. Each action says how it went and signals that the page has
// answered it.
const DATA_FILE = "dadoscp.txt";

// The address is written at once before the link is handed out.
export function createSharing({ state, view, words, address }) {
  function saveDataFile() {
    if (!state.answer) return;
    if (state.answer.valid) view.download(DATA_FILE, state.file, "text/plain");
    else view.say(state.answer.save.refused);
    view.signal(false);
  }

  // cpstab-draw's own drawing of the data file, as the console draws it.
  function saveDrawing() {
    if (!state.answer) return;
    if (state.drawing) view.download("rocket.svg", state.drawing, "image/svg+xml");
    else view.say(state.answer.drawingRefused);
    view.signal(false);
  }

  // A link carries every text as typed, an error too: it is said.
  function linkCopiedWords() {
    const wrong = state.answer ? state.answer.fields.filter((field) => field.error).map((field) => field.name) : [];
    if (wrong.length) return words.linkCopiedWithErrors(wrong.join(", "));
    // A page opened from a file has an address of this computer's alone.
    return location.protocol === "file:" ? words.linkCopiedFromFile : words.linkCopied;
  }

  async function copyLink() {
    address.writeNow();
    try {
      await navigator.clipboard.writeText(location.href);
      view.say(linkCopiedWords());
    } catch {
      view.say(words.linkNotCopied);
    }
    view.signal(false);
  }

  // The link, and the data file where the browser can share files.
  async function share() {
    if (!state.answer) return;
    address.writeNow();
    const data = { title: words.title, url: location.href };
    if (state.answer.valid) {
      const files = [new File([state.file], DATA_FILE, { type: "text/plain" })];
      if (navigator.canShare && navigator.canShare({ files })) data.files = files;
    }
    try {
      await navigator.share(data);
      view.say(words.shared);
    } catch (error) {
      // Closing the browser's sharing sheet is no failure.
      if (!error || error.name !== "AbortError") view.say(words.notShared);
    }
    view.signal(false);
  }

  return { saveDataFile, saveDrawing, copyLink, share, canShare: typeof navigator.share === "function" };
}
