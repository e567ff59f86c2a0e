// The page's figures in headless Chromium, each beside its floor measured
// in the same run: from a keystroke to the next frame that shows the new
// verdict and drawing, and from the start of the navigation to the frame
// that shows the first results (the floor's: its first paint) on a first
// visit, and on a return with the design kept, and from a
// change of Explore's field or an arrow key on its plot to the frame that
// shows the new plot, at normal speed and with the CPU slowed 4 times. The
// floor is an empty page of the same size that shows one new drawing of
// the same bytes per keystroke by the same means (parsed as SVG and copied
// element by element, as the page does). Also the page's size and the time
// of one run of its program. Prints one "name: value" line a figure, and
// last the ratios to the floors beside the bounds the page aims at, which
// a slow phone would feel past: a keystroke within 1.5 times its floor's
// median, the first results within twice the floor's first paint.
//
// usage: node bench.mjs PAGE CHROMIUM
import { mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import * as esbuild from "esbuild";
import puppeteer from "puppeteer-core";

const [pagePath, chromium] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const KEYS = 200;
const VIEWPORT = { width: 1280, height: 800 };
const FRAME = 1000 / 60;
// The bounds the page aims at, as ratios to the floors.
const KEY_AIM = 1.5;
const FIRST_AIM = 2;
// The core's table of the fields that the page's scripts import, which the
// build prints beside the page.
const fieldTable = {
  name: "fields",
  setup(build) {
    build.onResolve({ filter: /^cpstab:fields$/ }, () => ({ path: join(dirname(pagePath), "cpstab-fields.json") }));
  },
};

// The floor's page: one field, and on every change the same drawing shown
// anew by the page's own means.
async function floorPage(folder, svg, width) {
  const entry = join(folder, "floor.js");
  writeFileSync(
    entry,
    `import { parseDrawing } from ${JSON.stringify(join(here, "src", "view.js"))};
     const svg = ${JSON.stringify(svg)};
     const host = document.getElementById("drawing");
     const show = () => host.replaceChildren(parseDrawing(svg));
     document.getElementById("field").addEventListener("input", () => {
       show();
     });
     show();
     document.body.dataset.ready = "true";`,
  );
  const bundle = await esbuild.build({
    entryPoints: [entry],
    bundle: true,
    format: "iife",
    write: false,
    plugins: [fieldTable],
  });
  const path = join(folder, "floor.html");
  writeFileSync(
    path,
    `<!DOCTYPE html><html><head><meta charset="utf-8"><style>#drawing{width:${width}px}#drawing svg{display:block;width:100%;height:auto}</style></head>` +
      `<body><input id="field" value="35"><div id="drawing"></div><script>${bundle.outputFiles[0].text.replaceAll("</script", "<\\/script")}</script></body></html>`,
  );
  return path;
}

const median = (values) => values[values.length >> 1];
const sortedMedian = (values) => median([...values].sort((a, b) => a - b));
const p90 = (values) => values[Math.floor(values.length * 0.9)];

// Keystrokes into a field, each timed from the input event's time stamp
// to the next frame after the page has shown the new drawing, and with it
// the verdict: the rendering of that frame done, when a message posted
// from its animation frame arrives.
async function keystrokes(page, field) {
  await page.evaluate((id) => {
    const input = document.getElementById(id);
    window.keyTimes = [];
    // Before the page's own listener, whose answer may be shown before the
    // event reaches a listener after it.
    document.addEventListener(
      "input",
      (event) => {
        const start = event.timeStamp;
        // The new drawing is shown with the verdict, in the same task: a
        // new copy, or the values that differ changed in the one shown.
        const observer = new MutationObserver(() => {
          observer.disconnect();
          requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => window.keyTimes.push(performance.now() - start);
            channel.port2.postMessage(null);
          });
        });
        observer.observe(document.getElementById("drawing"), {
          childList: true,
          subtree: true,
          attributes: true,
          characterData: true,
        });
      },
      true,
    );
    input.focus();
    input.setSelectionRange(input.value.length, input.value.length);
  }, field);
  for (let i = 0; i < KEYS; ++i) {
    await page.keyboard.press(i % 2 ? "Backspace" : "7");
    await page
      .waitForFunction((n) => window.keyTimes.length > n, { polling: 2, timeout: 10000 }, i)
      .catch(async (error) => {
        throw new Error(
          `key ${i}: ${JSON.stringify(await page.evaluate(() => [window.keyTimes.length, document.body.dataset.updates, document.activeElement.id, document.visibilityState]))}`,
        );
      });
  }
  const times = (await page.evaluate(() => window.keyTimes)).sort((a, b) => a - b);
  return { median: median(times), p90: p90(times) };
}

