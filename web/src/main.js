// The page: twelve fields, and on every change the page program's answer
// for them, its drawing made for the width it is shown at included. A
// design comes from the fields, a link, the copy kept from the last visit,
// or an opened file (opening.js); the page program judges each, and the
// page changes only for a design it takes. The parts meet here: the state
// (state.js), the view (view.js), Explore (explore.js), the address and
// the kept copy (address.js), what the page hands out (sharing.js) and the
// programs (programs.js), which answer every change.
import { FIELDS, keepLanguage, keptLanguage, keptUnit, keepUnit, MID_CHORD_LINE, namedTexts } from "./design.js";
import { createAddress } from "./address.js";
import { createExplore } from "./explore.js";
import { createOpening } from "./opening.js";
import { base64OfBytes, bytesOfBase64, loadPrograms } from "./programs.js";
import { createSharing } from "./sharing.js";
import { addressedDesign, beginChange, createState, isLatest, storeAnswer } from "./state.js";
import { createView } from "./view.js";
import { browserLanguage, LANGUAGES, wordsIn } from "./words.js";

// The page's language: the one chosen with the switch, else the browser's.
const LANGUAGE = keptLanguage(LANGUAGES.map(({ code }) => code)) ?? browserLanguage(navigator.languages);
const WORDS = wordsIn(LANGUAGE);

// How long typing stops before a number half typed is marked as an error
// and the verdict is said, in milliseconds.
const TYPING_PAUSE = 1000;

// The field being typed in: set by each edit made in the field that has the
// focus, until typing pauses or the field is left; then paused() runs.
function createTyping(view, paused) {
  let field = -1;
  let timer = 0;
  function stop() {
    clearTimeout(timer);
    if (field < 0) return;
    field = -1;
    view.showTyping("");
    paused();
  }
  return {
    field: () => field,
    typed(i) {
      if (!view.isFieldFocused(i)) return;
      field = i;
      view.showTyping(FIELDS[i].name);
      clearTimeout(timer);
      timer = setTimeout(stop, TYPING_PAUSE);
    },
    left(i) {
      if (i === field) stop();
    },
  };
}

// The page program's answer to each change, shown once it comes unless a
// later change has begun meanwhile. Changes before the programs are ready
// are left to the first design.
function createAnswering({ state, view, explore, address }) {
  let programs = null;
  let shownReply = null;
  // Once typing pauses the answer shown is shown whole, its errors and its
  // verdict said.
  const typing = createTyping(view, () => {
    if (shownReply) showTyped(shownReply);
  });

  // The page program's answer to the request, asked with the unit and the
  // drawing's width; null when a later change has begun meanwhile, whose
  // answer is shown instead. A quiet request, for a new width, waits until
  // the changes that a person made are answered, and gives way to any.
  async function ask(request, { quiet = false } = {}) {
    if (quiet && state.pendingRequests > 0) {
      state.redrawDeferred = true;
      return null;
    }
    const change = beginChange(state);
    if (!quiet) state.pendingRequests += 1;
    // A new width changes no range of Explore's.
    if (quiet) explore.holdRange();
    // Laid out to learn it where it is not known yet.
    if (!state.width) state.width = view.drawingWidth();
    try {
      const width = state.width;
      const exploring = explore.request();
      const reply = await programs.ask({ ...request, unit: state.unit, width, explore: exploring });
      // The drawing was made for the width the reply names: the one asked,
      // or while the module is compiled, that of an answer the build kept.
      return isLatest(state, change)
        ? { ...reply, width: reply.madeFor, exploreWidth: exploring ? Number(exploring.width) : 0 }
        : null;
    } finally {
      if (!quiet && --state.pendingRequests === 0 && state.redrawDeferred) {
        state.redrawDeferred = false;
        queueMicrotask(widthChanged);
      }
    }
  }

  const fieldsRequest = () => ({ source: "fields", pairs: namedTexts(view.fieldTexts()), opened: state.opened });

  // The answer as the typing stands: the field being typed in, while its
  // text is the beginning of a number, is no error yet and the verdict says
  // that it is being typed; the live region waits for the typing to pause.
  function showTyped(reply) {
    const { answer } = reply;
    const field = typing.field();
    const typed = field >= 0 && answer.fields[field].incomplete ? field : -1;
    const typingWords = typed >= 0 && answer.verdict.field === typed ? WORDS.typing(FIELDS[typed].name) : "";
    view.showAnswer(answer, state.unit, reply.width, { typing: typed, typingWords, announce: field < 0 });
  }

  // Shows the answer; the design goes into the address and the kept copy.
  function show(reply) {
    storeAnswer(state, reply);
    shownReply = reply;
    showTyped(reply);
    explore.show(reply.answer.explore, reply.exploreWidth);
    address.follow(addressedDesign(reply.answer, view.fieldTexts()));
  }

  // After a change of the fields or the unit, which clears the status
  // message unless told not to. A quiet update, for a new width, gives no
  // signal: it is no answer to anything a person did.
  async function update({ clear = true, quiet = false } = {}) {
    const reply = await ask(fieldsRequest(), { quiet });
    if (!reply) {
      if (!quiet) view.signal(false);
      return;
    }
    if (clear) view.say("");
    show(reply);
    if (!quiet) view.signal(true);
  }

  // A design from a link, the kept copy or a file: shown if the page
  // program takes it, else its words say why and nothing changes. True if
  // taken.
  async function load(request, { add = false } = {}) {
    const reply = await ask(request);
    if (!reply) {
      view.signal(false);
      return false;
    }
    const { answer } = reply;
    view.say(answer.message, { add, notice: !answer.loaded });
    if (!answer.loaded) {
      view.signal(false);
      return false;
    }
    view.markInstead("");
    state.opened = request.source === "open" ? request.opened : null;
    view.setFieldsOf(answer);
    show(reply);
    view.signal(true);
    return true;
  }

  function failed(error) {
    view.say(WORDS.failed(error && error.message ? error.message : error));
    view.fail();
    view.signal(false);
  }

  // A change of the fields, Explore or the unit, once the programs are
  // ready; options as update's.
  function changed(options) {
    if (programs) update(options).catch(failed);
  }

  // A drawing made for another width is made again for the new one: a
  // promise of that, if it is.
  function widthChanged() {
    if (!programs || !state.answer || !state.answer.valid) return null;
    if (Math.abs(state.width - view.drawnWidth()) < 1) return null;
    return update({ clear: false, quiet: true }).catch(failed);
  }

  return {
    connect(compiled) {
      programs = compiled;
    },
    typed: typing.typed,
    left: typing.left,
    ask,
    fieldsRequest,
    update,
    load,
    failed,
    changed,
    widthChanged,
    // For measurements: one run of the empty command module, and one run
    // of the page program on what the page shows, Explore's field included.
    floor: () => programs.floor(),
    askShown: () =>
      programs.ask(
        { ...fieldsRequest(), unit: state.unit, width: state.width, explore: explore.request() },
        { run: true },
      ),
  };
}

