// The page's figures in headless Chromium: its size, the time from the
// start of its loading to the first results shown, the time of one update
// (a field's change to the new drawing shown) over 200 changes and of one
// run of each of its two programs, beside the floor measured in the same
// page: instantiating and running an empty WASI command module. Prints one
// "name: value" line a figure.
//
// usage: node bench.mjs PAGE CHROMIUM
import { statSync } from "node:fs";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const [pagePath, chromium] = process.argv.slice(2);
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ["--no-sandbox", "--disable-gpu"],
});
try {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForFunction(() => window.cpstab && window.cpstab.firstResults > 0, { timeout: 30000 });
  const figures = await page.evaluate(async () => {
    const field = document.getElementById("field-CG");
    const times = async (count, step) => {
      const spent = [];
      for (let i = 0; i < count; ++i) {
        const start = performance.now();
        await step(i);
        spent.push(performance.now() - start);
      }
      spent.sort((a, b) => a - b);
      return { median: spent[count >> 1], p90: spent[Math.floor(count * 0.9)] };
    };
    // The browser's clock has a tenth of a millisecond's steps: the floor is
    // timed a hundred runs at once.
    const floor = await times(21, async () => {
      for (let i = 0; i < 100; ++i) await window.cpstab.floor();
    });
    floor.median /= 100;
    floor.p90 /= 100;
    const update = await times(200, (i) => {
      field.value = String(30 + (i % 20) * 0.5);
      return window.cpstab.update();
    });
    const ask = await times(200, () => window.cpstab.ask());
    const draw = await times(200, () => window.cpstab.draw());
    return { first: window.cpstab.firstResults, floor, update, ask, draw };
  });
  const ms = (value) => value.toFixed(3);
  console.log(`page size bytes: ${statSync(pagePath).size}`);
  console.log(`page first results ms from navigation start: ${ms(figures.first)}`);
  console.log(`page update ms: ${ms(figures.update.median)} (p90 ${ms(figures.update.p90)}, 200 changes)`);
  console.log(`page program run ms, cpstab-page: ${ms(figures.ask.median)} (p90 ${ms(figures.ask.p90)}, 200 runs)`);
  console.log(`page program run ms, cpstab-draw: ${ms(figures.draw.median)} (p90 ${ms(figures.draw.p90)}, 200 runs)`);
  console.log(`page floor ms, an empty WASI module: ${ms(figures.floor.median)} (p90 ${ms(figures.floor.p90)}, 21 batches of 100 runs)`);
  console.log(`ratio page update / floor: ${(figures.update.median / figures.floor.median).toFixed(1)} (an update runs two programs)`);
  console.log(`ratio page update / half a 60 Hz frame: ${(figures.update.median / (1000 / 120)).toFixed(3)}`);
} finally {
  await browser.close();
}
