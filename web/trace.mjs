// Where the page's time goes on a slow phone: a Chromium trace, with the
// CPU slowed 4 times, of the page's opening and then of keystrokes into
// CG, each waited for by the page's own signals. Writes both traces (open
// them in the browser's performance panel) and prints the main thread's
// time by kind of work: for the opening up to the first results, and for a
// keystroke the median from its input event to the frame that shows it.
//
// usage: node trace.mjs PAGE CHROMIUM OUTDIR
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const [pagePath, chromium, folder] = process.argv.slice(2);
const KEYS = 20;
const CATEGORIES = ["devtools.timeline", "disabled-by-default-devtools.timeline", "v8.execute", "loading"];
// The kinds of work told apart, by the names of the trace's events.
const KINDS = {
  script: ["EvaluateScript", "FunctionCall", "RunMicrotasks", "EventDispatch"],
  style: ["UpdateLayoutTree"],
  layout: ["Layout"],
  paint: ["PrePaint", "Paint", "Layerize", "Commit"],
  parse: ["ParseHTML"],
};

// The main thread's complete events of a trace, outermost first where two
// begin together.
function mainEvents(path) {
  const events = JSON.parse(readFileSync(path, "utf8")).traceEvents;
  const main = new Set(
    events.filter((e) => e.name === "thread_name" && e.args.name === "CrRendererMain").map((e) => `${e.pid}:${e.tid}`),
  );
  return events
    .filter((e) => e.ph === "X" && main.has(`${e.pid}:${e.tid}`))
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
}

// Milliseconds of each kind within [from, to): the time of each event not
// spent in an event within it goes to its own kind, else to that of the
// nearest event around it that has one (a script run in the parse is the
// script's, a layout it forces the layout's).
function kindsBetween(events, from, to) {
  const spent = Object.fromEntries(Object.keys(KINDS).map((kind) => [kind, 0]));
  const around = [];
  for (const e of events) {
    if (e.ts < from || e.ts >= to) continue;
    while (around.length && around[around.length - 1].end <= e.ts) around.pop();
    const own = Object.keys(KINDS).find((name) => KINDS[name].includes(e.name));
    const outer = around[around.length - 1];
    const kind = own ?? outer?.kind;
    if (outer && outer.kind) spent[outer.kind] -= e.dur / 1000;
    if (kind) spent[kind] += e.dur / 1000;
    around.push({ end: e.ts + e.dur, kind });
  }
  return spent;
}

const told = (spent) =>
  Object.entries(spent)
    .map(([kind, ms]) => `${kind} ${ms.toFixed(1)}`)
    .join(", ");

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ["--no-sandbox", "--disable-gpu"],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  const protocol = await page.createCDPSession();
  await protocol.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  const opening = join(folder, "opening.json");
  await page.tracing.start({ path: opening, categories: CATEGORIES });
  await page.goto(pathToFileURL(pagePath).href);
  // The first results, and the frame that shows them drawn.
  await page.waitForFunction(() => window.cpstab?.firstResults > 0, { timeout: 60000, polling: 2 });
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));
  const firstResults = await page.evaluate(() => window.cpstab.firstResults);
  await page.tracing.stop();
  await page.waitForFunction(() => document.body.dataset.ready === "true", { timeout: 60000 });
  const opened = mainEvents(opening);
  console.log(
    `opening to the first results (${firstResults.toFixed(1)} ms): ${told(kindsBetween(opened, 0, Infinity))}`,
  );

  await page.focus("#field-CG");
  const typing = join(folder, "keystrokes.json");
  await page.tracing.start({ path: typing, categories: CATEGORIES });
  for (let i = 0; i < KEYS; ++i) {
    const updates = await page.evaluate(() => document.body.dataset.updates);
    await page.keyboard.press(i % 2 ? "Backspace" : "7");
    await page.waitForFunction((n) => document.body.dataset.updates !== n, { polling: 2 }, updates);
    // The frame that shows it, drawn.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));
  }
  await page.tracing.stop();
  const typed = mainEvents(typing);
  const inputs = typed.filter((e) => e.name === "EventDispatch" && e.args?.data?.type === "input");
  const each = inputs.map((input, i) => {
    const next = inputs[i + 1]?.ts ?? Infinity;
    const commit = typed.find((e) => e.name === "Commit" && e.ts > input.ts && e.ts < next);
    return kindsBetween(typed, input.ts, commit ? commit.ts + commit.dur : next);
  });
  const median = (kind) => each.map((spent) => spent[kind]).sort((a, b) => a - b)[each.length >> 1];
  console.log(
    `a keystroke, median of ${each.length}: ${told(Object.fromEntries(Object.keys(KINDS).map((k) => [k, median(k)])))}`,
  );
  console.log(`traces: ${opening} ${typing}`);
} finally {
  await browser.close();
}
