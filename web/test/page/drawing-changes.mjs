// The drawing after a change of the design: the same picture as the page
// opens with for that design, whether the page changed the one shown or
// made a new one; where only its values differ, its elements stay and
// only those values change.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { linkWith, NAMES, valuesWith } from "./designs.mjs";
import { PAGE } from "./setup.mjs";
import { setField, settle } from "./signals.mjs";

// The drawing shown, as markup; null where there is none.
const drawn = (page) =>
  page.evaluate(() => {
    const picture = document.querySelector("#drawing svg");
    return picture ? new XMLSerializer().serializeToString(picture) : null;
  });

export function drawingChangeTests({ openPage }) {
  it("shows after each change the drawing the page opens with for that design", async () => {
    // Typed in turn into one page, each design the example with the
    // changes given; kept says whether the picture's elements stay.
    const steps = [
      { name: "CG moved", changes: { CG: "36" }, kept: true },
      { name: "CG far aft, a long fin line: advice", changes: { CG: "60", L: "20" } },
      { name: "four fins", changes: { CG: "60", L: "20", N: "4" } },
      { name: "another nose shape", changes: { CG: "60", L: "20", N: "4", T: "1" } },
      { name: "no drawing", changes: { CG: "abc" }, drawing: false },
      { name: "a drawing again", changes: { CG: "36" } },
    ];
    const page = await openPage(PAGE);
    await settle(page);
    for (const { name, changes, kept = false, drawing = true } of steps) {
      await page.evaluate(() => (window.shownPicture = document.querySelector("#drawing svg")));
      const now = await page.$$eval("#fields input, #fields select", (fields) => fields.map((field) => field.value));
      const wanted = valuesWith(changes);
      for (const [i, field] of NAMES.entries()) if (now[i] !== wanted[i]) await setField(page, field, wanted[i]);
      await settle(page);
      const after = await drawn(page);
      if (!drawing) {
        assert.equal(after, null, `${name}: no drawing`);
        continue;
      }
      const fresh = await openPage(PAGE + linkWith(changes));
      await settle(fresh);
      assert.equal(after, await drawn(fresh), `${name}: the drawing the page opens with`);
      await closePage(fresh);
      if (kept)
        assert.ok(
          await page.evaluate(() => document.querySelector("#drawing svg") === window.shownPicture),
          `${name}: the elements shown stay`,
        );
    }
    await closePage(page);
  });
}
