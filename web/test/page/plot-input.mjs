// Explore's plot as a control: a pointer picks the value of the plot
// nearest to it, Page Up and Page Down step up and down by a page, a
// change of the plot's width draws it again for that width, and the
// table's button sets the field to the value as the data file writes it,
// in every language.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { PAGE, PATIENCE } from "./setup.mjs";
import { act, setField, shown, untilPicked } from "./signals.mjs";

// The plot's frame (the rect without a fill) in the page's pixels, and
// the range of values it shows.
const plotOf = (page) =>
  page.evaluate(() => {
    const plot = document.getElementById("explore-plot");
    plot.scrollIntoView({ block: "center" });
    const svg = plot.querySelector("svg");
    const frame = svg.querySelector('rect[fill="none"]');
    const box = svg.getBoundingClientRect();
    const scale = box.width / svg.viewBox.baseVal.width;
    const x = Number(frame.getAttribute("x"));
    return {
      left: box.left + x * scale,
      right: box.left + (x + Number(frame.getAttribute("width"))) * scale,
      middle: box.top + (Number(frame.getAttribute("y")) + Number(frame.getAttribute("height")) / 2) * scale,
      from: Number(plot.dataset.from),
      to: Number(plot.dataset.to),
      count: Number(plot.dataset.count),
      explored: Number(document.getElementById("explore").dataset.explored || 0),
      // The width the plot was drawn for, and the one it is shown at, to
      // a pixel.
      drawnFor: svg.viewBox.baseVal.width,
      shownAt: plot.clientWidth,
    };
  });

async function exploring(openPage, name, options = {}) {
  const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 }, ...options });
  await act(page, () => page.select("#explore-field", name));
  return page;
}

const valueOf = async (page, name) => Number(await page.$eval(`#field-${name}`, (field) => field.value));