// Explore: a change of the field explored (S and CG in turn), and an
// arrow key on its plot (right and left in turn), each timed from its
// event to the next frame after the page has shown the new plot.
const CHANGES = 100;
async function explores(page) {
  await page.evaluate(() => {
    window.exploreTimes = [];
    const plot = document.getElementById("explore-plot");
    const time = (event) => {
      const start = event.timeStamp;
      const observer = new MutationObserver(() => {
        observer.disconnect();
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => window.exploreTimes.push(performance.now() - start);
          channel.port2.postMessage(null);
        });
      });
      observer.observe(plot, { childList: true });
    };
    document.addEventListener("change", (event) => event.target.id === "explore-field" && time(event), true);
    plot.addEventListener("keydown", time, true);
  });
  const measure = async (count, act) => {
    const first = await page.evaluate(() => window.exploreTimes.length);
    for (let i = 0; i < count; ++i) {
      await act(i);
      await page.waitForFunction((n) => window.exploreTimes.length > n, { polling: 2, timeout: 10000 }, first + i);
    }
    const times = (await page.evaluate((n) => window.exploreTimes.slice(n), first)).sort((a, b) => a - b);
    return { median: median(times), p90: p90(times) };
  };
  const fields = await measure(CHANGES, (i) => page.select("#explore-field", i % 2 ? "CG" : "S"));
  await page.select("#explore-field", "S");
  await page.waitForFunction(() => document.getElementById("explore-plot").getAttribute("aria-valuenow") === "6");
  await page.focus("#explore-plot");
  const keys = await measure(CHANGES, (i) => page.keyboard.press(i % 2 ? "ArrowLeft" : "ArrowRight"));
  return { fields, keys };
}

// The time from the start of the navigation to the frame that shows the
// first results: the rendering of the next frame after the page says it
// shows its first design (the floor, that it is ready) done, when a message
// posted from its animation frame arrives. Set before the page's own script
// runs.
function watchFirstFrame() {
  const observer = new MutationObserver(() => {
    const data = document.body?.dataset;
    if (!data || (data.ready !== "true" && !data.updates)) return;
    observer.disconnect();
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        window.firstFrame = performance.now();
      };
      channel.port2.postMessage(null);
    });
  });
  observer.observe(document, { subtree: true, attributes: true, attributeFilter: ["data-ready", "data-updates"] });
}

// A page opened in the browser or one of its contexts, once it is ready
// and the frame that showed its first results is drawn.
async function open(browser, path, rate) {
  const page = await browser.newPage();
  await page.setViewport(VIEWPORT);
  const protocol = await page.createCDPSession();
  await protocol.send("Emulation.setCPUThrottlingRate", { rate });
  await page.evaluateOnNewDocument(watchFirstFrame);
  await page.bringToFront();
  await page.goto(pathToFileURL(path).href);
  // The first paint's entry comes once the frame is presented, which may
  // be after the page is ready.
  await page.waitForFunction(
    () =>
      window.firstFrame > 0 &&
      document.body.dataset.ready === "true" &&
      performance.getEntriesByName("first-contentful-paint").length > 0,
    { timeout: 60000 },
  );
  return page;
}

