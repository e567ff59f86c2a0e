// The layout at phone and desktop widths, the verdict in view while a field
// is edited, the live region and the drawing's text, and what axe-core
// finds.
import assert from "node:assert/strict";
import { join } from "node:path";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { NAMES } from "./designs.mjs";
import { AXE, PAGE, screenshots } from "./setup.mjs";
import { act, setField, settle, shown } from "./signals.mjs";

const boxesOf = (page, ids) =>
  page.evaluate(
    (names) =>
      Object.fromEntries(names.map((id) => [id, document.getElementById(id).getBoundingClientRect().toJSON()])),
    ids,
  );

// Whether the element is on screen, whole: within what the browser shows of
// the page, which with a phone's keyboard up may be less than its viewport.
const inView = (page, id) =>
  page.evaluate((name) => {
    const box = document.getElementById(name).getBoundingClientRect();
    const top = window.visualViewport ? window.visualViewport.offsetTop : 0;
    const height = window.visualViewport ? window.visualViewport.height : window.innerHeight;
    return box.height > 0 && box.top >= top - 0.5 && box.bottom <= top + height + 0.5;
  }, id);

export function layoutTests({ kind, openPage }) {
  for (const width of [1024, 1280])
    it(`keeps the verdict, the drawing and the results beside the fields at ${width} pixels`, async () => {
      const page = await openPage(PAGE, { viewport: { width, height: 800 } });
      await settle(page);
      for (const field of ["LL", "CG", "DMAX"]) {
        await page.focus(`#field-${field}`);
        const boxes = await boxesOf(page, ["fields", "results", "verdict", "drawing", "report"]);
        assert.ok(boxes.fields.right <= boxes.results.left, `${width} px: the fields beside the results`);
        for (const id of ["verdict", "drawing", "report"])
          assert.ok(
            boxes[id].top >= 0 && boxes[id].bottom <= 800 && boxes[id].height > 0,
            `${width} px, ${field} focused: ${id} at ${JSON.stringify(boxes[id])}`,
          );
      }
      await closePage(page);
    });

  // 400 pixels high: a phone's screen with its keyboard up, where the
  // browser makes the page's viewport that high.
  for (const viewport of [
    { width: 390, height: 844 },
    { width: 320, height: 568 },
    { width: 390, height: 400 },
  ]) {
    const name = `${viewport.width} × ${viewport.height}`;
    it(`keeps the verdict in view on a phone while any field is focused, at ${name}`, async () => {
      const page = await openPage(PAGE, { viewport });
      await settle(page);
      for (const field of NAMES) {
        await page.focus(`#field-${field}`);
        assert.ok(await inView(page, "summary"), `${name}, ${field} focused: the verdict in view`);
        assert.ok(await inView(page, `field-${field}`), `${name}: ${field} in view`);
        const boxes = await boxesOf(page, ["summary", `field-${field}`]);
        assert.ok(
          boxes[`field-${field}`].top >= boxes.summary.bottom - 0.5,
          `${name}: ${field} below the verdict's bar`,
        );
      }
      assert.equal((await shown(page)).summary, "Stable: 3.09 calibers, 21 % of the length.");
      await closePage(page);
    });

    it(`keeps the verdict in view on a phone while fields are typed in, at ${name}`, async () => {
      const page = await openPage(PAGE, { viewport });
      await settle(page);
      await page.focus("#field-DMAX");
      await page.keyboard.press("End");
      await act(page, () => page.keyboard.type("5"));
      const view = await shown(page);
      assert.equal(view.fields[11], "45");
      assert.equal(view.summary, "Stable: 3.09 calibers, 21 % of the length.", "DMAX is in no calculation");
      await page.focus("#field-CG");
      await page.keyboard.press("End");
      await act(page, () => page.keyboard.type("9"));
      // CG 359 on a rocket of 59: the centre of gravity off the rocket.
      assert.equal(
        (await shown(page)).summary,
        "Unstable: -77.9 calibers, the centre of gravity lies outside the rocket.",
      );
      assert.ok(await inView(page, "summary"), `${name}: the new verdict in view`);
      // The drawing and the results follow the fields.
      const boxes = await boxesOf(page, ["fields", "verdict", "drawing", "report"]);
      for (const id of ["verdict", "drawing", "report"])
        assert.ok(boxes[id].top >= boxes.fields.bottom, `${name}: ${id} after the fields`);
      await closePage(page);
    });
  }
  // Zoomed in, as when a phone's browser keeps the page's viewport and
  // moves what is on screen within it for the keyboard; Chromium's
  // protocol sets the scale.
  if (kind !== "firefox")
    it("keeps the verdict on a phone's screen zoomed in while a field is focused", async () => {
      const page = await openPage(PAGE, { viewport: { width: 390, height: 844, isMobile: true, hasTouch: true } });
      const protocol = await page.createCDPSession();
      await protocol.send("Emulation.setPageScaleFactor", { pageScaleFactor: 2 });
      for (const field of ["CG", "YFO", "LL"]) {
        await page.focus(`#field-${field}`);
        await page.$eval(`#field-${field}`, (input) => input.scrollIntoView({ block: "center" }));
        await page.waitForFunction(
          () =>
            getComputedStyle(document.documentElement).getPropertyValue("--visual-top").trim() ===
            `${Math.max(0, visualViewport.offsetTop)}px`,
          { polling: "raf" },
        );
        const offset = await page.evaluate(() => visualViewport.offsetTop);
        assert.ok(field === "LL" || offset > 0, `${field}: the screen shows part of the page's viewport`);
        assert.ok(await inView(page, "summary"), `zoomed in, ${field} focused: the verdict on screen`);
      }
      await closePage(page);
    });

  it("gives the drawing's centres and margin as its text", async () => {
    const page = await openPage();
    const view = await shown(page);
    assert.equal(
      view.drawingText,
      "The rocket to scale: the centre of gravity at 35, the centre of pressure at 47.3645868939762. Stable: 3.09 calibers, 21 % of the length.",
    );
    await closePage(page);
  });

  it("announces the verdict alone, once per change", async () => {
    const page = await openPage();
    const live = await page.evaluate(() => {
      const region = document.getElementById("announce");
      window.announced = [];
      new MutationObserver(() => window.announced.push(region.textContent)).observe(region, {
        childList: true,
        characterData: true,
        subtree: true,
      });
      return { polite: region.getAttribute("aria-live"), others: document.querySelectorAll("[aria-live]").length };
    });
    assert.deepEqual(live, { polite: "polite", others: 1 }, "one live region");
    const announcements = () => page.evaluate(() => window.announced.splice(0));
    await setField(page, "CG", "35.0001");
    assert.deepEqual(await announcements(), [], "the same verdict is not said again");
    await setField(page, "CG", "60");
    await shown(page);
    assert.deepEqual(await announcements(), ["Unstable: -3.16 calibers, -21.4 % of the length."]);
    await setField(page, "CG", "60.0");
    assert.deepEqual(await announcements(), []);
    await setField(page, "S", "12 5");
    assert.deepEqual(await announcements(), ['No results: S must be one number: "12 5" holds two.']);
    await closePage(page);
  });

  for (const language of ["en", "pt"])
    for (const scheme of ["light", "dark"])
      for (const width of [320, 390, 768, 1280])
        it(`has no violation that axe-core finds at ${width} pixels in the ${scheme} scheme, ${language}`, async () => {
          const page = await openPage(PAGE, { scheme, language, viewport: { width, height: 844 } });
          await settle(page);
          // Through the browser's protocol: the page's own policy stays.
          await page.evaluate(AXE);
          const found = await page.evaluate(async () => {
            const results = await window.axe.run(document, { resultTypes: ["violations"] });
            return results.violations.map(
              (violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`,
            );
          });
          assert.deepEqual(found, [], `${language}, ${scheme}, ${width} px`);
          await closePage(page);
        });

  const sizes = [
    [320, 568],
    [390, 844],
    [768, 1024],
    [1280, 800],
  ];
  for (const scheme of ["light", "dark"])
    for (const [width, height] of sizes)
      it(`shows the verdict in view at ${width} × ${height} pixels in the ${scheme} scheme, and the drawing from 1024`, async () => {
        const page = await openPage(PAGE, { scheme, viewport: { width, height } });
        await settle(page);
        await page.screenshot({ path: join(screenshots(), `${kind}-${scheme}-${width}.png`) });
        assert.ok(
          (await inView(page, "summary")) || (await inView(page, "verdict")),
          `${scheme}, ${width} px: the verdict in view`,
        );
        if (width >= 1024)
          for (const id of ["verdict", "drawing", "report"])
            assert.ok(await inView(page, id), `${scheme}, ${width} px: ${id} in view`);
        if (width === 390 && scheme === "light") {
          await page.focus("#field-CG");
          await page.screenshot({ path: join(screenshots(), `${kind}-light-390-focused.png`) });
          assert.ok(await inView(page, "summary"), "390 px, CG focused: the verdict in view");
        }
        await closePage(page);
      });
}
