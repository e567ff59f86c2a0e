// The design shown in the page's address and in the copy the browser
// keeps for the next visit, and the links that reach the open page.
// Whether a link holds a design is the page program's to say.
import { fragmentOf, keepDesign, pairsOfFragment } from "./design.js";

// How long typing pauses before the address follows, in milliseconds.
const ADDRESS_PAUSE = 100;

// storageRefused runs the first time the browser refuses to keep the
// design; written each time the address and the kept copy hold the design
// shown.
export function createAddress({ storageRefused, written }) {
  // The texts of the last design shown with results, none before one.
  let designTexts = null;
  let storageWorks = true;
  let writeTimer = 0;
  // The address as the page last read or wrote it. One that differs is a
  // link followed into the page whose hashchange has not been answered
  // yet: writing over it would lose the link.
  let seenHash = location.hash;

  function replaceAddress(fragment) {
    history.replaceState(null, "", fragment);
    seenHash = location.hash;
  }

  function writeNow() {
    clearTimeout(writeTimer);
    if (designTexts) {
      const fragment = fragmentOf(designTexts);
      if (location.hash === seenHash && location.hash !== fragment) replaceAddress(fragment);
      if (!keepDesign(designTexts) && storageWorks) {
        storageWorks = false;
        storageRefused();
      }
    }
    written();
  }

  // Leaving the page, or a reload, keeps the design shown at once.
  window.addEventListener("pagehide", writeNow);

  return {
    // The design shown, as its texts once it has results (else null): it
    // goes into the address and the kept copy once typing pauses, since a
    // browser limits how often a page may rewrite its address, and a
    // rewrite costs a good part of a frame.
    follow(texts) {
      designTexts = texts ?? designTexts;
      clearTimeout(writeTimer);
      writeTimer = setTimeout(writeNow, ADDRESS_PAUSE);
    },
    writeNow,
    // The address back at the design shown, after a link that was refused.
    restore() {
      if (designTexts) replaceAddress(fragmentOf(designTexts));
    },
    // Whether the page was opened with a link that names values, and the
    // [name, text] pairs of the link as they stand.
    linked: () => location.hash.length > 1,
    linkPairs() {
      seenHash = location.hash;
      return pairsOfFragment(location.hash);
    },
    // A link pasted or followed into the open page.
    onLinkFollowed(handler) {
      window.addEventListener("hashchange", handler);
    },
  };
}