// A page's first paint and the frame that shows its first results, each
// the median of a few openings: each a first visit, in a context of its
// own (no kept design), unless returning, in the browser's own context,
// where the page opened before has kept its design.
const OPENINGS = 5;
async function openings(browser, path, rate, { returning = false } = {}) {
  const paints = [];
  const frames = [];
  for (let i = 0; i < OPENINGS; ++i) {
    const context = returning ? null : await browser.createBrowserContext();
    const page = await open(context ?? browser, path, rate);
    const [paint, frame] = await page.evaluate(() => [
      performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? NaN,
      window.firstFrame,
    ]);
    paints.push(paint);
    frames.push(frame);
    await page.close();
    await context?.close();
  }
  return { paint: sortedMedian(paints), frame: sortedMedian(frames), frames: [...frames].sort((a, b) => a - b) };
}

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ["--no-sandbox", "--disable-gpu"],
});
const folder = mkdtempSync(join(tmpdir(), "cpstab-bench-"));
try {
  // The drawing the page shows for the worked example, at its width.
  const first = await open(browser, pagePath, 1);
  const { svg, width } = await first.evaluate(async () => {
    const asked = await window.cpstab.ask();
    return { svg: asked.answer.drawing.svg, width: document.getElementById("drawing").clientWidth };
  });
  const runs = await first.evaluate(async () => {
    const spent = [];
    for (let i = 0; i < 200; ++i) {
      const start = performance.now();
      await window.cpstab.ask();
      spent.push(performance.now() - start);
    }
    return spent.sort((a, b) => a - b);
  });
  // The same with Explore's plot of S and its table in each answer.
  await first.select("#explore-field", "S");
  await first.waitForFunction(() => document.getElementById("explore-plot").getAttribute("aria-valuenow") === "6");
  const exploring = await first.evaluate(async () => {
    const spent = [];
    for (let i = 0; i < 200; ++i) {
      const start = performance.now();
      await window.cpstab.ask();
      spent.push(performance.now() - start);
    }
    return spent.sort((a, b) => a - b);
  });
  await first.close();
  const floor = await floorPage(folder, svg, width);

  const ms = (value) => value.toFixed(1);
  console.log(`page size bytes: ${statSync(pagePath).size}`);
  console.log(`page program run ms, cpstab-page: ${ms(median(runs))} (p90 ${ms(p90(runs))}, 200 runs)`);
  console.log(
    `page program run ms, cpstab-page with Explore of S: ${ms(median(exploring))} (p90 ${ms(p90(exploring))}, 200 runs)`,
  );
  const ratios = [];
  for (const rate of [1, 4]) {
    const speed = rate === 1 ? "normal speed" : `CPU slowed ${rate}x`;
    const pageOpenings = await openings(browser, pagePath, rate);
    const floorOpenings = await openings(browser, floor, rate);
    const returnings = await openings(browser, pagePath, rate, { returning: true });
    const shown = await open(browser, pagePath, rate);
    const pageKeys = await keystrokes(shown, "field-CG");
    const explored = await explores(shown);
    await shown.close();
    const empty = await open(browser, floor, rate);
    const floorKeys = await keystrokes(empty, "field");
    await empty.close();
    console.log(
      `page keystroke to frame ms, ${speed}: median ${ms(pageKeys.median)}, p90 ${ms(pageKeys.p90)} ` +
        `(floor median ${ms(floorKeys.median)}, p90 ${ms(floorKeys.p90)}; ${KEYS} keys)`,
    );
    console.log(
      `page first results to frame ms from navigation, ${speed}: median ${ms(pageOpenings.frame)} ` +
        `(range ${ms(pageOpenings.frames[0])} to ${ms(pageOpenings.frames[OPENINGS - 1])}; first paint ${ms(pageOpenings.paint)}; ` +
        `floor first paint ${ms(floorOpenings.paint)}, its drawing's frame ${ms(floorOpenings.frame)}; ${OPENINGS} openings each)`,
    );
    console.log(
      `page first results to frame ms from navigation, returning with a kept design, ${speed}: median ${ms(returnings.frame)} ` +
        `(range ${ms(returnings.frames[0])} to ${ms(returnings.frames[OPENINGS - 1])}; ${OPENINGS} openings)`,
    );
    console.log(
      `page explore change to frame ms, ${speed}: field median ${ms(explored.fields.median)}, p90 ${ms(explored.fields.p90)}; ` +
        `arrow key median ${ms(explored.keys.median)}, p90 ${ms(explored.keys.p90)} ` +
        `(floor median ${ms(floorKeys.median)}; ${CHANGES} changes each)`,
    );
    console.log(
      `ratio page explore change to frame / 60 Hz frame, ${speed}: field median ${(explored.fields.median / FRAME).toFixed(2)}, ` +
        `arrow key median ${(explored.keys.median / FRAME).toFixed(2)}`,
    );
    console.log(
      `ratio page keystroke to frame / 60 Hz frame, ${speed}: median ${(pageKeys.median / FRAME).toFixed(2)}, ` +
        `p90 ${(pageKeys.p90 / FRAME).toFixed(2)}`,
    );
    ratios.push(
      `ratio page keystroke to frame / floor, ${speed}: median ${(pageKeys.median / floorKeys.median).toFixed(2)} (aim at most ${KEY_AIM})`,
      `ratio page first results / floor first paint, ${speed}: ${(pageOpenings.frame / floorOpenings.paint).toFixed(2)} ` +
        `(aim at most ${FIRST_AIM})`,
    );
  }
  for (const line of ratios) console.log(line);
} finally {
  await browser.close();
  rmSync(folder, { recursive: true, force: true });
}
