// The page in headless Chromium, as a person uses it: what it shows for
// each file and design equals what the native programs print for the same
// file, and saving, reloading, links and hostile input behave.
//
// Environment: CPSTAB_PAGE (cpstab.html), CPSTAB_NATIVE and
// CPSTAB_NATIVE_DRAW (the native programs), CPSTAB_SOURCE (the source tree),
// CHROMIUM, and CPSTAB_SCREENSHOTS (a folder for the screenshots).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, it } from "node:test";
import puppeteer from "puppeteer-core";

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
};
const PAGE = pathToFileURL(env("CPSTAB_PAGE")).href;
const SOURCE = env("CPSTAB_SOURCE");
const scratch = mkdtempSync(join(tmpdir(), "cpstab-page-"));
const NAMES = ["LL", "T", "N", "A", "B", "S", "M", "L", "YFO", "D", "CG", "DMAX"];
const EXAMPLE = "10\n2 3\n8 4 6 5 7 50 4 35 4\n";

// A native program run in a fresh directory on the data file given.
function native(program, data) {
  const directory = mkdtempSync(join(scratch, "run-"));
  writeFileSync(join(directory, "dadoscp.txt"), data);
  const done = spawnSync(program, [], { cwd: directory, encoding: "buffer" });
  const drawing = join(directory, "rocket.svg");
  return {
    status: done.status,
    out: done.stdout.toString("utf8"),
    err: done.stderr.toString("utf8"),
    drawing: existsSync(drawing) ? readFileSync(drawing) : null,
  };
}
const cpstab = (data) => native(env("CPSTAB_NATIVE"), data);
const cpstabDraw = (data) => native(env("CPSTAB_NATIVE_DRAW"), data);
const lines = (text) => text.split("\n").filter((line) => line !== "");
const withoutPrefix = (line) => line.replace(/^cpstab: (warning: )?/, "");

let browser;
before(async () => {
  browser = await puppeteer.launch({
    executablePath: env("CHROMIUM"),
    headless: true,
    args: ["--no-sandbox", "--disable-gpu"],
  });
});
after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// A page in a browser context of its own (its own storage), whose every
// request beyond the file itself is refused and counted, as are its errors;
// it is ready once the first results are shown.
async function openPage(url = PAGE, { beforeLoad } = {}) {
  const downloads = mkdtempSync(join(scratch, "saved-"));
  const context = await browser.createBrowserContext({
    downloadBehavior: { policy: "allow", downloadPath: downloads },
  });
  const page = await context.newPage();
  page.ownContext = context;
  page.downloads = downloads;
  const trouble = [];
  page.on("pageerror", (error) => trouble.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warn")
      trouble.push(`console ${message.type()}: ${message.text()}`);
  });
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const address = request.url();
    // The page itself, its drawing (data:) and what it saves (blob:).
    if (address.split("#")[0] === PAGE || /^(data|blob):/.test(address)) {
      request.continue();
    } else {
      trouble.push(`request: ${address}`);
      request.abort();
    }
  });
  if (beforeLoad) await beforeLoad(page);
  await page.goto(url);
  await waitForUpdates(page, 1);
  page.trouble = trouble;
  return page;
}

async function closePage(page) {
  assert.deepEqual(page.trouble, [], "no error and no request beyond the page");
  await page.ownContext.close();
}

const updates = (page) => page.evaluate(() => Number(document.body.dataset.updates || 0));

async function waitForUpdates(page, count) {
  await page.waitForFunction((n) => Number(document.body.dataset.updates || 0) >= n, { timeout: 20000 }, count);
}

// What the page shows, as text.
function shown(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const fields = [...document.querySelectorAll("#fields input, #fields select")];
    return {
      results: [...document.querySelectorAll("#report tbody tr")].map((row) => row.cells[1].textContent),
      verdict: text("verdict"),
      verdictKind: document.getElementById("verdict").className,
      advice: [...document.querySelectorAll("#advice li")].map((item) => item.textContent),
      diagnostic: text("diagnostic"),
      message: text("message"),
      fields: fields.map((field) => field.value),
      fieldErrors: Object.fromEntries(
        fields.map((field) => [field.id.replace("field-", ""), document.getElementById(`${field.id}-error`).textContent]),
      ),
      dataFile: text("data-file"),
      link: document.getElementById("link").getAttribute("href"),
    };
  });
}

// What the page shows is what cpstab prints for the data file.
function assertShowsNative(view, data) {
  const run = cpstab(data);
  if (run.status === 0) {
    assert.deepEqual(view.results, run.out.trim().split(" "));
    assert.deepEqual(view.advice, lines(run.err).map(withoutPrefix));
    assert.equal(view.diagnostic, "");
  } else {
    assert.deepEqual(view.results, Array(6).fill("—"));
    assert.equal(view.diagnostic, withoutPrefix(lines(run.err).join(" ")));
  }
}

