// What a person typed is what comes back: after a reload, in a link and
// through a language switch, each field shows its text as typed, with its
// error; and a number half typed is no error until the typing pauses, the
// live region then saying the verdict alone.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage, reload, waitForFirstDesign } from "./browser.mjs";
import { linkWith } from "./designs.mjs";
import { PAGE, PATIENCE } from "./setup.mjs";
import { act, download, openFile, setField, shown } from "./signals.mjs";

// The page's copy of a link goes to window.copied.
const clipboard = (page) =>
  page.evaluateOnNewDocument(() => {
    window.copied = [];
    Object.defineProperty(navigator, "clipboard", {
      value: { writeText: async (text) => window.copied.push(text) },
    });
  });

const switchTo = async (page, code) => {
  await Promise.all([page.waitForNavigation(), page.click(`#language-${code}`)]);
  await waitForFirstDesign(page);
};

// What the page says of S and the verdict, as a person sees them.
const fieldState = (view) => ({
  text: view.fields[5],
  error: view.fieldErrors.S,
  invalid: view.invalid,
  results: view.results,
  verdict: view.verdict,
});

// Every change of S's error and marks, the verdict and the live region,
// each with whether S was being typed then.
const watch = (page) =>
  page.evaluate(() => {
    window.seen = [];
    const S = document.getElementById("field-S");
    const parts = [S, document.getElementById("field-S-error"), document.getElementById("verdict")];
    const record = () =>
      window.seen.push({
        typing: document.body.dataset.typing ?? "",
        error: parts[1].textContent,
        invalid: S.getAttribute("aria-invalid"),
        marked: document.getElementById("field-S-row").classList.contains("typing"),
        verdict: parts[2].textContent,
        verdictClass: parts[2].className,
        results: [...document.querySelectorAll("#report tbody tr")].map((row) => row.cells[1].textContent),
      });
    record();
    for (const part of parts) new MutationObserver(record).observe(part, { attributes: true, childList: true });
    window.announced = [];
    const region = document.getElementById("announce");
    new MutationObserver(() =>
      window.announced.push({ typing: document.body.dataset.typing ?? "", text: region.textContent }),
    ).observe(region, { childList: true, characterData: true, subtree: true });
  });

const counts = (page) =>
  page.evaluate(() => ({
    settled: Number(document.body.dataset.settled || 0),
    paused: Number(document.body.dataset.paused || 0),
  }));

// Types the keys into the field, each a real key event, over its text or
// after it, and waits until the page has answered every one; with pause,
// until the typing has paused too. The number of pauses meanwhile.
async function typeKeys(page, name, keys, { over = true, leave = false, pause = true } = {}) {
  const before = await counts(page);
  await page.focus(`#field-${name}`);
  if (over) await page.$eval(`#field-${name}`, (input) => input.select());
  await page.keyboard.type(keys);
  if (leave) await page.keyboard.press("Tab");
  await page.waitForFunction(
    (settled, paused, count, pausing) =>
      document.body.dataset.failed ||
      (Number(document.body.dataset.settled || 0) >= settled + count &&
        (!pausing || (Number(document.body.dataset.paused || 0) > paused && !document.body.dataset.typing))),
    { timeout: PATIENCE, polling: "mutation" },
    before.settled,
    before.paused,
    keys.length,
    pause,
  );
  return (await counts(page)).paused - before.paused;
}

const typeAndPause = (page, name, keys, options = {}) => typeKeys(page, name, keys, options);

const NO_RESULTS = ["—", "—", "—", "—", "—", "—"];

