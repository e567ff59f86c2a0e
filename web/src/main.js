// The page: twelve fields, and on every change the page program's answer
// for them, its drawing made for the width it is shown at included. A
// design comes from the fields, a link, the copy kept from the last visit,
// or an opened file; the page program judges each, and the page changes
// only for a design it takes. The state (state.js), the view (view.js) and
// the programs (programs.js) meet here, in one closure per page.
import {
  fragmentOf,
  keepDesign,
  keepLanguage,
  keptLanguage,
  keptPairs,
  keptUnit,
  keepUnit,
  MID_CHORD_LINE,
  namedTexts,
  pairsOfFragment,
  WORKED_EXAMPLE,
} from "./design.js";
import { createExplore } from "./explore.js";
import { loadPrograms } from "./programs.js";
import { beginChange, createState, isLatest, shownTexts, took } from "./state.js";
import { createView } from "./view.js";
import { browserLanguage, LANGUAGES, wordsIn } from "./words.js";

const MAX_FILE = 1024 * 1024;
// How long typing pauses before the address follows, in milliseconds.
const ADDRESS_PAUSE = 100;

// "2026-12-20", in the reader's own time zone.
function dateText(date) {
  const two = (n) => String(n).padStart(2, "0");
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
}

// The page's language: the one chosen with the switch, else the browser's.
const LANGUAGE = keptLanguage(LANGUAGES.map(({ code }) => code)) ?? browserLanguage(navigator.languages);
const WORDS = wordsIn(LANGUAGE);