// L from A, B, S and M, as the page program computes it, only when asked.
async function computeL(parts) {
  const { view, answering } = parts;
  const reply = await answering.ask(answering.fieldsRequest());
  if (!reply) {
    view.signal(false);
    return;
  }
  const value = reply.answer.midChordLine;
  const shown = reply.answer.midChordLineShown;
  if (!value) {
    view.say(WORDS.cannotComputeL);
    view.signal(false);
    return;
  }
  parts.history.keep();
  view.setField(MID_CHORD_LINE, WORDS.number(value));
  view.say(WORDS.computedL(shown));
  await answering.update({ clear: false });
}

// The card printed with the drawing made for its printed width, then the
// drawing made again for the screen.
async function printCard({ state, view, answering }) {
  if (!state.answer) {
    view.print();
    return;
  }
  const shownWidth = state.width;
  state.width = view.printedWidth();
  await answering.update({ clear: false });
  view.print();
  state.width = shownWidth;
  answering.widthChanged();
}

// Another unit, kept for the next visit: the answer is given in it.
function chooseUnit(unit, { state, view, answering }) {
  state.unit = unit;
  keepUnit(unit);
  view.showUnit(unit);
  answering.changed({ clear: false });
}

// What a language switch carries over to the page opened anew: the fields'
// texts as typed, the opened file whose text Save keeps, and Explore's
// field, range and margin. Kept for this tab alone, and read once.
const CARRIED_KEY = "cpstab.carried";

function carryOver({ state, view, explore }) {
  const opened = state.opened ? { name: state.opened.name, bytes: base64OfBytes(state.opened.bytes) } : null;
  try {
    sessionStorage.setItem(
      CARRIED_KEY,
      JSON.stringify({ texts: view.fieldTexts(), opened, explore: explore.settings() }),
    );
  } catch {
    // Then the page opens on the address and the kept copy, as on a reload.
  }
}

// The page as the language switch left it: true if there was one to show.
async function carriedIn({ state, view, explore, answering }) {
  let carried = null;
  try {
    carried = JSON.parse(sessionStorage.getItem(CARRIED_KEY) ?? "null");
    sessionStorage.removeItem(CARRIED_KEY);
  } catch {
    return false;
  }
  if (!carried || !Array.isArray(carried.texts) || carried.texts.length !== FIELDS.length) return false;
  view.setFieldTexts(carried.texts);
  if (carried.opened) state.opened = { name: carried.opened.name, bytes: bytesOfBase64(carried.opened.bytes) };
  if (carried.explore) explore.restore(carried.explore);
  await answering.update({ clear: false });
  return true;
}

// Another language: the design shown goes into the address and the kept
// copy, what the page holds besides is carried over, and the page opens
// anew in the language chosen.
function chooseLanguage(code, parts) {
  if (code === LANGUAGE) return;
  keepLanguage(code);
  parts.address.writeNow();
  carryOver(parts);
  location.reload();
}

