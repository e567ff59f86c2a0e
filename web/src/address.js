// The design shown in the page's address and in the copy the browser
// keeps for the next visit, and the links that reach the open page.
// Whether a link holds a design is the page program's to say. The address
// holds each value that reads in the data file's form, with a point, so
// that a link opens alike in every language, and a text that does not read
// as it was typed, so that its error comes back; the kept copy holds every
// text as typed.
import { fragmentOf, keepDesign, keptLink, pairsOfFragment } from "./design.js";

// How long typing pauses before the address follows, in milliseconds.
const ADDRESS_PAUSE = 100;

// storageRefused runs the first time the browser refuses to keep the
// design; written each time the address and the kept copy hold the design
// shown.
export function createAddress({ language, storageRefused, written }) {
  // The last design shown, none before one: { link, typed }, its texts for
  // the address and as typed.
  let design = null;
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
    if (design) {
      const fragment = fragmentOf(design.link);
      if (location.hash === seenHash && location.hash !== fragment) replaceAddress(fragment);
      if (!keepDesign(design.typed, language, fragment) && storageWorks) {
        storageWorks = false;
        storageRefused();
      }
    }
    written();
  }

  // Leaving the page, or a reload, keeps the design shown at once.
  window.addEventListener("pagehide", writeNow);

  return {
    // The design shown, { link, typed }: it goes into the address and the
    // kept copy once typing pauses, since a browser limits how often a page
    // may rewrite its address, and a rewrite costs a good part of a frame.
    follow(shown) {
      design = shown;
      clearTimeout(writeTimer);
      writeTimer = setTimeout(writeNow, ADDRESS_PAUSE);
    },
    writeNow,
    // The address back at the design shown, after a link that was refused.
    restore() {
      if (design) replaceAddress(fragmentOf(design.link));
    },
    // Whether the page was opened with a link that names values, and the
    // [name, text] pairs of the link as they stand.
    linked: () => location.hash.length > 1,
    // Whether the address is the one written for the kept design, as on a
    // reload: the kept copy then holds its texts as typed.
    holdsKept: () => location.hash === keptLink(),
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