function createPage() {
  // The module is unpacked and compiled while the page is built.
  const compiled = loadPrograms(LANGUAGE);
  const state = createState(keptUnit(WORDS.units.map(([value]) => value)));
  let programs = null;
  const view = createView(WORDS, {
    changed: () => changed(),
    focused: (i) => view.showFocus(i),
  });
  const explore = createExplore(
    document.getElementById("explore"),
    WORDS.explore,
    (name) => WORDS.label(WORDS.fields[name][0], name),
    {
      setValue: (i, text) => {
        view.setField(i, text);
        return update().catch(failed);
      },
      changed: () => changed(),
      redraw: () => {
        if (programs) update({ clear: false, quiet: true }).catch(failed);
      },
    },
  );

  // The page program's answer to the request, asked with the unit and the
  // drawing's width; null when a later change has begun meanwhile, whose
  // answer is shown instead. A quiet request, for a new width, waits until
  // the changes that a person made are answered, and gives way to any.
  async function ask(request, { quiet = false } = {}) {
    if (quiet && state.asked > 0) {
      state.redraw = true;
      return null;
    }
    const change = beginChange(state);
    if (!quiet) state.asked += 1;
    try {
      const width = state.width;
      const exploring = explore.request();
      const asked = await programs.ask({ ...request, unit: state.unit, width, explore: exploring });
      return isLatest(state, change)
        ? { ...asked, width, exploreWidth: exploring ? Number(exploring.width) : 0 }
        : null;
    } finally {
      if (!quiet && --state.asked === 0 && state.redraw) {
        state.redraw = false;
        queueMicrotask(widthChanged);
      }
    }
  }

  const fieldsRequest = () => ({ source: "fields", pairs: namedTexts(view.fieldTexts()), opened: state.opened });

  // Shows the answer; the design, once it has results, goes into the
  // address and the kept copy.
  function show(asked) {
    const { answer, width } = asked;
    took(state, asked);
    state.kept = shownTexts(state) ?? state.kept;
    view.showAnswer(answer, state.unit, width);
    explore.show(answer.explore, asked.exploreWidth);
    keepAddress();
  }

  // The design shown, once it has results, goes into the address and the
  // kept copy once typing pauses: a browser limits how often a page may
  // rewrite its address, and a rewrite costs a good part of a frame. The
  // page says when they hold the design shown.
  function keepAddress() {
    clearTimeout(state.keeping);
    state.keeping = setTimeout(writeAddress, ADDRESS_PAUSE);
  }

  function writeAddress() {
    clearTimeout(state.keeping);
    const texts = state.kept;
    if (texts) {
      const fragment = fragmentOf(texts);
      if (location.hash !== fragment) history.replaceState(null, "", fragment);
      if (!keepDesign(texts) && state.storage) {
        state.storage = false;
        view.say(WORDS.noStorage, { add: true });
      }
    }
    view.addressed();
  }

  // After a change of the fields or the unit, which clears the status
  // message unless told not to. A quiet update, for a new width, gives no
  // signal: it is no answer to anything a person did.
  async function update({ clear = true, quiet = false } = {}) {
    const asked = await ask(fieldsRequest(), { quiet });
    if (!asked) {
      if (!quiet) view.signal(false);
      return;
    }
    if (clear) view.say("");
    show(asked);
    if (!quiet) view.signal(true);
  }

  // A design from a link, the kept copy or a file: shown if the page
  // program takes it, else its words say why and nothing changes. True if
  // taken.
  async function load(request, { add = false } = {}) {
    const asked = await ask(request);
    if (!asked) {
      view.signal(false);
      return false;
    }
    const { answer } = asked;
    view.say(answer.message, { add });
    if (!answer.loaded) {
      view.signal(false);
      return false;
    }
    state.opened = request.source === "open" ? request.opened : null;
    view.setFieldsOf(answer);
    show(asked);
    view.signal(true);
    return true;
  }

  function failed(error) {
    view.say(WORDS.failed(error && error.message ? error.message : error));
    view.fail();
    view.signal(false);
  }

  // Changes before the programs are ready are left to the first design.
  function changed() {
    if (programs) update().catch(failed);
  }

  // A link pasted or followed into the open page; one it does not take
  // leaves the address of the design shown.
  async function linkChanged() {
    if (await load({ source: "link", pairs: pairsOfFragment(location.hash) })) return;
    if (state.kept) history.replaceState(null, "", fragmentOf(state.kept));
  }

  // A file is read by the programs' own reader: the fields take its
  // values, or keep theirs when it is refused.
  async function openFile(file) {
    if (!file) return;
    if (file.size > MAX_FILE) {
      view.say(WORDS.fileTooLarge(file.name, file.size));
      view.signal(false);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    await load({ source: "open", opened: { name: file.name || "dadoscp.txt", bytes } });
  }

  function save(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function saveDataFile() {
    if (!state.answer) return;
    if (state.answer.valid) save("dadoscp.txt", state.file, "text/plain");
    else view.say(state.answer.save.refused);
    view.signal(false);
  }

  // cpstab-draw's own drawing of the data file, as the console draws it.
  function saveDrawing() {
    if (!state.answer) return;
    if (state.drawing) save("rocket.svg", state.drawing, "image/svg+xml");
    else view.say(state.answer.drawingRefused);
    view.signal(false);
  }

  async function copyLink() {
    writeAddress();
    try {
      await navigator.clipboard.writeText(location.href);
      view.say(WORDS.linkCopied);
    } catch {
      view.say(WORDS.linkNotCopied);
    }
    view.signal(false);
  }

  // The link, and the data file where the browser can share files.
  async function share() {
    if (!state.answer) return;
    writeAddress();
    const data = { title: document.title, url: location.href };
    if (state.answer.valid) {
      const files = [new File([state.file], "dadoscp.txt", { type: "text/plain" })];
      if (navigator.canShare && navigator.canShare({ files })) data.files = files;
    }
    try {
      await navigator.share(data);
      view.say(WORDS.shared);
    } catch (error) {
      // Closing the browser's sharing sheet is no failure.
      if (!error || error.name !== "AbortError") view.say(WORDS.notShared);
    }
    view.signal(false);
  }

  // L from A, B, S and M, as the page program computes it, only when asked.
  async function computeL() {
    const asked = await ask(fieldsRequest());
    if (!asked) {
      view.signal(false);
      return;
    }
    const value = asked.answer.midChordLine;
    const shown = asked.answer.midChordLineShown;
    if (!value) {
      view.say(WORDS.cannotComputeL);
      view.signal(false);
      return;
    }
    view.setField(MID_CHORD_LINE, value);
    view.say(WORDS.computedL(shown));
    await update({ clear: false });
  }

  // Another language: the design shown goes into the address and the kept
  // copy, and the page opens it anew in the language chosen.
  function languageChosen(code) {
    if (code === LANGUAGE) return;
    keepLanguage(code);
    writeAddress();
    location.reload();
  }

  function unitChanged() {
    state.unit = view.unitChoice.value;
    keepUnit(state.unit);
    view.showUnit(state.unit);
    if (programs) update({ clear: false }).catch(failed);
  }

  // A drawing made for another width is made again for the new one.
  function widthChanged() {
    if (!programs || !state.answer || !state.answer.valid) return;
    if (Math.abs(state.width - view.drawnWidth()) >= 1) update({ clear: false, quiet: true }).catch(failed);
  }

  // With the on-screen keyboard up, a browser may move what is on screen
  // within the page: the verdict's bar follows what is on screen.
  function followVisualViewport() {
    const visual = window.visualViewport;
    if (!visual) return;
    // The bar starts at the top, as the style sheet places it; a new place
    // restyles the whole page, so it is set only when it changes.
    let top = 0;
    const place = () => {
      const now = Math.max(0, visual.offsetTop);
      if (now === top) return;
      top = now;
      document.documentElement.style.setProperty("--visual-top", `${now}px`);
    };
    visual.addEventListener("resize", place);
    visual.addEventListener("scroll", place);
  }

  function wireActions() {
    const picker = view.button("file");
    view.button("open").addEventListener("click", () => picker.click());
    picker.addEventListener("change", () => {
      openFile(picker.files[0]).catch(failed);
      picker.value = "";
    });
    view.button("save-data").addEventListener("click", saveDataFile);
    view.button("save-drawing").addEventListener("click", saveDrawing);
    view.button("copy-link").addEventListener("click", () => copyLink().catch(failed));
    view.button("compute-L").addEventListener("click", () => computeL().catch(failed));
    view.button("print").addEventListener("click", () => window.print());
    view.showLanguages(LANGUAGES, LANGUAGE, languageChosen);
    view.unitChoice.addEventListener("change", unitChanged);
    const shareButton = view.button("share");
    if (typeof navigator.share === "function") {
      shareButton.hidden = false;
      shareButton.addEventListener("click", () => share().catch(failed));
    }
    window.addEventListener("hashchange", () => linkChanged().catch(failed));
    // Leaving the page, or a reload, keeps the design shown at once.
    window.addEventListener("pagehide", writeAddress);
    window.addEventListener("beforeprint", () => view.showDate(dateText(new Date())));
    // The drawing's width is kept as it changes, so that no change has to
    // lay the page out to learn it.
    new ResizeObserver((entries) => {
      state.width = entries[entries.length - 1].contentRect.width;
      widthChanged();
    }).observe(view.drawingHost);
    followVisualViewport();
    document.addEventListener("dragover", (event) => {
      event.preventDefault();
      document.body.classList.add("dragging");
    });
    document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      document.body.classList.remove("dragging");
      openFile(event.dataTransfer.files[0]).catch(failed);
    });
  }

  // The design of the link, else the kept one, else the worked example;
  // the words of each one refused stay on show.
  async function showFirstDesign() {
    if (location.hash.length > 1 && (await load({ source: "link", pairs: pairsOfFragment(location.hash) }))) return;
    const kept = keptPairs();
    if (kept && (await load({ source: "kept", pairs: kept }, { add: true }))) return;
    view.setFieldTexts(WORKED_EXAMPLE);
    await update({ clear: false });
  }

  async function start() {
    view.showUnit(state.unit);
    view.showFocus(-1);
    view.showDate(dateText(new Date()));
    wireActions();
    programs = await compiled;
    // Laid out by now, while the module was compiled.
    state.width = view.drawingWidth();
    await showFirstDesign();
    // From the start of the page's navigation.
    window.cpstab.firstResults = performance.now();
    view.ready();
  }

  return {
    start: () => start().catch(failed),
    // For measurements: one run of the empty command module, one update,
    // and one run of the page program on what the page shows, Explore's
    // field included.
    floor: () => programs.floor(),
    update: () => update(),
    ask: () => programs.ask({ ...fieldsRequest(), unit: state.unit, width: state.width, explore: explore.request() }),
  };
}

const page = createPage();
window.cpstab = { floor: page.floor, update: page.update, ask: page.ask };
window.cpstab.ready = page.start();