export function plotInputTests({ openPage }) {
  // A pointer 0.3 of a step past a value of the plot, and 0.7.
  for (const [past, next] of [
    [0.3, 0],
    [0.7, 1],
  ])
    it(`picks the value of the plot nearest the pointer ${past} of a step past one`, async () => {
      const page = await exploring(openPage, "S");
      const plot = await plotOf(page);
      const last = plot.count - 1;
      const step = (plot.to - plot.from) / last;
      const i = Math.floor(last * 0.3);
      const [share, index] = [(i + past) / last, i + next];
      await act(page, () => page.mouse.click(plot.left + (plot.right - plot.left) * share, plot.middle));
      await untilPicked(page, "S");
      const value = await valueOf(page, "S");
      const expected = plot.from + step * index;
      assert.ok(Math.abs(value - expected) <= step * 1e-6, `${share} of the way: S = ${value}, not ${expected}`);
      await closePage(page);
    });

  it("steps a page up with Page Up and a page down with Page Down", async () => {
    const page = await exploring(openPage, "S");
    await page.focus("#explore-plot");
    const start = await valueOf(page, "S");
    await act(page, () => page.keyboard.press("PageUp"));
    await untilPicked(page, "S");
    const up = await valueOf(page, "S");
    assert.ok(up > start, `Page Up: ${start} to ${up}`);
    await act(page, () => page.keyboard.press("PageDown"));
    await untilPicked(page, "S");
    const down = await valueOf(page, "S");
    assert.ok(down < up, `Page Down: ${up} to ${down}`);
    await closePage(page);
  });

  // The drawing beside it keeps its width, so the plot alone asks again.
  it("draws the plot again when its width changes", async () => {
    const page = await exploring(openPage, "S");
    const before = await plotOf(page);
    assert.ok(Math.abs(before.drawnFor - before.shownAt) <= 1, `${before.drawnFor} for ${before.shownAt}`);
    const drawing = () => page.$eval("#drawing", (node) => node.dataset.width);
    const drawn = await drawing();
    await page.$eval("#explore", (section) => (section.style.maxWidth = "400px"));
    await page.waitForFunction(
      (count) => Number(document.getElementById("explore").dataset.explored || 0) > count,
      { timeout: PATIENCE, polling: "mutation" },
      before.explored,
    );
    const after = await plotOf(page);
    assert.ok(after.shownAt < before.shownAt, `the plot from ${before.shownAt} to ${after.shownAt} wide`);
    assert.ok(Math.abs(after.drawnFor - after.shownAt) <= 1, `drawn for ${after.drawnFor}, shown at ${after.shownAt}`);
    assert.equal(await drawing(), drawn, "the drawing as it was");
    await closePage(page);
  });

  // At CG = 45 the example's margin is 0.59; a larger span raises it, to
  // 1.5 at S = 11.0158 with L the fin's line (tests/checks/
  // barrowman_reference.py), and Page Up, then the arrows, bring S to the
  // first value of the plot that gives the 1.5 calibers asked for.
  it("reaches the margin asked for with the keys", async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 } });
    await setField(page, "CG", "45");
    await act(page, () => page.select("#explore-field", "S"));
    await page.waitForFunction(() => document.getElementById("explore-plot").querySelector("svg"));
    const margin = async () => Number((await shown(page)).results[5]);
    const press = async (key) => {
      await act(page, () => page.keyboard.press(key));
      await untilPicked(page, "S");
      return margin();
    };
    await page.focus("#explore-plot");
    assert.ok((await margin()) < 1.5, "below the aim at first");
    let presses = 0;
    while ((await press("PageUp")) < 1.5) assert.ok(++presses < 100, "Page Up reaches the aim");
    while ((await press("ArrowDown")) >= 1.5) assert.ok(++presses < 200, "the arrows step back below it");
    assert.ok((await press("ArrowUp")) >= 1.5, "one step up is at the aim again");
    const plot = await plotOf(page);
    const at = (await valueOf(page, "S")) - plot.from;
    const step = (plot.to - plot.from) / (plot.count - 1);
    assert.ok(Math.abs(at / step - Math.round(at / step)) < 1e-6, "a value of the plot's steps");
    assert.ok(Math.abs((await valueOf(page, "S")) - 11.0158) <= step, "next to the exact span");
    await closePage(page);
  });

  // The example's lengths as written and 100 and 1000 times over (in
  // tenths or hundredths of a millimetre), in Portuguese, whose numbers take
  // a comma, and in English: every tick label lies within the picture.
  for (const language of ["pt", "en"])
    for (const scale of ["1", "100", "1000"])
      it(`keeps every tick label in the picture, in ${language}, the lengths times ${scale}`, async () => {
        const page = await exploring(openPage, "CG", { language });
        for (const [name, value] of [
          ["LL", 10],
          ["A", 8],
          ["B", 4],
          ["S", 6],
          ["M", 5],
          ["L", 7],
          ["YFO", 50],
          ["D", 4],
          ["DMAX", 4],
          ["CG", 35],
        ])
          await setField(page, name, String(value * Number(scale)));
        const before = await page.$eval("#explore", (section) => Number(section.dataset.explored || 0));
        await page.click("#explore-fit");
        await page.waitForFunction(
          (count) => Number(document.getElementById("explore").dataset.explored) > count,
          { timeout: PATIENCE, polling: "mutation" },
          before,
        );
        const outside = await page.waitForFunction(
          () => {
            const svg = document.querySelector("#explore-plot svg");
            if (!svg) return false;
            // In the page's pixels, the turned label of the margin too.
            const box = svg.getBoundingClientRect();
            return [...svg.querySelectorAll("text")]
              .map((text) => [text.textContent, text.getBoundingClientRect()])
              .filter(
                ([, b]) =>
                  b.left < box.left - 0.5 ||
                  b.top < box.top - 0.5 ||
                  b.right > box.right + 0.5 ||
                  b.bottom > box.bottom + 0.5,
              )
              .map(([text]) => text);
          },
          { timeout: PATIENCE, polling: "mutation" },
        );
        assert.deepEqual(await outside.jsonValue(), [], `${language}, lengths times ${scale}`);
        await closePage(page);
      });

  // CG for SM 2 is XCP - 2 D (tests/checks/barrowman_reference.py); the
  // Portuguese table shows it with a comma, and the field takes the point.
  it("sets the field from the table to the value, in Portuguese with a decimal comma", async () => {
    const page = await exploring(openPage, "S", { language: "pt" });
    await act(page, () =>
      page.$eval("#explore-margin", (input) => {
        input.value = "2";
        input.dispatchEvent(new Event("input", { bubbles: true }));
      }),
    );
    const button = await page.$eval("#explore-row-CG button", (node) => node.textContent);
    // The simplest value that gives 2 to 2.01 calibers: 39.36 gives
    // 2.0011, 39.4 only 1.991.
    assert.equal(button, "39,36");
    await act(page, () => page.click("#explore-row-CG button"));
    const view = await shown(page);
    assert.equal(await page.$eval("#field-CG", (field) => field.value), "39,36");
    assert.equal(view.dataFile, "10\n2 3\n8 4 6 5 7 50 4 39.36 4\n", "the data file holds the point");
    await closePage(page);
  });
}
