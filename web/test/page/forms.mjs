// Numbers as people write them in each language: what a field reads them
// as and says it read, the two readings of a text that has both, the data
// file and the link in the data file's plain point form, and the numbers
// that the page itself writes into a field or beside one in the
// language's notation.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { linkWith, withValue } from "./designs.mjs";
import { PAGE } from "./setup.mjs";
import { act, openFile, setField, shown, typeExploreRange } from "./signals.mjs";

const NBSP = "\u00a0";
const THIN = "\u2009";
const NARROW = "\u202f";

// [text typed in S, the value the data file holds, the note beside S].
const READINGS = {
  en: [
    ["12.5", "12.5", ""],
    ["1.500", "1.500", ""],
    ["12,5", "12.5", "read as 12.5"],
    ["1,234.5", "1234.5", "read as 1234.5"],
    ["1,234,567", "1234567", "read as 1234567"],
    ["1 500", "1500", "read as 1500"],
    [`1${NBSP}500`, "1500", "read as 1500"],
    ["12 345.6", "12345.6", "read as 12345.6"],
    ["1.234,5", "1234.5", "read as 1234.5"],
  ],
  pt: [
    ["12,5", "12.5", ""],
    ["1,500", "1.500", ""],
    ["12.5", "12.5", "lido como 12,5"],
    ["1.234,5", "1234.5", "lido como 1234,5"],
    ["1.234.567", "1234567", "lido como 1234567"],
    ["1 500", "1500", "lido como 1500"],
    ["12 345,6", "12345.6", "lido como 12345,6"],
    [`12${NBSP}345,6`, "12345.6", "lido como 12345,6"],
    [`12${THIN}345,6`, "12345.6", "lido como 12345,6"],
    [`12${NARROW}345,6`, "12345.6", "lido como 12345,6"],
    ["1,234.5", "1234.5", "lido como 1234,5"],
  ],
};

// [text typed in S, the error beside it], in the page's own notation.
const REFUSALS = {
  en: [
    [
      "1,500",
      'S must be one number: "1,500" is 1.5 with a decimal comma but 1500 with a comma between thousands; write 1.5 with a point, or 1500',
    ],
    ["1 50", 'S must be one number: "1 50" holds two'],
  ],
  pt: [
    [
      "1.500",
      'S deve ser um único número: "1.500" é 1,5 com ponto decimal, mas 1500 com ponto separando milhares; escreva 1,5 ou 1500',
    ],
    [
      "-12.500",
      'S deve ser um único número: "-12.500" é -12,5 com ponto decimal, mas -12500 com ponto separando milhares; escreva -12,5 ou -12500',
    ],
    ["1 50", 'S deve ser um único número: "1 50" contém dois números'],
  ],
};

// The link's value of S.
const linkedS = (view) => new URLSearchParams(view.address.slice(1)).get("S");

export function formsTests({ openPage }) {
  for (const language of ["en", "pt"]) {
    it(`reads each form of number typed in ${language} as its writer meant it, and says so`, async () => {
      const page = await openPage(PAGE, { language });
      for (const [text, value, note] of READINGS[language]) {
        await setField(page, "S", text);
        const view = await shown(page);
        assert.deepEqual(view.invalid, [], text);
        assert.equal(view.fieldNotes.S, note, text);
        assert.equal(view.fieldErrors.S, "", text);
        assert.equal(view.dataFile, withValue("S", value), text);
        assert.equal(linkedS(view), value, `${text}: the link`);
        assert.equal(view.fields[5], text, `${text}: the field keeps what was typed`);
      }
      for (const [text, error] of REFUSALS[language]) {
        await setField(page, "S", text);
        const view = await shown(page);
        assert.deepEqual(view.invalid, ["S"], text);
        assert.equal(view.fieldErrors.S, error, text);
        assert.equal(view.fieldNotes.S, "", text);
      }
      await closePage(page);
    });
  }

  it("shows a link's and a file's values in Portuguese with a decimal comma, read as they were", async () => {
    const page = await openPage(PAGE + linkWith({ S: "5.875", CG: "35.5" }), { language: "pt" });
    const linked = await shown(page);
    assert.equal(linked.fields[5], "5,875");
    assert.equal(linked.fields[10], "35,5");
    assert.deepEqual(Object.values(linked.fieldNotes).filter(Boolean), []);
    assert.equal(linked.dataFile, withValue("S", "5.875").replace(" 35 ", " 35.5 "));
    // Typed again, the field reads the same value.
    await setField(page, "N", "4");
    const typed = await shown(page);
    assert.deepEqual(typed.invalid, []);
    assert.equal(linkedS(typed), "5.875");
    await openFile(page, "dadoscp.txt", withValue("S", "1.500"));
    const opened = await shown(page);
    assert.equal(opened.fields[5], "1,500");
    assert.equal(opened.dataFile, withValue("S", "1.500"), "the file's own text");
    await setField(page, "N", "3");
    assert.equal(linkedS(await shown(page)), "1.500", "still one and a half");
    await closePage(page);
  });

  it("writes Explore's margin and the card's date as the language writes them", async () => {
    const expected = {
      en: { margin: "1.5", date: /^Printed (\d{4})-(\d\d)-(\d\d)$/, parts: ["year", "month", "day"] },
      pt: { margin: "1,5", date: /^Impresso em (\d\d)\/(\d\d)\/(\d{4})$/, parts: ["day", "month", "year"] },
    };
    for (const [language, { margin, date, parts }] of Object.entries(expected)) {
      const page = await openPage(PAGE, { language });
      assert.equal(await page.$eval("#explore-margin", (input) => input.value), margin, language);
      // The card's date is made anew as the page prints, then read at once.
      const { card, today } = await page.evaluate(() => {
        window.dispatchEvent(new Event("beforeprint"));
        const now = new Date();
        return {
          card: document.getElementById("card-date").textContent,
          today: { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() },
        };
      });
      const found = card.match(date);
      assert.ok(found, `${language}: ${card}`);
      parts.forEach((part, k) => assert.equal(Number(found[k + 1]), today[part], `${language}: ${part}`));
      await closePage(page);
    }
  });

  it("reads Explore's range and margin typed in Portuguese, and shows the range with a decimal comma", async () => {
    const page = await openPage(PAGE, { language: "pt", viewport: { width: 1280, height: 900 } });
    await act(page, () => page.select("#explore-field", "S"));
    await typeExploreRange(page, "3,5", "8,5", "8.5");
    await act(page, () =>
      page.$eval("#explore-margin", (input) => {
        input.value = "1,500";
        input.dispatchEvent(new Event("input", { bubbles: true }));
      }),
    );
    const explore = await page.evaluate(() => ({
      from: document.getElementById("explore-plot").dataset.from,
      fromShown: document.getElementById("explore-from").value,
      toShown: document.getElementById("explore-to").value,
      marginError: document.getElementById("explore-margin-error").textContent,
      caption: document.querySelector("#explore table caption").textContent,
    }));
    assert.deepEqual(
      [explore.from, explore.fromShown, explore.toShown, explore.marginError],
      ["3.5", "3,5", "8,5", ""],
    );
    assert.match(explore.caption, / 1,5$/);
    await closePage(page);
  });
}
