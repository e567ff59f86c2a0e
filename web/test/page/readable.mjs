// Readable everywhere: the fields' names whole on a phone in both
// languages, the dimension figure's text at least 12 CSS pixels at every
// width, the printed drawing made for its printed width, the drawing named
// for a screen reader with results or without, no margin named in it where
// the verdict gives none, and a link copied from a page opened from a file
// said to open on this computer.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { AXE, PAGE } from "./setup.mjs";
import { act, setField, settle, shown } from "./signals.mjs";

// The fields whose name runs into its entry or out of its own box.
const brokenLabels = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll("#fields .field")].flatMap((row) => {
      const label = row.querySelector("label");
      const name = label.getBoundingClientRect();
      const entry = row.querySelector(".entry").getBoundingClientRect();
      const beside = name.right <= entry.left + 0.5;
      const above = name.bottom <= entry.top + 0.5;
      const whole = label.scrollWidth <= label.clientWidth + 0.5;
      return (beside || above) && whole ? [] : [label.textContent];
    }),
  );

// The figure's smallest text shown, in CSS pixels: its size in the
// figure's units times the pixels a unit takes on screen.
const smallestFigureText = (page) =>
  page.evaluate(() => {
    const figure = document.querySelector("#geometry svg");
    const scale = figure.getScreenCTM().a;
    const sizes = [...figure.querySelectorAll("text, tspan")]
      .filter((text) => text.getClientRects().length > 0 && text.textContent.trim())
      .map((text) => parseFloat(getComputedStyle(text).fontSize) * scale);
    return Math.min(...sizes);
  });

export function readableTests({ kind, openPage }) {
  it("shows each field's name whole at 320, 360 and 390 pixels, in English and Portuguese", async () => {
    for (const language of ["en", "pt"])
      for (const width of [320, 360, 390]) {
        const page = await openPage(PAGE, { language, viewport: { width, height: 800 } });
        assert.deepEqual(await brokenLabels(page), [], `${language}, ${width} px`);
        await closePage(page);
      }
  });

  it("draws the dimension figure's text at least 12 CSS pixels high at every width", async () => {
    const page = await openPage(PAGE, { viewport: { width: 320, height: 800 } });
    for (const width of [
      320, 360, 390, 412, 600, 640, 641, 700, 768, 1000, 1023, 1024, 1100, 1279, 1280, 1366, 1439, 1440, 1600, 1920,
    ]) {
      await page.setViewport({ width, height: 800 });
      await settle(page);
      const smallest = await smallestFigureText(page);
      assert.ok(smallest >= 12 - 1e-9, `${width} px: the figure's smallest text is ${smallest} px`);
    }
    await closePage(page);
  });

  it("prints the drawing made for the width it is printed at, its labels at least 9 points", async () => {
    const page = await openPage(PAGE, {
      viewport: { width: 1280, height: 800 },
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          // What would be printed: the drawing as it stands when printing.
          window.printed = [];
          window.print = () => {
            const drawing = document.getElementById("drawing");
            window.printed.push({ width: Number(drawing.dataset.width), svg: drawing.innerHTML });
          };
        }),
    });
    await settle(page);
    const screenWidth = await page.$eval("#drawing", (node) => node.clientWidth);
    await act(page, () => page.click("#print"));
    const [printed] = await page.evaluate(() => window.printed);
    // The drawing is made again for the screen once the card is printed.
    await settle(page);
    const remade = await page.$eval("#drawing", (node) => Number(node.dataset.width));
    assert.ok(Math.abs(remade - screenWidth) <= 1, `made again for ${remade} px`);
    // 105 mm, at 96 CSS pixels to 25.4 mm, as the card lays it out.
    const printedWidth = (105 * 96) / 25.4;
    assert.ok(Math.abs(printed.width - printedWidth) < 1, `made for ${printed.width} px`);
    const [, , across] = printed.svg
      .match(/viewBox="([^"]+)"/)[1]
      .split(" ")
      .map(Number);
    const sizes = [...printed.svg.matchAll(/font-size="([^"]+)"/g)].map((found) => Number(found[1]));
    // 9 pt is 12 CSS pixels.
    const smallest = (Math.min(...sizes) * printedWidth) / across;
    assert.ok(smallest >= 12, `the printed drawing's smallest text is ${smallest} px`);
    if (kind !== "firefox") {
      await page.emulateMediaType("print");
      const laidOut = await page.$eval("#drawing", (node) => node.getBoundingClientRect().width);
      assert.ok(Math.abs(laidOut - printedWidth) < 0.5, `printed ${laidOut} px wide`);
      await page.emulateMediaType("screen");
    }
    await closePage(page);
  });

  it("names the drawing for a screen reader without results, and names no margin in it without a verdict", async () => {
    const page = await openPage();
    await setField(page, "S", "abc");
    let view = await shown(page);
    assert.equal(view.drawing, null);
    assert.equal(view.drawingText, "No drawing: these values give no results to draw.");
    await page.evaluate(AXE);
    const found = await page.evaluate(async () => {
      const results = await window.axe.run(document, { resultTypes: ["violations"] });
      return results.violations.map((violation) => violation.id);
    });
    assert.deepEqual(found, [], "no results: axe-core finds nothing");
    await setField(page, "S", "6");
    await setField(page, "D", "-4");
    view = await shown(page);
    assert.equal(view.verdictClass, "none");
    assert.match(view.verdict, /^No verdict/);
    assert.ok(view.drawing, "the rocket is drawn");
    assert.ok(!/>SM\b/.test(view.drawing), "no margin named in the drawing");
    assert.ok(view.drawing.includes('id="margin"'), "the margin's dimension is drawn, unnamed");
    await closePage(page);
  });

  it("says that a link copied from a page opened from a file opens on this computer", async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          window.copied = [];
          Object.defineProperty(navigator, "clipboard", {
            value: { writeText: async (text) => window.copied.push(text) },
          });
        }),
    });
    await act(page, () => page.click("#copy-link"));
    assert.equal(
      (await shown(page)).message,
      "The link to this design is copied: it opens this design on this computer alone, where this page's file is.",
    );
    assert.ok((await page.evaluate(() => window.copied))[0].startsWith("file:"));
    await closePage(page);
  });
}