export function typedTests({ openPage }) {
  // Each text errs in its own way; the kept copy and the link once held
  // the last valid value instead (1e40, 12, 1.50, 7).
  const wrong = [
    ["1e400", 'S must be a number no larger in magnitude than 1.7976931348623157e308, found "1e400"'],
    ["12 5", 'S must be one number: "12 5" holds two'],
    [
      "1,500",
      'S must be one number: "1,500" is 1.5 with a decimal comma but 1500 with a comma between thousands; write 1.5 with a point, or 1500',
    ],
    ["7 2", 'S must be one number: "7 2" holds two'],
  ];

  it("brings back each text as typed, with its error, after a reload and in a link", async () => {
    const page = await openPage(PAGE, { beforeLoad: clipboard });
    for (const [text, error] of wrong) {
      await setField(page, "S", text);
      const typed = await shown(page);
      assert.deepEqual(fieldState(typed), {
        text,
        error,
        invalid: ["S"],
        results: NO_RESULTS,
        verdict: `No results: ${error}.`,
      });
      assert.equal(typed.address, linkWith({ S: text }), "the address holds the text as typed");
      await reload(page);
      assert.deepEqual(fieldState(await shown(page)), fieldState(typed), `${text} after a reload`);
      await act(page, () => page.click("#copy-link"));
      const copied = await page.evaluate(() => window.copied.at(-1));
      assert.equal(copied, PAGE + linkWith({ S: text }));
      assert.equal(
        (await shown(page)).message,
        "The link to this design is copied with every field as typed, so it carries the error in S too: whoever opens it sees the same error.",
      );
      const friend = await openPage(copied);
      const opened = await shown(friend);
      assert.deepEqual(fieldState(opened), fieldState(typed), `${text} from the link`);
      assert.equal(opened.message, "");
      await closePage(friend);
    }
    // A value that reads: the address holds it with a point, so that it
    // opens alike in every language; the kept copy as typed.
    await setField(page, "S", "12,5");
    const valid = await shown(page);
    assert.equal(valid.address, linkWith({ S: "12.5" }));
    await reload(page);
    const again = await shown(page);
    assert.equal(again.fields[5], "12,5");
    assert.equal(again.fieldNotes.S, "read as 12.5");
    assert.deepEqual(again.results, valid.results);
    await act(page, () => page.click("#copy-link"));
    assert.equal(
      (await shown(page)).message,
      "The link to this design is copied: it opens this design on this computer alone, where this page's file is.",
    );
    await closePage(page);
  });

  it("keeps the fields as typed, an opened file's text and Explore's settings through a language switch", async () => {
    const page = await openPage(PAGE);
    const annotated = "10 nose, cone\r\n2 3 ogive\r\n8 4 6 5 7 50 4 35 4 fins\r\n";
    await openFile(page, "rocket.txt", Buffer.from(annotated));
    await setField(page, "CG", "48");
    await act(page, () => page.select("#explore-field", "S"));
    const typeIn = (id, text, event) =>
      act(page, () =>
        page.$eval(
          id,
          (input, value, kind) => {
            input.value = value;
            input.dispatchEvent(new Event(kind, { bubbles: true }));
          },
          text,
          event,
        ),
      );
    await typeIn("#explore-margin", "2", "input");
    await typeIn("#explore-from", "2", "change");
    await typeIn("#explore-to", "9", "change");
    const explore = () =>
      page.evaluate(() => {
        const value = (id) => document.getElementById(id).value;
        const plot = document.getElementById("explore-plot");
        return {
          field: value("explore-field"),
          margin: value("explore-margin"),
          from: value("explore-from"),
          to: value("explore-to"),
          range: [plot.dataset.from, plot.dataset.to],
        };
      });
    const before = await explore();
    assert.deepEqual(before, { field: "S", margin: "2", from: "2", to: "9", range: ["2", "9"] });
    const english = await shown(page);
    assert.equal(
      english.saveNote,
      "Save dadoscp.txt keeps the text of rocket.txt, its notes and line ends included, and writes only the values that changed.",
    );
    await switchTo(page, "pt_BR");
    const portuguese = await shown(page);
    assert.deepEqual(portuguese.fields, english.fields);
    assert.notEqual(portuguese.saveNote, "");
    assert.notEqual(portuguese.saveNote, english.saveNote);
    assert.deepEqual(await explore(), before);
    // Save writes the file's own text, CG alone written anew.
    const saved = await download(page, "#save-data", "dadoscp.txt");
    assert.equal(saved.toString("latin1"), "10 nose, cone\r\n2 3 ogive\r\n8 4 6 5 7 50 4 48 4 fins\r\n");
    // And back, with a text that does not read.
    await setField(page, "S", "7 2");
    await switchTo(page, "en");
    const back = await shown(page);
    assert.equal(back.fields[5], "7 2");
    assert.equal(back.fieldErrors.S, 'S must be one number: "7 2" holds two');
    assert.equal(back.saveNote, english.saveNote);
    await closePage(page);
  });

  it("marks a number half typed as being typed, and says the error once typing pauses", async () => {
    const page = await openPage(PAGE);
    await watch(page);
    const typingCommaPauses = await typeKeys(page, "S", "12,", { pause: false });
    // Unless the machine was so slow that typing paused already, "12," is
    // shown as being typed: no error, no result of another value.
    const halfway = await page.evaluate(() => window.seen.at(-1));
    if (halfway.typing === "S")
      assert.deepEqual(halfway, {
        typing: "S",
        error: "",
        invalid: "false",
        marked: true,
        verdict: "S is being typed: the results follow once it holds a number.",
        verdictClass: "typing",
        results: NO_RESULTS,
      });
    const pauses = typingCommaPauses + (await typeKeys(page, "S", "5", { over: false }));
    const seen = await page.evaluate(() => window.seen);
    const whileTyping = seen.filter((state) => state.typing === "S");
    assert.ok(whileTyping.length > 0, "S was being typed");
    for (const state of whileTyping) {
      assert.equal(state.error, "", "no error while typing");
      assert.notEqual(state.invalid, "true");
      assert.notEqual(state.verdictClass, "none", "no red verdict while typing");
    }
    for (const state of whileTyping.filter((shownState) => shownState.marked)) {
      assert.equal(state.verdict, "S is being typed: the results follow once it holds a number.");
      assert.deepEqual(state.results, NO_RESULTS);
    }
    const done = await shown(page);
    assert.deepEqual(done.invalid, []);
    assert.equal(done.fieldNotes.S, "read as 12.5");
    const announced = await page.evaluate(() => window.announced);
    assert.ok(
      announced.every((said) => said.typing === ""),
      "the live region speaks only once typing pauses",
    );
    if (pauses === 1)
      assert.deepEqual(
        announced.map((said) => said.text),
        [done.summary],
      );

    // Left half typed, the error comes once typing pauses, or at once when
    // the field is left.
    for (const [keys, leave, error] of [
      ["12,", false, 'S must be one number: "12," holds a comma, which in a data file separates values'],
      ["1e", true, 'S must be a number, found "1e"'],
    ]) {
      await typeAndPause(page, "S", keys, { leave });
      const view = await shown(page);
      assert.deepEqual(fieldState(view), {
        text: keys,
        error,
        invalid: ["S"],
        results: NO_RESULTS,
        verdict: `No results: ${error}.`,
      });
      assert.equal(view.announced, view.summary);
    }
    await closePage(page);
  });

  // Typing hides S's own error alone: A's, a field before it, stays the
  // verdict's while S is half typed.
  it("keeps another field's error in the verdict while a number is half typed", async () => {
    const page = await openPage(PAGE);
    await setField(page, "A", "x");
    await watch(page);
    await typeKeys(page, "S", "12,", { pause: false });
    for (const state of await page.evaluate(() => window.seen))
      assert.equal(state.verdict, 'No results: A must be a number, found "x".', `typing ${state.typing}`);
    await closePage(page);
  });

  it("says the verdict alone once typing pauses, not at every keystroke", async () => {
    const page = await openPage(PAGE);
    await setField(page, "CG", "48");
    await watch(page);
    const pauses = await typeAndPause(page, "CG", "35");
    const view = await shown(page);
    assert.match(view.summary, /^Stable: 3\.09 calibers/);
    const announced = await page.evaluate(() => window.announced);
    assert.ok(announced.length <= pauses, "at most once a pause");
    assert.equal(announced.at(-1).text, view.summary);
    if (pauses === 1)
      assert.deepEqual(
        announced.map((said) => said.text),
        [view.summary],
      );
    await closePage(page);
  });
}
