// Numbers in the page's sentences are rounded for a person, and the exact
// value stays where a person asks for it: Explore's crossings, the margin's
// share of the length, the length, the advice and the caption give every
// digit in the title of the element that shows them.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { EXAMPLE, linkWith } from "./designs.mjs";
import { sweepWords } from "./native.mjs";
import { PAGE } from "./setup.mjs";
import { act, followLink, shown } from "./signals.mjs";

const NUMBER = /-?\d+(?:\.\d+)?(?:e[-+]?\d+)?/g;

// The same words with each number in place of another.
const sameWords = (text, title) => assert.equal(title.replace(NUMBER, "#"), text.replace(NUMBER, "#"), title);

export function roundingTests({ openPage }) {
  // Each element's text and title, as a person hovering over it reads them.
  const titled = (page) =>
    page.evaluate(() => {
      const pair = (node) => ({ text: node.textContent, title: node.getAttribute("title") });
      return {
        share: pair(document.querySelector("#result-SM .share")),
        length: pair(document.getElementById("length-note")),
        advice: [...document.querySelectorAll("#advice li")].map(pair),
        caption: [...document.querySelectorAll("#caption li")].map(pair),
      };
    });

  it("gives the exact value of the share, the length, the advice's target and the caption's XCP in their titles", async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 } });
    await followLink(page, linkWith({ CG: "60" }));
    await shown(page);
    let view = await titled(page);
    // ((47.36458689397623 - 60) / 59) * 100 and 47.36458689397623 - 4, by
    // Python's floats (XCP from barrowman_reference.py).
    assert.deepEqual(view.share, { text: "; -21.4 % of the length", title: "-21.41595441698944 % of the length" });
    const target = view.advice.find((line) => line.text.includes("(XCP - D)"));
    assert.ok(target.text.includes("forward to 43.36 (XCP - D)"), target.text);
    assert.ok(target.title.includes("forward to 43.36458689397623 (XCP - D)"), target.title);
    // Every line with a rounded number has its exact one; a line whose
    // numbers are quoted as written has no title.
    for (const line of view.advice) if (line.title) sameWords(line.text, line.title);
    assert.ok(
      view.advice.some((line) => line.title === null),
      JSON.stringify(view.advice),
    );
    const centre = view.caption.find((line) => line.text.includes("XCP = "));
    assert.ok(centre.text.includes("XCP = 47.36."), centre.text);
    assert.ok(centre.title.includes("XCP = 47.36458689397623."), centre.title);
    // The length, 59, is the same in both: no title.
    assert.deepEqual(view.length, { text: "The length is 59, from the nose tip to the end of the body.", title: null });
    // The tips end at YFO + M + B = 50 + 5 + 4.123456.
    await followLink(page, linkWith({ B: "4.123456" }));
    await shown(page);
    view = await titled(page);
    assert.deepEqual(view.length, {
      text: "The length is 59.12, from the nose tip to the end of the body.",
      title: "The length is 59.123456, from the nose tip to the end of the body.",
    });
    const share = view.caption.find((line) => line.text.includes("% of the length"));
    assert.ok(share.text.endsWith(", 59.12.") && share.title.endsWith(", 59.123456."), JSON.stringify(share));
    sameWords(share.text, share.title);
    await closePage(page);
  });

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
      sameWords(text, title);
      const rounded = text.match(NUMBER).map(Number);
      const exact = title.match(NUMBER).map(Number);
      rounded.forEach((value, i) =>
        assert.ok(Math.abs(value - exact[i]) <= Math.abs(exact[i]) * 1e-3, `${value} for ${exact[i]}`),
      );
    }
    await closePage(page);
  });
}
