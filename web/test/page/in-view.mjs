// What matters in view where one looks: the verdict while a field is typed
// in on a short laptop screen, its compact bar whenever the verdict is out
// of view at any width, the notice of a design not taken at the top with
// what is shown instead marked as such, a field's error under its entry,
// and Open near the top.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { linkWith } from "./designs.mjs";
import { PAGE, PATIENCE } from "./setup.mjs";
import { act, followLink, settle, shown } from "./signals.mjs";

// Whether the element is on screen, whole.
export const wholeInView = (page, selector) =>
  page.$eval(selector, (node) => {
    const box = node.getBoundingClientRect();
    return box.height > 0 && box.top >= -0.5 && box.bottom <= window.innerHeight + 0.5;
  });

// The page's own signal that the compact bar is shown or not: whether the
// verdict is whole on screen, as the page last saw it.
const untilBar = (page, state) =>
  page.waitForFunction(
    (wanted) => document.getElementById("summary").dataset.verdict === wanted,
    { timeout: PATIENCE, polling: "mutation" },
    state,
  );

const shownAsBlock = (page, selector) => page.$eval(selector, (node) => getComputedStyle(node).display !== "none");

// Types the text over a field's, with the keyboard, one key at a time,
// each answered.
async function typeOver(page, name, text) {
  await page.focus(`#field-${name}`);
  await page.$eval(`#field-${name}`, (input) => input.select());
  for (const key of text) await act(page, () => page.keyboard.type(key));
}

// A nose shape that is none of the three: a link the page cannot take.
const REFUSED = linkWith({ T: "4" });
const LINK_NOTICE = /^This link was not loaded: /;
const NOT_THE_LINK = "Not the link's design: this is the worked example.";

