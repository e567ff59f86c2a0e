// The fields' names, the dimension figure that follows the field focused,
// and the unit that labels what the page shows.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage, reload } from "./browser.mjs";
import { EXAMPLE, NAMES } from "./designs.mjs";
import { assertShowsNative } from "./native.mjs";
import { PAGE } from "./setup.mjs";
import { act, setField, shown } from "./signals.mjs";

export function fieldsTests({ openPage }) {
  it("names the fields in words in the data file's order and picks out the focused one's dimension", async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 800 } });
    const labels = await page.$$eval("#fields label", (all) => all.map((label) => label.textContent));
    assert.deepEqual(labels, [
      "Nose cone length (LL)",
      "Nose shape (T)",
      "Number of fins (N)",
      "Fin root chord (A)",
      "Fin tip chord (B)",
      "Fin semi-span (S)",
      "Fin sweep (M)",
      "Fin mid-chord line (L)",
      "Fin position (YFO)",
      "Body diameter (D)",
      "Centre of gravity (CG)",
      "Diameter again (DMAX)",
    ]);
    const figure = () =>
      page.evaluate(() => ({
        focused: [...document.querySelectorAll("#geometry .focused")].map((part) => part.id),
        help: document.getElementById("geometry-help").textContent,
        // The first line or outline of a dimension, picked out or not.
        strokes: Object.fromEntries(
          [...document.querySelectorAll("#geometry [id^=dimension-]")].map((part) => [
            part.id,
            getComputedStyle(part.matches("path") ? part : part.querySelector("line")).stroke,
          ]),
        ),
      }));
    const plain = await figure();
    assert.deepEqual(plain.focused, []);
    for (const [i, field] of NAMES.entries()) {
      await page.focus(`#field-${field}`);
      const view = await figure();
      const dimension = `dimension-${field === "DMAX" ? "D" : field}`;
      assert.deepEqual(view.focused, [dimension], field);
      assert.notEqual(view.strokes[dimension], plain.strokes[dimension], `${field}: its dimension is drawn otherwise`);
      assert.ok(view.help.startsWith(`${labels[i]}: `), view.help);
    }
    await page.evaluate(() => document.activeElement.blur());
    assert.deepEqual((await figure()).focused, []);
    const opening = await page.$eval("#opening", (text) => text.textContent);
    assert.match(opening, /dimensions/);
    await closePage(page);
  });

  it("labels the fields, the caption and the card with the unit chosen, and converts nothing", async () => {
    const page = await openPage();
    await act(page, () => page.select("#unit", "mm"));
    const view = await shown(page);
    const units = () => page.$$eval("#fields .unit-name", (all) => all.map((unit) => unit.textContent));
    assert.deepEqual(
      await units(),
      NAMES.map((name) => (name === "T" || name === "N" ? "" : "mm")),
    );
    assert.equal(view.caption[0], "The rocket of dadoscp.txt to scale, in mm: 3 fins, ogive nose cone.");
    assert.equal(
      view.caption[2],
      "The margin, 3.09 calibers, is 21 % of the length from the nose tip to the end of the body, 59 mm.",
    );
    assert.ok(view.caption[3].startsWith("Quartered circle: the centre of gravity, CG = 35 mm."), view.caption[3]);
    assert.equal(view.lengthNote, "The length is 59 mm, from the nose tip to the end of the body.");
    assert.equal(view.dataFile, EXAMPLE, "the data file holds no unit");
    assertShowsNative(view, EXAMPLE);
    await closePage(page);
  });

  it("keeps the unit chosen for the next visit, in the fields' names", async () => {
    const page = await openPage();
    await act(page, () => page.select("#unit", "mm"));
    const units = () => page.$$eval("#fields .unit-name", (all) => all.map((unit) => unit.textContent));
    await reload(page);
    assert.equal(await page.$eval("#unit", (choice) => choice.value), "mm");
    assert.deepEqual(
      await units(),
      NAMES.map((name) => (name === "T" || name === "N" ? "" : "mm")),
    );
    const name = await page.evaluate(() =>
      document
        .getElementById("field-A")
        .getAttribute("aria-labelledby")
        .split(" ")
        .map((id) => document.getElementById(id).textContent)
        .join(" "),
    );
    assert.equal(name, "Fin root chord (A) mm");
    await closePage(page);
  });

  it("labels nothing with a unit once none is chosen", async () => {
    const page = await openPage();
    await act(page, () => page.select("#unit", "mm"));
    await act(page, () => page.select("#unit", ""));
    const units = () => page.$$eval("#fields .unit-name", (all) => all.map((unit) => unit.textContent));
    const view = await shown(page);
    assert.deepEqual(await units(), Array(12).fill(""));
    assert.equal(view.lengthNote, "The length is 59, from the nose tip to the end of the body.");
    await closePage(page);
  });

  it("takes no kept unit that is not one of its own", async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          // Not in the blank document a new page starts with.
          if (location.protocol === "file:") localStorage.setItem("cpstab.unit", "furlong");
        }),
    });
    const view = await shown(page);
    assert.equal(await page.$eval("#unit", (choice) => choice.value), "");
    assert.equal(view.lengthNote, "The length is 59, from the nose tip to the end of the body.");
    await closePage(page);
  });

  // LL of -5 draws no nose cone and is told, as cpstab tells it, as advice
  // on the first field.
  it("links the advice on a field to the field, the first one too", async () => {
    const page = await openPage();
    await setField(page, "LL", "-5");
    const view = await shown(page);
    assert.ok(
      view.advice.some((line) => line.startsWith("LL is -5")),
      view.advice.join("\n"),
    );
    const linked = await page.$eval("#field-LL", (field) =>
      field
        .getAttribute("aria-describedby")
        .split(" ")
        .map((id) => document.getElementById(id)?.textContent ?? "")
        .filter((text) => text.startsWith("LL is -5")),
    );
    assert.equal(linked.length, 1, "the advice describes the field");
    assert.equal(await page.$eval("#field-LL", (field) => field.closest(".advised") !== null), true);
    await closePage(page);
  });
}
