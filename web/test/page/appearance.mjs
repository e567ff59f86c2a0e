// How the page looks: the printed card on one page, and the light and dark
// schemes with the drawing and the verdict's words clear on both.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { it } from "node:test";
import { inflateSync } from "node:zlib";
import { closePage } from "./browser.mjs";
import { contrast, luminance } from "./colours.mjs";
import { linkWith } from "./designs.mjs";
import { PAGE, screenshots } from "./setup.mjs";
import { act, followLink, shown } from "./signals.mjs";

// The pages of a PDF document: its page objects, which may stand in
// compressed streams.
function pagesOf(pdf) {
  const text = pdf.toString("latin1");
  let all = text;
  for (const found of text.matchAll(/stream\r?\n/g)) {
    const start = found.index + found[0].length;
    const end = text.indexOf("endstream", start);
    try {
      all += inflateSync(pdf.subarray(start, end)).toString("latin1");
    } catch {
      // Not a compressed stream.
    }
  }
  return (all.match(/\/Type\s*\/Page(?![a-zA-Z])/g) ?? []).length;
}

export function appearanceTests({ kind, openPage }) {
  // The card of the worked example with its lengths in inches.
  const card = async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 800 } });
    await act(page, () => page.select("#unit", "in"));
    return page;
  };

  for (const format of ["A4", "Letter"])
    it(`prints one ${format} page`, async () => {
      const page = await card();
      const pdf = Buffer.from(await page.pdf({ format }));
      writeFileSync(join(screenshots(), `${kind}-card-${format}.pdf`), pdf);
      assert.equal(pagesOf(pdf), 1, `${format}: one page`);
      await closePage(page);
    });

  // Puppeteer emulates print media in Chromium alone.
  if (kind !== "firefox")
    it("prints the design, the verdict, the results, the drawing, the data file and the date, and no control", async () => {
      const page = await card();
      await page.emulateMediaType("print");
      const printed = await page.evaluate(() => {
        const drawn = (node) => node.getClientRects().length > 0 && getComputedStyle(node).visibility !== "hidden";
        const all = (selector) => [...document.querySelectorAll(selector)];
        return {
          controls: all("button, select#unit, input[type=file], #geometry, #summary, #opening")
            .filter(drawn)
            .map((node) => node.id || node.tagName),
          values: all("#fields .field")
            .filter(drawn)
            .map((row) => [
              row.querySelector("label").textContent,
              row.querySelector("input, select").value,
              row.querySelector(".unit-name").textContent,
            ]),
          shown: ["verdict", "report", "drawing", "data-file", "card-date", "caption"].filter((id) =>
            drawn(document.getElementById(id)),
          ),
          date: document.getElementById("card-date").textContent,
        };
      });
      assert.deepEqual(printed.controls, [], "no control is printed");
      assert.equal(printed.values.length, 12);
      assert.deepEqual(printed.values[3], ["Fin root chord (A)", "8", "in"]);
      assert.deepEqual(printed.shown, ["verdict", "report", "drawing", "data-file", "card-date", "caption"]);
      const today = new Date();
      const two = (n) => String(n).padStart(2, "0");
      assert.equal(printed.date, `Printed ${today.getFullYear()}-${two(today.getMonth() + 1)}-${two(today.getDate())}`);
      await closePage(page);
    });

  const backgroundIn = async (scheme) => {
    const page = await openPage(PAGE, { scheme });
    const background = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
    await closePage(page);
    return background;
  };
  it("follows the light or dark scheme, each on a page of its own colour", async () => {
    assert.notEqual(await backgroundIn("light"), await backgroundIn("dark"));
  });

  for (const scheme of ["light", "dark"])
    it(`follows the ${scheme} scheme, the drawing clear on it`, async () => {
      const page = await openPage(PAGE, { scheme });
      const colours = await page.evaluate(() => {
        const colour = (node, property) => getComputedStyle(node)[property];
        const drawing = document.getElementById("drawing");
        return {
          page: colour(document.documentElement, "backgroundColor"),
          ink: colour(document.body, "color"),
          drawing: colour(drawing, "backgroundColor"),
          texts: [...drawing.querySelectorAll("text")].map((text) => [text.textContent, colour(text, "fill")]),
          outlines: ["body", "nose", "fin"].map((id) => [id, colour(drawing.querySelector(`#${id}`), "stroke")]),
        };
      });
      const pageLight = luminance(colours.page);
      assert.ok(scheme === "light" ? pageLight > 0.8 : pageLight < 0.05, `${scheme}: the page is ${colours.page}`);
      assert.ok(contrast(colours.ink, colours.page) >= 4.5, `${scheme}: text on the page`);
      for (const [text, fill] of colours.texts)
        assert.ok(contrast(fill, colours.drawing) >= 4.5, `${scheme}: "${text}" in ${fill} on ${colours.drawing}`);
      for (const [id, stroke] of colours.outlines)
        assert.ok(
          contrast(stroke, colours.drawing) >= 3,
          `${scheme}: the ${id}'s outline in ${stroke} on ${colours.drawing}`,
        );
      await closePage(page);
    });

  // The words of every class, in the verdict, its bar and the drawing.
  const classes = [
    ["marginal", { CG: "45" }],
    ["overstable", { CG: "-5" }],
    ["unstable", { CG: "60" }],
    ["none", { A: "0" }],
  ];
  for (const scheme of ["light", "dark"])
    for (const [verdictClass, changes] of classes)
      it(`gives the words of a verdict of class ${verdictClass} clear in the ${scheme} scheme`, async () => {
        const page = await openPage(PAGE, { scheme });
        await followLink(page, linkWith(changes));
        assert.equal((await shown(page)).verdictClass, verdictClass);
        const words = await page.evaluate(() => {
          const colour = (node, property) => getComputedStyle(node)[property];
          // The colour behind a node: its own, or that of the nearest
          // ancestor that has one.
          const behind = (node) => {
            for (let at = node; at; at = at.parentElement) {
              const ground = colour(at, "backgroundColor");
              if (ground !== "transparent" && !/^rgba\(.*, 0\)$/.test(ground)) return ground;
            }
            return "rgb(255, 255, 255)";
          };
          const drawing = document.getElementById("drawing");
          return [
            ...["verdict", "summary"].map((id) => {
              const node = document.getElementById(id);
              return [id, colour(node, "color"), behind(node)];
            }),
            ...[...drawing.querySelectorAll("text")].map((text) => [
              text.textContent,
              colour(text, "fill"),
              behind(drawing),
            ]),
          ];
        });
        for (const [what, fill, ground] of words)
          assert.ok(
            contrast(fill, ground) >= 4.5,
            `${scheme}, ${verdictClass}: "${what.slice(0, 40)}" in ${fill} on ${ground}`,
          );
        await closePage(page);
      });
}