export function inViewTests({ openPage }) {
  it("keeps the verdict whole on screen while CG is typed on short laptop screens", async () => {
    for (const [width, height] of [
      [1366, 650],
      [1366, 625],
      [1280, 600],
      [1024, 600],
      [1280, 560],
      [1024, 560],
    ]) {
      const page = await openPage(PAGE, { viewport: { width, height } });
      await settle(page);
      await typeOver(page, "CG", "48");
      assert.match((await shown(page)).verdict, /^Unstable/, `${width} × ${height}`);
      assert.ok(await wholeInView(page, "#field-CG"), `${width} × ${height}: CG in view`);
      assert.ok(await wholeInView(page, "#verdict"), `${width} × ${height}: the verdict whole in view`);
      await closePage(page);
    }
  });

  it("shows the compact bar over the page whenever the verdict is out of view, at any width", async () => {
    for (const [width, height] of [
      [1920, 500],
      [1280, 480],
      [1024, 400],
    ]) {
      const name = `${width} × ${height}`;
      const page = await openPage(PAGE, { viewport: { width, height } });
      await settle(page);
      await untilBar(page, "in");
      assert.equal(await shownAsBlock(page, "#summary"), false, `${name}: no bar with the verdict in view`);
      await typeOver(page, "CG", "48");
      await untilBar(page, "out");
      assert.equal(await wholeInView(page, "#verdict"), false, `${name}: the verdict scrolled away`);
      assert.ok(await wholeInView(page, "#summary"), `${name}: the bar in view`);
      const view = await shown(page);
      assert.equal(view.summary, "Unstable: -0.159 calibers, -1.08 % of the length.", name);
      // The bar stands over the page: the field typed in is not under it.
      const [bar, field] = await Promise.all(
        ["#summary", "#field-CG"].map((id) => page.$eval(id, (node) => node.getBoundingClientRect().toJSON())),
      );
      assert.ok(field.top >= bar.bottom - 0.5, `${name}: CG below the bar`);
      await page.evaluate(() => window.scrollTo(0, 0));
      await untilBar(page, "in");
      assert.equal(await shownAsBlock(page, "#summary"), false, `${name}: the verdict in view, no bar`);
      // Half the verdict in view is not the verdict in view: the bar stands.
      await page.evaluate(() => {
        const { top, height } = document.getElementById("verdict").getBoundingClientRect();
        window.scrollBy(0, top + height / 2);
      });
      await untilBar(page, "out");
      assert.equal(await wholeInView(page, "#verdict"), false, `${name}: half the verdict in view`);
      await closePage(page);
    }
  });

  it("gives a refused link's notice at the top, in view, and marks what is shown as not the link's design", async () => {
    for (const [width, height] of [
      [1280, 800],
      [390, 844],
      [320, 568],
      [320, 480],
    ]) {
      const name = `${width} × ${height}`;
      const page = await openPage(PAGE + REFUSED, { viewport: { width, height } });
      await settle(page);
      const view = await shown(page);
      assert.match(view.message, LINK_NOTICE, name);
      assert.ok(await wholeInView(page, "#message"), `${name}: the notice in view`);
      assert.equal(await page.$eval("#instead", (node) => node.textContent), NOT_THE_LINK, name);
      assert.equal(view.summary, `${NOT_THE_LINK} Stable: 3.09 calibers, 21 % of the length.`, name);
      // Where the verdict is in view, the mark stands above it in view too;
      // elsewhere the bar at the top carries it.
      if (width >= 1024) assert.ok(await wholeInView(page, "#instead"), `${name}: the mark in view`);
      else assert.ok(await wholeInView(page, "#summary"), `${name}: the bar with the mark in view`);
      // A design typed is one's own.
      await typeOver(page, "CG", "36");
      assert.equal(await page.$eval("#instead", (node) => node.textContent), "", name);
      assert.equal((await shown(page)).summary, "Stable: 2.84 calibers, 19.3 % of the length.", name);
      await closePage(page);
    }
  });

  it("marks a design kept from the last visit, or the one shown, in place of a refused link or kept design", async () => {
    // A kept design that the page cannot take: the example instead.
    const keptBad = await openPage(PAGE, {
      viewport: { width: 390, height: 844 },
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          if (location.protocol === "file:") localStorage.setItem("cpstab.design", "LL=10&T=9&N=3");
        }),
    });
    let view = await shown(keptBad);
    assert.match(view.message, /^The design kept from your last visit was not loaded: /);
    assert.ok(await wholeInView(keptBad, "#message"), "the kept design's notice in view");
    assert.equal(
      await keptBad.$eval("#instead", (node) => node.textContent),
      "Not the design kept from your last visit: this is the worked example.",
    );
    await closePage(keptBad);

    // A kept design, and a link refused: the kept one instead.
    const keptGood = await openPage(PAGE + REFUSED, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          if (location.protocol === "file:" && !sessionStorage.getItem("kept")) {
            sessionStorage.setItem("kept", "1");
            localStorage.setItem("cpstab.design", "LL=10&T=2&N=3&A=8&B=4&S=6&M=5&L=7&YFO=50&D=4&CG=42&DMAX=4");
          }
        }),
    });
    view = await shown(keptGood);
    assert.equal(view.fields[10], "42");
    assert.equal(
      await keptGood.$eval("#instead", (node) => node.textContent),
      "Not the link's design: this is the design kept from your last visit.",
    );
    // A refused link followed into the open page, scrolled to its end:
    // its notice is brought into view, and the design stays, marked.
    await typeOver(keptGood, "CG", "40");
    await keptGood.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
    await followLink(keptGood, REFUSED);
    view = await shown(keptGood);
    assert.match(view.message, LINK_NOTICE);
    assert.equal(view.fields[10], "40");
    assert.ok(await wholeInView(keptGood, "#message"), "the notice brought into view");
    assert.equal(
      await keptGood.$eval("#instead", (node) => node.textContent),
      "Not the link's design: this is the design you had before.",
    );
    await closePage(keptGood);
  });

  it("brings a field's error into view under its entry, and has Open on the first screen", async () => {
    for (const [width, height] of [
      [1280, 600],
      [390, 844],
      [320, 568],
    ]) {
      const name = `${width} × ${height}`;
      const page = await openPage(PAGE, { viewport: { width, height } });
      await settle(page);
      const first = await page.evaluate(() => {
        const open = document.getElementById("open").getBoundingClientRect();
        const field = document.getElementById("field-LL").getBoundingClientRect();
        return { bottom: open.bottom, beforeFields: open.bottom <= field.top };
      });
      assert.ok(first.bottom <= height, `${name}: Open on the first screen, at ${first.bottom}`);
      assert.ok(first.beforeFields, `${name}: Open above the fields`);
      // Every button above the figure is whole: nothing drawn over its
      // corners, each looked at in the middle of the screen.
      const covered = await page.$$eval(".actions button", (buttons) =>
        buttons
          .filter((button) => button.getClientRects().length)
          .filter((button) => {
            button.scrollIntoView({ block: "center" });
            const box = button.getBoundingClientRect();
            return [
              [box.left + 2, box.top + 2],
              [box.right - 2, box.bottom - 2],
              [box.left + 2, box.bottom - 2],
            ].some(([x, y]) => !button.contains(document.elementFromPoint(x, y)));
          })
          .map((button) => button.id),
      );
      assert.deepEqual(covered, [], `${name}: buttons covered`);
      for (const field of ["YFO", "CG"]) {
        // The entry at the foot of the screen.
        await page.focus(`#field-${field}`);
        await page.$eval(`#field-${field}`, (input) => {
          const box = input.getBoundingClientRect();
          window.scrollBy(0, box.bottom - window.innerHeight + 2);
        });
        await page.keyboard.press("End");
        await act(page, () => page.keyboard.type("x"));
        assert.ok((await shown(page)).fieldErrors[field], `${name}: ${field} has an error`);
        assert.ok(await wholeInView(page, `#field-${field}-error`), `${name}: ${field}'s error in view`);
        // Right under the entry, before the field's meaning.
        const [entry, error, meaning] = await Promise.all(
          [`#field-${field}`, `#field-${field}-error`, `#field-${field}-meaning`].map((id) =>
            page.$eval(id, (node) => node.getBoundingClientRect().toJSON()),
          ),
        );
        assert.ok(error.top >= entry.bottom && error.bottom <= meaning.top, `${name}: ${field}'s error under it`);
        await act(page, () => page.keyboard.press("Backspace"));
        assert.equal((await shown(page)).fieldErrors[field], "", `${name}: ${field} as it was`);
      }
      await closePage(page);
    }
  });
}
