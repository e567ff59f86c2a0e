// Explore: a field's plot and crossings as cpstab-sweep gives them, the
// plot and the table setting the field, readable at a phone's width and a
// desktop's.
import assert from "node:assert/strict";
import { join } from "node:path";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { EXAMPLE, NAMES, withValue } from "./designs.mjs";
import { assertShowsNative, sweepWords } from "./native.mjs";
import { AXE, PAGE, PATIENCE, screenshots } from "./setup.mjs";
import { act, setField, settle, shown } from "./signals.mjs";

export function exploreTests({ kind, openPage }) {
  // Explore as a person sees it: the plot's frame (the rect without a
  // fill) in the page's pixels, the range on the plot, the crossings, the
  // notes and the table.
  const explored = (page) =>
    page.evaluate(() => {
      const plot = document.getElementById("explore-plot");
      // In view, as a person scrolls to it before pointing at it.
      plot.scrollIntoView({ block: "center" });
      const svg = plot.querySelector("svg");
      const frame = svg ? svg.querySelector('rect[fill="none"]') : null;
      const box = svg ? svg.getBoundingClientRect() : null;
      const scale = svg ? box.width / svg.viewBox.baseVal.width : 0;
      const items = (id) => [...document.querySelectorAll(`#${id} li`)].map((item) => item.textContent);
      return {
        shown: Boolean(svg),
        // The curve and the margin's axis label, turned upright.
        curve: svg ? svg.querySelectorAll("polyline").length : 0,
        turned: svg ? svg.querySelectorAll("text[transform]").length : 0,
        count: Number(document.getElementById("explore").dataset.explored || 0),
        frame: frame
          ? {
              left: box.left + Number(frame.getAttribute("x")) * scale,
              right: box.left + (Number(frame.getAttribute("x")) + Number(frame.getAttribute("width"))) * scale,
              top: box.top + Number(frame.getAttribute("y")) * scale,
              height: Number(frame.getAttribute("height")) * scale,
            }
          : null,
        range: { ...plot.dataset },
        now: plot.getAttribute("aria-valuenow"),
        text: plot.getAttribute("aria-valuetext"),
        crossings: items("explore-crossings"),
        notes: items("explore-notes"),
        marginError: document.getElementById("explore-margin-error").textContent,
        caption: document.querySelector("#explore-table caption").textContent,
        rows: [...document.querySelectorAll("#explore-table tbody tr")].map((row) => ({
          name: row.cells[0].textContent,
          now: row.cells[1].textContent,
          value: row.cells[2].textContent,
          button: Boolean(row.cells[2].querySelector("button")),
          margin: row.cells[3].textContent,
        })),
        fontSizes: svg
          ? [...svg.querySelectorAll("[font-size]")].map((node) => Number(node.getAttribute("font-size")) * scale)
          : [],
      };
    });

  // Until every value from the plot is answered and the plot shows the
  // field's value.
  const untilPicked = (page, name) =>
    page.waitForFunction(
      (field) =>
        document.body.dataset.failed ||
        (!document.getElementById("explore").dataset.picking &&
          document.getElementById("explore-plot").getAttribute("aria-valuenow") ===
            document.getElementById(`field-${field}`).value),
      { timeout: PATIENCE, polling: "mutation" },
      name,
    );

  // A point of the frame, a share of the way across it.
  const across = (frame, share) => [frame.left + (frame.right - frame.left) * share, frame.top + frame.height / 2];

  it("explores a field: its plot and crossings as cpstab-sweep gives them, and a click, a drag, the keys and the table set the field", async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 } });
    let view = await explored(page);
    assert.equal(view.shown, false, "no plot before a field is picked");
    await act(page, () => page.select("#explore-field", "S"));
    view = await explored(page);
    assert.ok(view.shown, "the plot of S");
    assert.ok(view.curve > 0 && view.turned === 1, "the curve and the margin's label");
    assert.equal(view.now, "6");
    assert.equal(view.text, "S = 6");
    assert.deepEqual(view.crossings, sweepWords(EXAMPLE, ["S", view.range.from, view.range.to, view.range.count]));
    assert.equal(view.crossings.length, 5, "S crosses 0, 1, 2 and 4 calibers within the range");
    assert.ok(view.notes.some((note) => note.startsWith("Shaded: SM from 1 to 2 calibers")));
    const from = Number(view.range.from);
    const to = Number(view.range.to);
    const step = (to - from) / (Number(view.range.count) - 1);

    // A click 30 % of the way across sets S near there, and the verdict
    // and results are cpstab's for it.
    await act(page, () => page.mouse.click(...across(view.frame, 0.3)));
    await untilPicked(page, "S");
    let shownNow = await shown(page);
    const clicked = shownNow.fields[5];
    assert.ok(Math.abs(Number(clicked) - (from + 0.3 * (to - from))) <= step, `S = ${clicked} after a click`);
    assert.ok(/^\d+(\.\d{1,3})?$/.test(clicked), `a short value, ${clicked}`);
    assertShowsNative(shownNow, withValue("S", clicked), "after a click");
    assert.equal((await explored(page)).range.from, view.range.from, "the range stays under the pointer");

    // A drag ends where the pointer is let go.
    view = await explored(page);
    await page.mouse.move(...across(view.frame, 0.2));
    await page.mouse.down();
    for (const share of [0.3, 0.45, 0.6, 0.7]) await page.mouse.move(...across(view.frame, share));
    await page.mouse.up();
    await untilPicked(page, "S");
    shownNow = await shown(page);
    const dragged = shownNow.fields[5];
    assert.ok(Math.abs(Number(dragged) - (from + 0.7 * (to - from))) <= step, `S = ${dragged} after a drag`);
    assertShowsNative(shownNow, withValue("S", dragged), "after a drag");

    // The keys step to the next value of the plot, and to its ends.
    await page.focus("#explore-plot");
    await act(page, () => page.keyboard.press("ArrowRight"));
    await untilPicked(page, "S");
    const right = (await shown(page)).fields[5];
    assert.ok(Math.abs(Number(right) - Number(dragged) - step) < step * 1e-9, `ArrowRight: ${dragged} to ${right}`);
    await act(page, () => page.keyboard.press("ArrowLeft"));
    await untilPicked(page, "S");
    assert.equal((await shown(page)).fields[5], dragged, "ArrowLeft");
    await act(page, () => page.keyboard.press("Home"));
    await untilPicked(page, "S");
    shownNow = await shown(page);
    assert.equal(shownNow.fields[5], view.range.from, "Home");
    assertShowsNative(shownNow, withValue("S", view.range.from), "Home");
    await act(page, () => page.keyboard.press("End"));
    await untilPicked(page, "S");
    assert.equal((await shown(page)).fields[5], view.range.to, "End");

    // The table, for 1.5 calibers unless asked for another margin; a
    // value found sets its field.
    await setField(page, "S", "6");
    view = await explored(page);
    assert.equal(view.caption, "For each field alone, the value nearest the design's own that gives SM 1.5");
    assert.deepEqual(
      view.rows.map((row) => row.name),
      NAMES.filter((name) => name !== "DMAX"),
    );
    assert.equal(view.rows[1].value, "No value of T alone gives a margin of 1.5 calibers");
    await act(page, () =>
      page.$eval("#explore-margin", (input) => {
        input.value = "2";
        input.dispatchEvent(new Event("input", { bubbles: true }));
      }),
    );
    view = await explored(page);
    assert.equal(view.caption, "For each field alone, the value nearest the design's own that gives SM 2");
    const cg = view.rows.find((row) => row.name === "CG");
    // XCP - 2 D, from barrowman_reference.py.
    assert.deepEqual(cg, { name: "CG", now: "35", value: "39.36458689397623", button: true, margin: "2" });
    await act(page, () => page.click("#explore-row-CG button"));
    shownNow = await shown(page);
    assert.equal(shownNow.fields[10], "39.36458689397623");
    assert.equal(shownNow.results[5], "2");
    assertShowsNative(shownNow, withValue("CG", "39.36458689397623"), "CG from the table");
    await act(page, () =>
      page.$eval("#explore-margin", (input) => {
        input.value = "two";
        input.dispatchEvent(new Event("input", { bubbles: true }));
      }),
    );
    view = await explored(page);
    assert.equal(view.marginError, 'The margin asked for must be one number of calibers, found "two"');
    assert.deepEqual(view.rows, []);

    // Another field, then none.
    await act(page, () => page.select("#explore-field", "CG"));
    view = await explored(page);
    assert.ok(view.crossings.length > 0 && view.crossings.every((line) => line.startsWith("CG ")));
    await act(page, () => page.select("#explore-field", ""));
    view = await explored(page);
    assert.deepEqual([view.shown, view.crossings, view.rows], [false, [], []]);
    await closePage(page);
  });

  it("shows Explore readable at 390 and 1280 pixels, with nothing that axe-core finds", async () => {
    for (const width of [390, 1280]) {
      const page = await openPage(PAGE, { viewport: { width, height: 844 } });
      await settle(page);
      await act(page, () => page.select("#explore-field", "D"));
      const view = await explored(page);
      assert.ok(view.shown, `${width} px: the plot`);
      assert.ok(Math.min(...view.fontSizes) >= 12, `${width} px: the plot's text at ${Math.min(...view.fontSizes)} px`);
      const fits = await page.$eval("#explore", (section) => section.scrollWidth <= section.clientWidth + 1);
      assert.ok(fits, `${width} px: nothing of Explore is cut off`);
      await page.evaluate(AXE);
      const found = await page.evaluate(async () => {
        const results = await window.axe.run(document, { resultTypes: ["violations"] });
        return results.violations.map(
          (violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`,
        );
      });
      assert.deepEqual(found, [], `${width} px`);
      const section = await page.$("#explore");
      await section.screenshot({ path: join(screenshots(), `${kind}-explore-${width}.png`) });
      await closePage(page);
    }
  });
}