// What a person does, bound to what answers it.
function bindActions(parts) {
  const { state, view, address, answering, opening, sharing } = parts;
  const { failed } = answering;
  // A design typed is the person's own: no longer one shown instead.
  view.onFieldInput((i) => {
    view.markInstead("");
    answering.typed(i);
    answering.changed();
  });
  view.onFieldLeft(answering.left);
  view.onPrint(() => printCard(parts).catch(failed));
  view.onUnitChosen((unit) => chooseUnit(unit, parts));
  view.showLanguages(LANGUAGES, LANGUAGE, (code) => chooseLanguage(code, parts));
  view.onFileChosen((file) => opening.openFile(file).catch(failed));
  view.onComputeL(() => computeL(parts).catch(failed));
  view.onUndo(() => parts.history.undo().catch(failed));
  view.onSaveData(sharing.saveDataFile);
  view.onSaveDrawing(sharing.saveDrawing);
  view.onCopyLink(() => sharing.copyLink().catch(failed));
  if (sharing.canShare) view.offerShare(() => sharing.share().catch(failed));
  address.onLinkFollowed(() => opening.linkFollowed().catch(failed));
  view.onDrawingResized((width) => {
    state.width = width;
    answering.widthChanged();
  });
}

// The fields' texts before each change that Explore, Compute L, Open or a
// link made, the last first; Undo puts the last back.
function createHistory(view) {
  const kept = [];
  let answering = null;
  return {
    connect(answeringPart) {
      answering = answeringPart;
    },
    keep(texts = view.fieldTexts()) {
      kept.push(texts);
      view.canUndo(true);
    },
    async undo() {
      if (kept.length === 0) return;
      view.setFieldTexts(kept.pop());
      view.canUndo(kept.length > 0);
      view.markInstead("");
      view.say(WORDS.undone);
      await answering.update({ clear: false });
    },
  };
}

// Once the frame that shows what the page holds now is drawn, or a while
// later where the page is not on screen and draws none.
const afterFirstFrame = () =>
  new Promise((done) => {
    requestAnimationFrame(() => setTimeout(done, 0));
    setTimeout(done, 250);
  });

function createPage() {
  // The module is unpacked and compiled while the page is built.
  const programs = loadPrograms(LANGUAGE);
  const state = createState(keptUnit(WORDS.units.map(([value]) => value)));
  const view = createView(WORDS);
  const history = createHistory(view);
  let started = false; // the first design is shown
  const address = createAddress({
    language: LANGUAGE,
    storageRefused: () => view.say(WORDS.noStorage, { add: true }),
    written: () => view.addressed(),
  });
  // The values Explore sets are typed into their fields, by name; its
  // changes are answered as the fields' are. Its handlers run only once the
  // page is built.
  const explore = createExplore(WORDS.explore, (name) => WORDS.label(WORDS.fields[name][0], name), {
    setValues: (pairs) => {
      history.keep();
      view.markInstead("");
      for (const [name, text] of pairs)
        view.setField(
          FIELDS.findIndex((field) => field.name === name),
          WORDS.number(text),
        );
      return answering.update().catch(answering.failed);
    },
    changed: () => answering.changed(),
    redraw: () => answering.changed({ clear: false, quiet: true }),
  });
  const answering = createAnswering({ state, view, explore, address });
  history.connect(answering);
  const { load, update } = answering;
  // A design opened or followed from a link can be taken back, once one is
  // shown.
  const keptLoad = async (request, options) => {
    const before = view.fieldTexts();
    const loaded = await load(request, options);
    if (loaded && started && (request.source === "open" || request.source === "link")) history.keep(before);
    return loaded;
  };
  // The worked example is asked at the width of the build's answer for a
  // screen like this one, without laying the page out first: the first
  // results then need one layout, and the drawing is made again for its own
  // width once the module runs.
  const showExample = (options) => {
    if (!state.width) state.width = programs.openingWidth(window.innerWidth);
    return update(options);
  };
  const opening = createOpening({ view, words: WORDS, address, load: keptLoad, update: showExample });
  const sharing = createSharing({ state, view, words: WORDS, address });

  async function start() {
    view.showUnit(state.unit);
    bindActions({ state, view, address, answering, opening, sharing, history, explore });
    answering.connect(programs);
    // The worked example is shown at once, as the build's run answered it,
    // while the module is compiled; a design from elsewhere waits for it.
    if (!(await carriedIn({ state, view, explore, answering }))) await opening.showFirstDesign();
    started = true;
    // From the start of the page's navigation.
    window.cpstab.firstResults = performance.now();
    // Ready once the module runs and the drawing shown is made for the
    // width it is shown at. The module is unpacked and compiled, if no
    // design asked for it yet, once the first results are drawn.
    await afterFirstFrame();
    await programs.compiled();
    await answering.widthChanged();
    view.ready();
  }

  return {
    start: () => start().catch(answering.failed),
    // For measurements: one run of the empty command module, one update,
    // and one run of the page program on what the page shows.
    floor: answering.floor,
    update: () => update(),
    ask: answering.askShown,
  };
}

const page = createPage();
window.cpstab = { floor: page.floor, update: page.update, ask: page.ask };
window.cpstab.ready = page.start();