async function openFile(page, name, data) {
  const path = join(mkdtempSync(join(scratch, "open-")), name);
  writeFileSync(path, data);
  const before = await updates(page);
  const picker = await page.$("#file");
  await picker.uploadFile(path);
  await page.waitForFunction(
    (n) => Number(document.body.dataset.updates || 0) > n || document.getElementById("message").textContent !== "",
    { timeout: 20000 },
    before,
  );
  if ((await shown(page)).message.startsWith("Opened")) await waitForUpdates(page, before + 1);
}

async function setField(page, name, text) {
  const before = await updates(page);
  await page.$eval(
    `#field-${name}`,
    (field, value) => {
      field.value = value;
      field.dispatchEvent(new Event("input", { bubbles: true }));
    },
    text,
  );
  await waitForUpdates(page, before + 1);
}

// What the button saves, as the browser puts it in the downloads folder.
async function download(page, button, name) {
  const folder = page.downloads;
  for (const file of readdirSync(folder)) rmSync(join(folder, file));
  await page.click(button);
  const path = join(folder, name);
  for (let waited = 0; waited < 10000; waited += 50) {
    const done = readdirSync(folder).filter((file) => !file.endsWith(".crdownload"));
    if (done.includes(name)) return readFileSync(path);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`${name} was not saved: ${readdirSync(folder).join(", ")}`);
}

const withValue = (field, text) => {
  const values = EXAMPLE.split(/\s+/).filter(Boolean);
  values[NAMES.indexOf(field)] = text;
  return `${values[0]}\n${values[1]} ${values[2]}\n${values.slice(3).join(" ")}\n`;
};

const examples = readdirSync(join(SOURCE, "examples"), { recursive: true })
  .filter((file) => file.endsWith("dadoscp.txt"))
  .map((file) => [`examples/${file}`, readFileSync(join(SOURCE, "examples", file))]);
const utf16 = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(EXAMPLE.replaceAll("\n", "\r\n"), "utf16le")]);
const FILES = [
  ...examples,
  ["unstable", Buffer.from(withValue("CG", "60"))],
  ["marginal", Buffer.from(withValue("CG", "45"))],
  ["no fins", Buffer.from(withValue("N", "0"))],
  ["a decimal comma", Buffer.from("10,5\n2 3\n8 4 6 5 7 50 4 35 4\n")],
  ["overstable", Buffer.from(withValue("CG", "-5"))],
  ["UTF-16 with a byte-order mark", utf16],
  ["CR LF", Buffer.from(EXAMPLE.replaceAll("\n", "\r\n"))],
];

