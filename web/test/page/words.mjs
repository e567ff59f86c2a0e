// The words around the numbers in each language: the inch's short name
// ("pol" in Portuguese) beside every length, in the caption and in the
// drawing's label for a person, and the plural that the number shown takes
// (Portuguese: 0,591 calibre, singular below 2; English: 0.591 calibers).
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { closePage } from "./browser.mjs";
import { linkWith } from "./designs.mjs";
import { PAGE } from "./setup.mjs";
import { act, shown } from "./signals.mjs";

// The unit's name beside each field, blank beside the counts and codes.
const unitNames = (page) =>
  page.evaluate(() => [...document.querySelectorAll("#fields .unit-name")].map((node) => node.textContent));

export function wordsTests({ kind, openPage }) {
  describe(`the words around the numbers in ${kind}`, () => {
    // The worked example is 59 long, from the nose tip to the end of the body.
    const INCH = {
      en: { name: "in", length: "59 in", caption: "to scale, in in:" },
      pt: { name: "pol", length: "59 pol", caption: "em escala, em pol:" },
    };
    for (const [language, words] of Object.entries(INCH))
      it(`names the inch "${words.name}" beside the lengths, in the verdict and in the caption, in ${language}`, async () => {
        const page = await openPage(PAGE, { language });
        await act(page, () => page.select("#unit", "in"));
        const names = await unitNames(page);
        // LL, then T and N, then the nine lengths of the fin line.
        assert.deepEqual(names, [words.name, "", "", ...Array(9).fill(words.name)]);
        const view = await shown(page);
        assert.ok(view.lengthNote.includes(words.length), view.lengthNote);
        assert.ok(view.caption[0].includes(words.caption), view.caption[0]);
        assert.ok(view.drawingText.includes(`35 ${words.name}`), view.drawingText);
        await closePage(page);
      });

    // (XCP - CG) / D with XCP 47.3645868939762, D 4: 0.591 at CG = 45,
    // 3.09 at CG = 35 and 1.34 at CG = 42, to three digits (Python's floats).
    const PLURALS = [
      ["pt", "45", "0,591 calibre (", "SM = 0,591 calibre,"],
      ["pt", "42", "1,34 calibre (", "SM = 1,34 calibre,"],
      ["pt", "35", "3,09 calibres (", "SM = 3,09 calibres,"],
      ["en", "45", "0.591 calibers (", "SM = 0.591 calibers,"],
      ["en", "42", "1.34 calibers (", "SM = 1.34 calibers,"],
    ];
    it("takes the plural form that the margin shown calls for, in the verdict and on the drawing", async () => {
      for (const [language, cg, verdict, label] of PLURALS) {
        const page = await openPage(PAGE + linkWith({ CG: cg }), { language });
        const view = await shown(page);
        assert.ok(view.verdict.includes(verdict), `${language} CG ${cg}: ${view.verdict}`);
        assert.ok(view.drawing.includes(label), `${language} CG ${cg}: the drawing's label`);
        await closePage(page);
      }
    });
  });
}
