// The page from the keyboard alone.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { NAMES } from "./designs.mjs";
import { PAGE } from "./setup.mjs";
import { act, shown } from "./signals.mjs";

export function keyboardTests({ openPage }) {
  // A page whose clipboard takes the link.
  const withClipboard = () =>
    openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          Object.defineProperty(navigator, "clipboard", { value: { writeText: async () => {} } });
        }),
    });

  it("reaches every control with Tab", async () => {
    const page = await withClipboard();
    // Tab goes round every control, then round again as far as the last
    // one: past the last control the keys go to the browser's own window,
    // and Firefox gives them back to the page only at the end of the
    // second round.
    const reached = new Set();
    for (let i = 0; i < 100; ++i) {
      await page.keyboard.press("Tab");
      const id = await page.evaluate(() => document.activeElement.id);
      if (id === "" && reached.size > 0) break;
      reached.add(id);
    }
    for (let i = 0; i <= reached.size; ++i) await page.keyboard.press("Tab");
    for (const id of [
      "language-en",
      "language-pt_BR",
      "unit",
      ...NAMES.map((name) => `field-${name}`),
      "compute-L",
      "open",
      "save-data",
      "save-drawing",
      "copy-link",
      "print",
      "explore-field",
      "explore-margin",
      "explore-fit",
    ])
      assert.ok(reached.has(id), `Tab reaches ${id}`);
    // Firefox's Tab passes through the browser's own controls, which
    // leave the page without the keyboard; Tab brings it back, as for a
    // person.
    for (let i = 0; i < 20 && !(await page.evaluate(() => document.hasFocus())); ++i) await page.keyboard.press("Tab");
    assert.ok(await page.evaluate(() => document.hasFocus()), "Tab brings the keyboard back to the page");
    await closePage(page);
  });

  it("types in a field and computes L with Enter", async () => {
    const page = await withClipboard();
    await page.focus("#field-M");
    await page.keyboard.press("End");
    await act(page, () => page.keyboard.type("0"));
    assert.equal((await shown(page)).fields[6], "50");
    await page.focus("#compute-L");
    await act(page, () => page.keyboard.press("Enter"));
    // sqrt((50 + 2 - 4)^2 + 36) = sqrt(2340) = 48.373546489791295, from
    // Python's floats; 48.4 lies within 1 % and moves SM by 0.0019
    // calibers, 50 is 3 % off (barrowman_reference.py).
    assert.equal((await shown(page)).fields[7], "48.4");
    await closePage(page);
  });

  it("copies the link with Space", async () => {
    const page = await withClipboard();
    await page.focus("#copy-link");
    await act(page, () => page.keyboard.press("Space"));
    assert.equal(
      (await shown(page)).message,
      "The link to this design is copied: it opens this design on this computer alone, where this page's file is.",
    );
    await closePage(page);
  });

  it("saves the data file with Enter", async () => {
    const page = await withClipboard();
    await page.evaluate(() => (window.saves = []));
    await page.focus("#save-data");
    await act(page, () => page.keyboard.press("Enter"));
    const saved = await page.evaluate(() => Promise.all(window.saves));
    assert.deepEqual(
      saved.map((save) => save.name),
      ["dadoscp.txt"],
    );
    await closePage(page);
  });
}