describe("the page", () => {
  it("opens on the worked example with cpstab's results", async () => {
    const page = await openPage();
    const view = await shown(page);
    assert.deepEqual(view.fields, EXAMPLE.split(/\s+/).filter(Boolean));
    assert.equal(view.dataFile, EXAMPLE);
    assertShowsNative(view, EXAMPLE);
    assert.equal(view.verdictKind, "stable");
    assert.match(view.verdict, /^Stable: the margin is 3\.09114672349406 calibers/);
    await closePage(page);
  });

  // A page for each file: Chromium stops saving after some files in a row.
  it("shows for every opened file what cpstab prints, and saves what gives the same", async () => {
    for (const [name, data] of FILES) {
      const page = await openPage();
      await openFile(page, "dadoscp.txt", data);
      const view = await shown(page);
      assert.equal(view.message, "Opened dadoscp.txt.", name);
      assertShowsNative(view, data);
      const saved = await download(page, "#save-data", "dadoscp.txt");
      assert.deepEqual(cpstab(saved).out, cpstab(data).out, name);
      const drawing = await download(page, "#save-drawing", "rocket.svg");
      assert.ok(drawing.equals(cpstabDraw(data).drawing), `${name}: the drawing is cpstab-draw's`);
      await closePage(page);
    }
  });

  it("saves a file without notes as it was opened", async () => {
    const page = await openPage();
    for (const data of [EXAMPLE, EXAMPLE.replaceAll("\n", "\r\n"), "12.5\n1 4\n8 4 6 5 7 50 4.1 -3 0\n"]) {
      await openFile(page, "dadoscp.txt", Buffer.from(data));
      const saved = await download(page, "#save-data", "dadoscp.txt");
      assert.equal(saved.toString("utf8"), data);
    }
    await closePage(page);
  });

  it("shows a diagnostic next to the field it names, and a verdict in words", async () => {
    const page = await openPage();
    await setField(page, "CG", "3x5");
    let view = await shown(page);
    assertShowsNative(view, withValue("CG", "3x5"));
    assert.equal(view.fieldErrors.CG, view.diagnostic);
    assert.match(view.diagnostic, /^dadoscp\.txt:3: CG \(centre of gravity position\) must be a number/);
    assert.deepEqual(
      Object.entries(view.fieldErrors).filter(([, text]) => text !== "").map(([field]) => field),
      ["CG"],
    );
    assert.equal(view.verdictKind, "unstable");
    await setField(page, "CG", "45");
    view = await shown(page);
    assertShowsNative(view, withValue("CG", "45"));
    assert.equal(view.fieldErrors.CG, "");
    assert.equal(view.verdictKind, "caution");
    assert.match(view.verdict, /^Marginal/);
    await setField(page, "CG", "60");
    view = await shown(page);
    assert.match(view.verdict, /^Unstable/);
    await closePage(page);
  });

  it("refuses a file the reader refuses, and one over 1 MiB, leaving the fields", async () => {
    const page = await openPage();
    await setField(page, "CG", "40");
    const before = await shown(page);
    const refused = Buffer.from(withValue("A", "8cm"));
    await openFile(page, "dadoscp.txt", refused);
    let view = await shown(page);
    assert.equal(
      view.message,
      `dadoscp.txt: ${withoutPrefix(lines(cpstab(refused).err).join(" "))} The fields are as they were.`,
    );
    assert.deepEqual(view.fields, before.fields);
    assert.deepEqual(view.results, before.results);
    await openFile(page, "big.txt", Buffer.alloc(1024 * 1024 + 1, "1"));
    view = await shown(page);
    assert.match(view.message, /^big\.txt is 1048577 bytes, more than 1 MiB/);
    assert.deepEqual(view.fields, before.fields);
    await closePage(page);
  });

  it("keeps the design over a reload and in its link", async () => {
    const page = await openPage();
    await setField(page, "CG", "41.5");
    const link = (await shown(page)).link;
    await page.goto(PAGE);
    await waitForUpdates(page, 1);
    assert.equal((await shown(page)).fields[10], "41.5", "local storage keeps it");
    await closePage(page);

    const fresh = await browser.createBrowserContext();
    const other = await fresh.newPage();
    await other.goto(PAGE + link);
    await waitForUpdates(other, 1);
    const view = await shown(other);
    assert.equal(view.fields[10], "41.5", "the link holds it");
    assertShowsNative(view, withValue("CG", "41.5"));
    await fresh.close();
  });

  it("works where storage is refused", async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          Object.defineProperty(window, "localStorage", {
            get() {
              throw new DOMException("refused", "SecurityError");
            },
          });
        }),
    });
    const view = await shown(page);
    assertShowsNative(view, EXAMPLE);
    assert.match(view.message, /keeps no data/);
    await closePage(page);
  });

  it("gives a message for a bad link and changes nothing", async () => {
    for (const fragment of ["#LL=1", "#LL=10&T=7&N=3&A=8&B=4&S=6&M=5&L=7&YFO=50&D=4&CG=35&DMAX=4", "#%%%", "#LL=1%0A2"]) {
      const page = await openPage(PAGE + fragment);
      const view = await shown(page);
      assert.match(view.message, /^The link does not hold a whole design/, fragment);
      assert.deepEqual(view.fields, EXAMPLE.split(/\s+/).filter(Boolean), fragment);
      await closePage(page);
    }
  });

  it("shows hostile text as text and runs none of it", async () => {
    const hostile = '<img src=x onerror="window.pwned=1"><script>window.pwned=2</script>';
    const values = EXAMPLE.split(/\s+/).filter(Boolean);
    values[0] = hostile;
    const fragment = "#" + new URLSearchParams(NAMES.map((name, i) => [name, values[i]])).toString();
    const page = await openPage(PAGE + fragment);
    let view = await shown(page);
    assert.equal(view.fields[0], hostile);
    // The reader takes the text up to its first blank for LL.
    assert.ok(view.diagnostic.endsWith('found "<img"'), view.diagnostic);
    await openFile(page, "dadoscp.txt", Buffer.from(`10\n2 3\n8 4 6 5 7 50 4 35 4 ${hostile}\n`));
    await openFile(page, "dadoscp.txt", Buffer.from("<script>window.pwned=3</script>\n2 3\n"));
    view = await shown(page);
    assert.ok(view.message.includes("<script>"), view.message);
    const counts = await page.evaluate(() => ({
      pwned: window.pwned ?? null,
      images: document.images.length,
      scripts: document.scripts.length,
    }));
    assert.deepEqual(counts, { pwned: null, images: 1, scripts: 1 });
    await closePage(page);
  });

  it("fits a phone's width and a desktop's", async () => {
    const folder = env("CPSTAB_SCREENSHOTS");
    mkdirSync(folder, { recursive: true });
    const page = await openPage();
    for (const width of [390, 1280]) {
      await page.setViewport({ width, height: 900 });
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      assert.ok(overflow <= 0, `${width} px: the page is ${overflow} px wider than the window`);
      await page.screenshot({ path: join(folder, `page-${width}.png`), fullPage: true });
    }
    await closePage(page);
  });
});
