// Numbers in the page's sentences are rounded for a person, and the exact
// value stays where a person asks for it: Explore's crossings give every
// digit in each item's title.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { EXAMPLE } from "./designs.mjs";
import { sweepWords } from "./native.mjs";
import { PAGE } from "./setup.mjs";
import { act } from "./signals.mjs";

const NUMBER = /-?\d+(?:\.\d+)?(?:e[-+]?\d+)?/g;

export function roundingTests({ openPage }) {
  it("says Explore's crossings rounded, as cpstab-sweep does, with every digit in each one's title", async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 } });
    await act(page, () => page.select("#explore-field", "S"));
    const { range, items } = await page.evaluate(() => ({
      range: { ...document.getElementById("explore-plot").dataset },
      items: [...document.querySelectorAll("#explore-crossings li")].map((item) => ({
        text: item.textContent,
        title: item.title,
      })),
    }));
    assert.deepEqual(
      items.map((item) => item.text),
      sweepWords(EXAMPLE, ["S", range.from, range.to, range.count]),
    );
    // With L following its fin, S gives the worked example a margin of 1
    // caliber at 3.157740563853263 (the README's sweep, which
    // tests/checks/barrowman_reference.py checks), where the usual aim's
    // stretch starts, rounded up into it.
    const aim = items.find((item) => item.text.includes("the usual aim"));
    assert.ok(aim && aim.text.startsWith("S from 3.158 to "), aim && aim.text);
    assert.ok(aim.title.startsWith("S from 3.157740563853263 to "), aim.title);
    // Each of the five stretches ends at a crossing of 0, 1, 2 or 4; what
    // follows the field has no number to round, and no title.
    const titled = items.filter((item) => item.title);
    assert.equal(titled.length, 5, JSON.stringify(items));
    for (const { text, title } of titled) {
      assert.equal(title.replace(NUMBER, "#"), text.replace(NUMBER, "#"), title);
      const rounded = text.match(NUMBER).map(Number);
      const exact = title.match(NUMBER).map(Number);
      rounded.forEach((value, i) =>
        assert.ok(Math.abs(value - exact[i]) <= Math.abs(exact[i]) * 1e-3, `${value} for ${exact[i]}`),
      );
    }
    await closePage(page);
  });
}
