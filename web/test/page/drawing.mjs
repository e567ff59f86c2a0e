// The drawing: readable at a phone's width, made again for a new width, and
// made of SVG elements that nothing can run in, whatever the page program's
// answer holds.
import assert from "node:assert/strict";
import { it } from "node:test";
import { closePage } from "./browser.mjs";
import { linkWith } from "./designs.mjs";
import { PAGE } from "./setup.mjs";
import { act, followLink, setField, settle, untilDrawnAnew } from "./signals.mjs";

export function drawingTests({ openPage }) {
  {
    const designs = [
      [
        "examples/unstable",
        linkWith({ T: "1", A: "7", B: "3", S: "2.5", M: "4", L: "3.2", D: "3.3", CG: "45", DMAX: "3.3" }),
      ],
      [
        "long and thin, 100 diameters",
        linkWith({
          LL: "30",
          N: "4",
          A: "6",
          B: "3",
          S: "3",
          M: "2",
          L: "3.2",
          YFO: "194",
          D: "2",
          CG: "120",
          DMAX: "2",
        }),
      ],
      ["with advice", linkWith({ CG: "60", L: "20" })],
      ["long numbers", linkWith({ CG: "35.000000000000014210854715202", S: "6.0000000000000008881784197001" })],
      ["the worked example", linkWith({})],
    ];
    for (const width of [320, 390])
      for (const [name, link] of designs)
        it(`draws every label and caption line at least 12 pixels high at ${width} pixels: ${name}`, async () => {
          // Drawn again for the design a link gives, or the worked
          // example as the page opens on it.
          const page = await openPage(PAGE, { viewport: { width, height: 800 } });
          if (link !== linkWith({})) await followLink(page, link);
          await settle(page);
          const sizes = await page.evaluate(() => ({
            drawing: [...document.querySelectorAll("#drawing svg text")].map((text) => [
              text.textContent,
              Number(text.getAttribute("font-size")) * text.getScreenCTM().a,
            ]),
            caption: [...document.querySelectorAll("#caption li")].map((line) => [
              line.textContent,
              parseFloat(getComputedStyle(line).fontSize),
            ]),
            overflow: document.documentElement.scrollWidth - window.innerWidth,
          }));
          assert.ok(sizes.drawing.length >= 5 && sizes.caption.length >= 4, `${name}: labels and caption`);
          for (const [text, size] of [...sizes.drawing, ...sizes.caption])
            assert.ok(size >= 12, `${width} px, ${name}: "${text.slice(0, 40)}" is ${size} px high`);
          assert.ok(
            sizes.overflow <= 0,
            `${width} px, ${name}: the page is ${sizes.overflow} px wider than the window`,
          );
          await closePage(page);
        });
  }

  it("makes the drawing again for the new width when the window changes", async () => {
    const page = await openPage(PAGE, { viewport: { width: 1280, height: 800 } });
    await settle(page);
    const wide = await page.$eval("#drawing", (drawing) => Number(drawing.dataset.width));
    await page.setViewport({ width: 390, height: 844 });
    // The drawing's own signal: the width it was made for, now the new one.
    await untilDrawnAnew(page, wide);
    const sizes = await page.$$eval("#drawing svg text", (texts) =>
      texts.map((text) => [text.textContent, Number(text.getAttribute("font-size")) * text.getScreenCTM().a]),
    );
    for (const [text, size] of sizes) assert.ok(size >= 12, `"${text.slice(0, 40)}" is ${size} px high`);
    await closePage(page);
  });

  it("shows each change by one run of the page program, the drawing as SVG elements that nothing can run in", async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          const instantiate = WebAssembly.instantiate;
          window.runs = 0;
          WebAssembly.instantiate = (...args) => {
            window.runs += 1;
            return instantiate(...args);
          };
        }),
    });
    await page.evaluate(() => (window.runs = 0));
    await page.focus("#field-CG");
    await act(page, () => page.keyboard.type("1"));
    assert.equal(await page.evaluate(() => window.runs), 1, "one program run a keystroke");
    const drawing = await page.evaluate(() => ({
      images: document.images.length,
      elements: [...new Set([...document.querySelectorAll("#drawing *")].map((node) => node.localName))].sort(),
      handlers: [...document.querySelectorAll("#drawing *")]
        .flatMap((node) => [...node.attributes].map((a) => a.name))
        .filter((name) => name.startsWith("on") || name.includes("href")),
    }));
    assert.deepEqual(drawing.images, 0);
    assert.deepEqual(drawing.elements, ["circle", "g", "line", "path", "polygon", "rect", "svg", "text", "title"]);
    assert.deepEqual(drawing.handlers, []);
    await closePage(page);
  });

  it("copies of a drawing only the elements and attributes that the drawing program writes", async () => {
    // The page program's answer, as the page reads it, with a drawing that
    // holds what the drawing program never writes.
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          const parse = JSON.parse;
          JSON.parse = (...args) => {
            const value = parse(...args);
            if (window.spoil && value && value.drawing && value.drawing.svg)
              value.drawing.svg = value.drawing.svg
                .replace(
                  "<title>",
                  '<script>window.pwned = 1</script><foreignObject><p xmlns="http://www.w3.org/1999/xhtml">p</p></foreignObject><image href="https://example.com/x.png" width="9" height="9"/><title>',
                )
                .replace("<rect ", '<rect onclick="window.pwned = 2" style="display: none" ');
            return value;
          };
        }),
    });
    await page.evaluate(() => (window.spoil = true));
    await setField(page, "CG", "36");
    const drawing = await page.evaluate(() => {
      const all = [...document.querySelectorAll("#drawing *")];
      return {
        elements: [...new Set(all.map((node) => node.localName))].sort(),
        attributes: [...new Set(all.flatMap((node) => [...node.attributes].map((a) => a.name)))].filter(
          (name) => name.startsWith("on") || name === "style" || name.includes("href"),
        ),
        rects: all.filter((node) => node.localName === "rect").length,
      };
    });
    assert.deepEqual(drawing.elements, ["circle", "g", "line", "path", "polygon", "rect", "svg", "text", "title"]);
    assert.deepEqual(drawing.attributes, []);
    assert.equal(drawing.rects, 2, "the background and the body, attributes filtered");
    assert.equal(await page.evaluate(() => window.pwned ?? null), null);
    // The page's policy refuses the handler and the style where the parser
    // meets them, and the browser says so.
    page.trouble = page.trouble.filter(
      (line) =>
        !/^console error: .* violates the following Content Security Policy directive .* The action has been blocked\.$/.test(
          line,
        ),
    );
    await closePage(page);
  });
}
