// Explore: a field's plot and crossings as cpstab-sweep gives them, the
// plot and the table setting the field, readable at a phone's width and a
// desktop's.
import assert from "node:assert/strict";
import { join } from "node:path";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { contrast, luminance } from "./colours.mjs";
import { EXAMPLE, NAMES, fileOf, linkWith, nearFinLine, valuesWith, withFin, withValue } from "./designs.mjs";
import { assertShowsNative, cpstab, sweepWords } from "./native.mjs";
import { AXE, PAGE, screenshots } from "./setup.mjs";
import {
  act,
  download,
  followLink,
  openFile,
  setField,
  settle,
  shown,
  typeExploreRange,
  untilDrawnAnew,
  untilPicked,
} from "./signals.mjs";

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

  // A point of the frame, a share of the way across it.
  const across = (frame, share) => [frame.left + (frame.right - frame.left) * share, frame.top + frame.height / 2];

  // The worked example's page with Explore on S, and what Explore shows.
  const exploringS = async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 } });
    await act(page, () => page.select("#explore-field", "S"));
    return { page, view: await explored(page) };
  };
  // The range of the plot: its ends and the step between its values.
  const rangeOf = (view) => {
    const from = Number(view.range.from);
    const to = Number(view.range.to);
    return { from, to, step: (to - from) / (Number(view.range.count) - 1) };
  };
  // A key pressed on the plot, and S once the page has answered it.
  const pressOnPlot = async (page, key) => {
    await act(page, () => page.keyboard.press(key));
    await untilPicked(page, "S");
    return shown(page);
  };
  const askMargin = (page, text) =>
    act(page, () =>
      page.$eval(
        "#explore-margin",
        (input, value) => {
          input.value = value;
          input.dispatchEvent(new Event("input", { bubbles: true }));
        },
        text,
      ),
    );

  it("explores a field: no plot before one is picked, then its plot and crossings as cpstab-sweep gives them", async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 } });
    assert.equal((await explored(page)).shown, false, "no plot before a field is picked");
    await act(page, () => page.select("#explore-field", "S"));
    const view = await explored(page);
    assert.ok(view.shown, "the plot of S");
    assert.ok(view.curve > 0 && view.turned === 1, "the curve and the margin's label");
    assert.equal(view.now, "6");
    assert.equal(view.text, "S = 6");
    assert.deepEqual(view.crossings, sweepWords(EXAMPLE, ["S", view.range.from, view.range.to, view.range.count]));
    assert.equal(view.crossings.length, 6, "L follows, and S crosses 0, 1, 2 and 4 calibers within the range");
    assert.ok(view.crossings[0].startsWith("L follows the fin"), view.crossings[0]);
    assert.ok(view.notes.some((note) => note.startsWith("Shaded: SM from 1 to 2 calibers")));
    await closePage(page);
  });

  // A click 30 % of the way across sets S near there, and the verdict and
  // results are cpstab's for it.
  it("sets the field from a click on Explore's plot, with L following", async () => {
    const { page, view } = await exploringS();
    const { from, to, step } = rangeOf(view);
    await act(page, () => page.mouse.click(...across(view.frame, 0.3)));
    await untilPicked(page, "S");
    const shownNow = await shown(page);
    const clicked = shownNow.fields[5];
    assert.ok(Math.abs(Number(clicked) - (from + 0.3 * (to - from))) <= step, `S = ${clicked} after a click`);
    assert.ok(/^\d+(\.\d{1,3})?$/.test(clicked), `a short value, ${clicked}`);
    assert.ok(nearFinLine(shownNow.fields[7], clicked), `L ${shownNow.fields[7]} follows S after a click`);
    assertShowsNative(shownNow, withFin(clicked, shownNow.fields[7]), "after a click");
    assert.equal((await explored(page)).range.from, view.range.from, "the range stays under the pointer");
    // A second click there picks the value shown, which is no change: Undo
    // then takes back the first click, to the example's S = 6.
    await page.mouse.click(...across(view.frame, 0.3));
    await act(page, () => page.click("#undo"));
    assert.equal((await shown(page)).fields[5], "6", "Undo after two clicks on one value");
    await closePage(page);
  });

  it("sets the field from a drag on Explore's plot where the pointer is let go", async () => {
    const { page, view } = await exploringS();
    const { from, to, step } = rangeOf(view);
    await page.mouse.move(...across(view.frame, 0.2));
    await page.mouse.down();
    for (const share of [0.3, 0.45, 0.6, 0.7]) await page.mouse.move(...across(view.frame, share));
    await page.mouse.up();
    await untilPicked(page, "S");
    const shownNow = await shown(page);
    const dragged = shownNow.fields[5];
    assert.ok(Math.abs(Number(dragged) - (from + 0.7 * (to - from))) <= step, `S = ${dragged} after a drag`);
    assert.ok(nearFinLine(shownNow.fields[7], dragged), `L ${shownNow.fields[7]} follows S after a drag`);
    assertShowsNative(shownNow, withFin(dragged, shownNow.fields[7]), "after a drag");
    await closePage(page);
  });

  // From a value of the plot, its first: the arrows step to the next
  // value and back.
  it("steps the field to the plot's next value and back with the arrow keys", async () => {
    const { page, view } = await exploringS();
    const { step } = rangeOf(view);
    await page.focus("#explore-plot");
    const start = (await pressOnPlot(page, "Home")).fields[5];
    const right = (await pressOnPlot(page, "ArrowRight")).fields[5];
    assert.ok(Math.abs(Number(right) - Number(start) - step) < step * 1e-9, `ArrowRight: ${start} to ${right}`);
    assert.equal((await pressOnPlot(page, "ArrowLeft")).fields[5], start, "ArrowLeft");
    await closePage(page);
  });

  it("sets the field to the plot's ends with Home and End", async () => {
    const { page, view } = await exploringS();
    await page.focus("#explore-plot");
    const home = await pressOnPlot(page, "Home");
    assert.equal(home.fields[5], view.range.from, "Home");
    assert.ok(nearFinLine(home.fields[7], view.range.from), "L follows S at Home");
    assertShowsNative(home, withFin(view.range.from, home.fields[7]), "Home");
    assert.equal((await pressOnPlot(page, "End")).fields[5], view.range.to, "End");
    await closePage(page);
  });

  // The table, for 1.5 calibers unless asked for another margin; a value
  // found sets its field, with the L of its fin where it is one of the
  // fin's, and cpstab gives the margin it names.
  it("sets a fin's field and its L from Explore's table, at the margin the table names", async () => {
    const { page, view } = await exploringS();
    const span = view.rows.find((row) => row.name === "S");
    await act(page, () => page.click("#explore-row-S button"));
    const shownNow = await shown(page);
    assert.equal(shownNow.fields[5], span.value);
    assert.ok(nearFinLine(shownNow.fields[7], span.value), `L ${shownNow.fields[7]} follows S from the table`);
    // The margin the table names is cpstab's for the design typed, 1.5 and
    // at most a hundredth more, from a short value.
    assert.equal(shownNow.results[5], span.margin);
    assert.ok(Number(span.margin) >= 1.5 && Number(span.margin) <= 1.51, `SM ${span.margin} for S = ${span.value}`);
    assert.ok(/^\d+(\.\d{1,2})?$/.test(span.value), `a short value, ${span.value}`);
    assertShowsNative(shownNow, withFin(span.value, shownNow.fields[7]), "S from the table");
    await closePage(page);
  });

  // A fin's field from the table, on a rocket whose centre of gravity lies
  // farther back: the data file that Save writes, with the table's value
  // and the L the page then shows, gives the margin the table names by the
  // native cpstab; a value only beyond what a person builds is said as
  // cpstab-sweep --margin says it, with no button.
  for (const cg of ["45", "47.5"])
    it(`gives at CG = ${cg} the table's S, A, B and M that cpstab, on the file Save writes, gives the margin named`, async () => {
      const design = withValue("CG", cg);
      const said = new Map(
        sweepWords(design, ["--margin", "1.5"]).map((line) => [line.split(/[ =]/)[0], line.replace(/^\S+ = /, "")]),
      );
      const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 } });
      await followLink(page, linkWith({ CG: cg }));
      await act(page, () => page.select("#explore-field", "S"));
      const offered = [];
      for (const name of ["S", "A", "B", "M"]) {
        const row = (await explored(page)).rows.find((each) => each.name === name);
        if (!row.button) {
          assert.equal(row.value, said.get(name) ?? `No value of ${name} alone gives a margin of 1.5 calibers`, name);
          continue;
        }
        await act(page, () => page.click(`#explore-row-${name} button`));
        const view = await shown(page);
        const saved = await download(page, "#save-data", "dadoscp.txt");
        const L = view.fields[7];
        assert.equal(saved.toString("utf8"), fileOf(valuesWith({ CG: cg, [name]: row.value, L })), name);
        const run = cpstab(saved);
        assert.equal(run.status, 0, `${name}: cpstab reads the saved file`);
        assert.equal(run.out.trim().split(" ")[5], row.margin, `${name} = ${row.value} with L = ${L}`);
        assert.ok(Number(row.margin) >= 1.5 && Number(row.margin) <= 1.51, `SM ${row.margin} for ${name}`);
        // cpstab-sweep offers the same value with the same L.
        assert.ok(said.get(name).startsWith(`${row.value} with L = ${L} gives SM `), said.get(name));
        assertShowsNative(view, saved, `${name} from the table at CG = ${cg}`);
        offered.push(name);
        await act(page, () => page.click("#undo"));
      }
      // At 45 the span and the root chord do it; at 47.5 none of the fin
      // does within what a person builds.
      assert.deepEqual(offered, cg === "45" ? ["S", "A"] : []);
      await closePage(page);
    });

  // A value that Explore's table or Compute L puts in a field is short
  // enough to be read whole in its box, on a phone and on a desktop; a
  // long value typed does not fit, which shows that the measure tells.
  for (const width of [320, 1280])
    it(`fills a field from Explore's table or Compute L with a value that fits its box at ${width} pixels`, async () => {
      const page = await openPage(PAGE, { viewport: { width, height: 900 } });
      const fits = (names) =>
        page.evaluate(
          (ids) =>
            ids.map((name) => {
              const input = document.getElementById(`field-${name}`);
              return { name, value: input.value, fits: input.scrollWidth <= input.clientWidth };
            }),
          names,
        );
      await act(page, () => page.select("#explore-field", "S"));
      await page.waitForFunction(() => document.querySelector("#explore-row-S button"));
      await act(page, () => page.click("#explore-row-S button"));
      const fromTable = await fits(["S", "L"]);
      assert.notDeepEqual(
        fromTable.map((field) => field.value),
        ["6", "7"],
        "the table sets S and L",
      );
      for (const field of fromTable) assert.ok(field.fits, `${field.name} = ${field.value} at ${width}`);
      await setField(page, "S", "6.5");
      await act(page, () => page.click("#compute-L"));
      const [computed] = await fits(["L"]);
      assert.notEqual(computed.value, "7", "Compute L sets L");
      assert.ok(computed.fits, `L = ${computed.value} at ${width}`);
      await setField(page, "L", "0.000000000000000000000000037782665167353193");
      const [long] = await fits(["L"]);
      assert.ok(!long.fits, `${long.value} overflows the box at ${width}`);
      await closePage(page);
    });

  it("names in Explore's table every field but DMAX, for SM 1.5, and says where none gives it", async () => {
    const { page, view } = await exploringS();
    assert.equal(view.caption, "For each field alone, the value nearest the design's own that gives SM 1.5");
    assert.deepEqual(
      view.rows.map((row) => row.name),
      NAMES.filter((name) => name !== "DMAX"),
    );
    assert.equal(view.rows[1].value, "No value of T alone gives a margin of 1.5 calibers");
    await closePage(page);
  });

  it("gives Explore's table for the margin asked for, and its value sets the field", async () => {
    const { page } = await exploringS();
    await askMargin(page, "2");
    const view = await explored(page);
    assert.equal(view.caption, "For each field alone, the value nearest the design's own that gives SM 2");
    const cg = view.rows.find((row) => row.name === "CG");
    // XCP - 2 D is 39.36458689397623 (barrowman_reference.py); the value
    // offered is the shortest on the side of the design's own 35 that
    // keeps SM within a hundredth above 2: 39.36, as (XCP - 39.36) / 4.
    assert.deepEqual(cg, { name: "CG", now: "35", value: "39.36", button: true, margin: "2.00114672349406" });
    await act(page, () => page.click("#explore-row-CG button"));
    const shownNow = await shown(page);
    assert.equal(shownNow.fields[10], "39.36");
    assert.equal(shownNow.results[5], "2.00114672349406");
    assertShowsNative(shownNow, withValue("CG", "39.36"), "CG from the table");
    await closePage(page);
  });

  it("says what is wrong with a margin asked for that is not a number, and gives no table", async () => {
    const { page } = await exploringS();
    await askMargin(page, "two");
    const view = await explored(page);
    assert.equal(view.marginError, 'The margin asked for must be one number of calibers, found "two"');
    assert.deepEqual(view.rows, []);
    await closePage(page);
  });

  it("explores another field when it is picked, and none when none is", async () => {
    const { page } = await exploringS();
    await act(page, () => page.select("#explore-field", "CG"));
    let view = await explored(page);
    assert.ok(view.crossings.length > 0 && view.crossings.every((line) => line.startsWith("CG ")));
    await act(page, () => page.select("#explore-field", ""));
    view = await explored(page);
    assert.deepEqual([view.shown, view.crossings, view.rows], [false, [], []]);
    await closePage(page);
  });

  for (const width of [390, 1280])
    it(`shows Explore readable at ${width} pixels, with nothing that axe-core finds`, async () => {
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
    });

  for (const scheme of ["light", "dark"])
    it(`draws Explore's plot in the ${scheme} scheme, with the margin asked on it`, async () => {
      const page = await openPage(PAGE, { scheme, viewport: { width: 800, height: 900 } });
      await act(page, () => page.select("#explore-field", "S"));
      await page.waitForFunction(() => Number(document.getElementById("explore").dataset.explored || 0) > 0);
      const colours = await page.evaluate(() => {
        const colour = (node, property) => getComputedStyle(node)[property];
        const svg = document.querySelector("#explore-plot svg");
        const paper = svg.querySelector('[fill="#ffffff"]');
        return {
          paper: colour(paper, "fill"),
          texts: [...svg.querySelectorAll("text")].map((text) => [text.textContent, colour(text, "fill")]),
          curve: colour(svg.querySelector('[stroke="#1565c0"]'), "stroke"),
          aim: svg.querySelector("#aim title")?.textContent ?? "",
        };
      });
      const paperLight = luminance(colours.paper);
      assert.ok(scheme === "light" ? paperLight > 0.8 : paperLight < 0.05, `${scheme}: the plot on ${colours.paper}`);
      for (const [text, fill] of colours.texts)
        assert.ok(contrast(fill, colours.paper) >= 4.5, `${scheme}: "${text}" in ${fill} on ${colours.paper}`);
      assert.ok(contrast(colours.curve, colours.paper) >= 3, `${scheme}: the curve in ${colours.curve}`);
      assert.equal(colours.aim, "Dotted: SM 1.5, the margin asked for.");
      await closePage(page);
    });

  // A finger that swipes up over the plot scrolls and sets nothing; a tap
  // sets the value under it.
  it("changes nothing for a vertical swipe over Explore's plot, and sets the value under a tap", async () => {
    const page = await openPage(PAGE, { viewport: { width: 400, height: 700, hasTouch: true, isMobile: true } });
    await act(page, () => page.select("#explore-field", "S"));
    await page.waitForFunction(() => Number(document.getElementById("explore").dataset.explored || 0) > 0);
    const box = await page.$eval("#explore-plot svg", (svg) => {
      svg.scrollIntoView({ block: "center" });
      const { left, top, width, height } = svg.getBoundingClientRect();
      return { left, top, width, height };
    });
    const before = (await shown(page)).fields[5];
    const x = box.left + box.width * 0.7;
    // Whether the page is scrolling, from its first scroll to the end of
    // the last, fling included.
    await page.evaluate(() => {
      window.scrolling = false;
      addEventListener("scroll", () => (window.scrolling = true), { passive: true });
      addEventListener("scrollend", () => (window.scrolling = false));
    });
    const touch = page.touchscreen;
    await touch.touchStart(x, box.top + box.height * 0.7);
    // It drifts sideways by more than a tap's slop, far less than it runs.
    for (const share of [0.6, 0.5, 0.4, 0.3]) await touch.touchMove(x + 12, box.top + box.height * share);
    await touch.touchEnd();
    const updates = await page.evaluate(() => document.body.dataset.updates);
    assert.equal(await page.evaluate(() => document.getElementById("explore").dataset.picking ?? ""), "");
    assert.equal((await shown(page)).fields[5], before, "a vertical swipe leaves S as it was");
    assert.equal(await page.evaluate(() => document.body.dataset.updates), updates);
    // The swipe may have scrolled the page, even the plot out of view, and
    // it may still be moving: once the scroll has ended and two frames in
    // a row show the plot in the same place, the plot is brought back into
    // view and the tap goes where it then is.
    const rest = await page.waitForFunction(
      () => {
        const svg = document.querySelector("#explore-plot svg");
        const box = svg.getBoundingClientRect();
        const place = `${scrollX} ${scrollY} ${box.left} ${box.top}`;
        const still = window.plotPlace === place && !window.scrolling;
        window.plotPlace = place;
        if (!still) return false;
        svg.scrollIntoView({ block: "center", behavior: "instant" });
        const { left, top, width, height } = svg.getBoundingClientRect();
        return { left, top, width, height };
      },
      { polling: "raf" },
    );
    const resting = await rest.jsonValue();
    await act(page, () => page.touchscreen.tap(resting.left + resting.width * 0.7, resting.top + resting.height * 0.5));
    await untilPicked(page, "S");
    assert.notEqual((await shown(page)).fields[5], before, "a tap sets S");
    await closePage(page);
  });

  it("plots the range typed in Explore, from and to", async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 } });
    await act(page, () => page.select("#explore-field", "S"));
    await page.waitForFunction(() => document.getElementById("explore-plot").dataset.from);
    await typeExploreRange(page, "2", "9", "9");
    const range = await page.evaluate(() => {
      const plot = document.getElementById("explore-plot");
      return [plot.dataset.from, plot.dataset.to, document.getElementById("explore-from").value];
    });
    assert.deepEqual(range, ["2", "9", "2"]);
    // A narrower window draws the plot and the drawing again, over the
    // range typed.
    const drawn = await page.$eval("#drawing", (drawing) => Number(drawing.dataset.width));
    await page.setViewport({ width: 1000, height: 900 });
    await untilDrawnAnew(page, drawn);
    const narrower = await page.$eval("#explore-plot", (plot) => [plot.dataset.from, plot.dataset.to]);
    assert.deepEqual(narrower, ["2", "9"], "the range typed, at the new width");
    await closePage(page);
  });

  it("takes back the last change that Explore or Compute L made with Undo", async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 } });
    assert.equal(await page.$eval("#undo", (button) => button.disabled), true, "nothing to take back");
    await act(page, () => page.select("#explore-field", "S"));
    await page.waitForFunction(() => document.querySelector("#explore-row-S button"));
    await act(page, () => page.click("#explore-row-S button"));
    let view = await shown(page);
    assert.notDeepEqual([view.fields[5], view.fields[7]], ["6", "7"], "the table sets S and L");
    await act(page, () => page.click("#compute-L"));
    const computed = (await shown(page)).fields[7];
    await act(page, () => page.click("#undo"));
    assert.deepEqual([(await shown(page)).fields[5], (await shown(page)).fields[7]], [view.fields[5], view.fields[7]]);
    assert.equal(
      (await shown(page)).message,
      "The last change that Explore, Compute L, Open or a link made is taken back.",
    );
    await act(page, () => page.click("#undo"));
    view = await shown(page);
    assert.deepEqual([view.fields[5], view.fields[7]], ["6", "7"], `back to the example from ${computed}`);
    assertShowsNative(view, EXAMPLE, "the example again");
    assert.equal(await page.$eval("#undo", (button) => button.disabled), true);
    await closePage(page);
  });

  // Undo once the change given is made: the worked example again, and
  // nothing more to take back.
  const undone = async (page, what) => {
    await act(page, () => page.click("#undo"));
    const view = await shown(page);
    assertShowsNative(view, EXAMPLE, `the example again after ${what}`);
    assert.equal(view.message, "The last change that Explore, Compute L, Open or a link made is taken back.");
    assert.equal(await page.$eval("#undo", (button) => button.disabled), true, `nothing more after ${what}`);
  };

  it("takes back what Open made with Undo", async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 } });
    await openFile(page, "dadoscp.txt", withValue("CG", "45"));
    assertShowsNative(await shown(page), withValue("CG", "45"), "the file opened");
    await undone(page, "Open");
    await closePage(page);
  });

  it("takes back what a link made with Undo", async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 } });
    await followLink(page, linkWith({ CG: "47.5", S: "8" }));
    assert.deepEqual([(await shown(page)).fields[5], (await shown(page)).fields[10]], ["8", "47.5"], "the link");
    await undone(page, "a link");
    await closePage(page);
  });
}
