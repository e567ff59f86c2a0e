// A design from elsewhere than the fields: the link the page is opened
// with or one followed into it, the copy kept from the last visit, a file
// opened or dropped, or else the worked example. load(request) shows the
// design if the page program takes it, and says whether it did.
import { keptPairs, WORKED_EXAMPLE } from "./design.js";

const MAX_FILE = 1024 * 1024;
// The name of an opened file that comes without one.
const UNNAMED_FILE = "dadoscp.txt";

export function createOpening({ view, words, address, load, update }) {
  // One it does not take leaves the address of the design shown, marked
  // as not the link's.
  async function linkFollowed() {
    if (await load({ source: "link", pairs: address.linkPairs() })) return;
    address.restore();
    view.markInstead(words.instead.linkShown);
  }

  // A file is read by the programs' own reader: the fields take its
  // values, or keep theirs when it is refused.
  async function openFile(file) {
    if (!file) return;
    if (file.size > MAX_FILE) {
      view.say(words.fileTooLarge(file.name, file.size));
      view.signal(false);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    await load({ source: "open", opened: { name: file.name || UNNAMED_FILE, bytes } });
  }

  // The design of the link, else the kept one, else the worked example;
  // the words of each one refused stay on show, and what is shown in its
  // place is marked as such. A link that the page wrote for the kept design
  // is the kept design, as typed.
  async function showFirstDesign() {
    const kept = keptPairs();
    const linked = address.linked() && !(kept && address.holdsKept());
    if (linked && (await load({ source: "link", pairs: address.linkPairs() }))) return;
    if (kept && (await load({ source: "kept", pairs: kept }, { add: true }))) {
      if (linked) view.markInstead(words.instead.linkKept);
      return;
    }
    view.setFieldTexts(WORKED_EXAMPLE);
    await update({ clear: false });
    if (linked || kept) view.markInstead(linked ? words.instead.linkExample : words.instead.keptExample);
  }

  return { linkFollowed, openFile, showFirstDesign };
}
