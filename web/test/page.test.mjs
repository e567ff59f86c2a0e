// The page in headless Chromium, as a person uses it: what it shows for
// each file, field, link and kept design equals what the native programs
// print for the data file it makes, it judges only values that were given,
// and saving, reloading, links and hostile input behave. Every step waits
// for the page's own signal that it has answered (data-settled on the body,
// data-updates for a design shown), never for a time.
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
const EXAMPLE_VALUES = EXAMPLE.split(/\s+/).filter(Boolean);
// Waits end on the page's signals; this bound only stops a broken page.
const PATIENCE = 300000;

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

// The example with some values changed ({ CG: "60" }), as a list, a data
// file and a link.
const valuesWith = (changes = {}) => NAMES.map((name, i) => (name in changes ? changes[name] : EXAMPLE_VALUES[i]));
const fileOf = (values) => `${values[0]}\n${values[1]} ${values[2]}\n${values.slice(3).join(" ")}\n`;
const withValue = (field, text) => fileOf(valuesWith({ [field]: text }));
const linkOf = (pairs) => "#" + new URLSearchParams(pairs).toString();
const linkWith = (changes) => linkOf(NAMES.map((name, i) => [name, valuesWith(changes)[i]]));

let browser;
before(async () => {
  browser = await puppeteer.launch({
    executablePath: env("CHROMIUM"),
    headless: true,
    args: ["--no-sandbox", "--disable-gpu"],
    protocolTimeout: PATIENCE,
  });
});
after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

const signals = (page) =>
  page.evaluate(() => ({
    settled: Number(document.body.dataset.settled || 0),
    updates: Number(document.body.dataset.updates || 0),
  }));

// Waits until the page has answered more than `count` times.
const waitForSettled = (page, count) =>
  page.waitForFunction((n) => Number(document.body.dataset.settled || 0) > n || document.body.dataset.failed, { timeout: PATIENCE, polling: "mutation" }, count);

// Does what a person does and waits for the page's answer to it, or its
// failure.
async function act(page, action) {
  const { settled } = await signals(page);
  await action();
  await waitForSettled(page, settled);
}

// A page in a browser context of its own (its own storage), whose every
// request beyond the file itself is refused and counted, as are its errors;
// it is ready once its first design is shown.
async function openPage(url = PAGE, { beforeLoad, context: given } = {}) {
  const downloads = mkdtempSync(join(scratch, "saved-"));
  const context = given ?? (await browser.createBrowserContext({ downloadBehavior: { policy: "allow", downloadPath: downloads } }));
  const page = await context.newPage();
  page.setDefaultTimeout(PATIENCE);
  page.ownContext = context;
  page.downloads = downloads;
  const trouble = [];
  page.on("pageerror", (error) => trouble.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warn") trouble.push(`console ${message.type()}: ${message.text()}`);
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
  await waitForFirstDesign(page);
  page.trouble = trouble;
  return page;
}

async function waitForFirstDesign(page) {
  await page.waitForFunction(() => document.body.dataset.ready || document.body.dataset.failed, {
    timeout: PATIENCE,
    polling: "mutation",
  });
  const failure = await page.evaluate(() => (document.body.dataset.failed ? document.getElementById("message").textContent : ""));
  assert.equal(failure, "", "the page starts");
}

async function reload(page) {
  await page.reload();
  await waitForFirstDesign(page);
}

async function closePage(page) {
  assert.deepEqual(page.trouble, [], "no error and no request beyond the page");
  await page.ownContext.close();
}

// What the page shows, as text.
function shown(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const fields = [...document.querySelectorAll("#fields input, #fields select")];
    const byField = (suffix) =>
      Object.fromEntries(fields.map((field) => [field.id.replace("field-", ""), document.getElementById(`${field.id}-${suffix}`).textContent]));
    return {
      results: [...document.querySelectorAll("#report tbody tr")].map((row) => row.cells[1].textContent),
      verdict: text("verdict"),
      verdictClass: document.getElementById("verdict").className,
      advice: [...document.querySelectorAll("#advice li")].map((item) => item.textContent),
      diagnostic: text("diagnostic"),
      message: text("message"),
      saveNote: text("save-note"),
      fields: fields.map((field) => field.value),
      fieldErrors: byField("error"),
      fieldNotes: byField("note"),
      invalid: fields.filter((field) => field.getAttribute("aria-invalid") === "true").map((field) => field.id.replace("field-", "")),
      dataFile: text("data-file"),
      drawing: document.getElementById("drawing").getAttribute("src"),
      address: location.hash,
    };
  });
}

// What the page shows is what cpstab prints for the data file.
function assertShowsNative(view, data, name = "") {
  const run = cpstab(data);
  assert.equal(run.status, 0, `${name}: cpstab reads the data file`);
  assert.deepEqual(view.results, run.out.trim().split(" "), name);
  assert.deepEqual(view.advice, lines(run.err).map(withoutPrefix), name);
  assert.equal(view.diagnostic, "", name);
  assert.ok(view.drawing, `${name}: a drawing`);
}

const NO_RESULTS = Array(6).fill("—");

async function openFile(page, name, data) {
  const path = join(mkdtempSync(join(scratch, "open-")), name);
  writeFileSync(path, data);
  const picker = await page.$("#file");
  await act(page, () => picker.uploadFile(path));
}

const setField = (page, name, text) =>
  act(page, () =>
    page.$eval(
      `#field-${name}`,
      (field, value) => {
        field.value = value;
        field.dispatchEvent(new Event("input", { bubbles: true }));
      },
      text,
    ),
  );

const followLink = (page, fragment) => act(page, () => page.evaluate((hash) => (location.hash = hash), fragment));

// What the button saves, as the browser puts it in the downloads folder.
async function download(page, button, name) {
  const folder = page.downloads;
  for (const file of readdirSync(folder)) rmSync(join(folder, file));
  await act(page, () => page.click(button));
  const path = join(folder, name);
  // The browser writes the file after the page has handed it over.
  for (let waited = 0; waited < PATIENCE; waited += 50) {
    const done = readdirSync(folder).filter((file) => !file.endsWith(".crdownload"));
    if (done.includes(name)) return readFileSync(path);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`${name} was not saved: ${readdirSync(folder).join(", ")}`);
}

const examples = readdirSync(join(SOURCE, "examples"), { recursive: true })
  .filter((file) => file.endsWith("dadoscp.txt"))
  .map((file) => [`examples/${file}`, readFileSync(join(SOURCE, "examples", file))]);
const utf16 = (text) => Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, "utf16le")]);
const FILES = [
  ...examples,
  ["unstable", Buffer.from(withValue("CG", "60"))],
  ["marginal", Buffer.from(withValue("CG", "45"))],
  ["no fins", Buffer.from(withValue("N", "0"))],
  ["a decimal comma", Buffer.from("10,5\n2 3\n8 4 6 5 7 50 4 35 4\n")],
  ["overstable", Buffer.from(withValue("CG", "-5"))],
  ["UTF-16 with a byte-order mark", utf16(EXAMPLE.replaceAll("\n", "\r\n"))],
  ["CR LF", Buffer.from(EXAMPLE.replaceAll("\n", "\r\n"))],
  ["a UTF-8 byte-order mark and notes", Buffer.from("\ufeff10 c\u00f4ne\n2 3\n8 4 6 5 7 50 4 35 4\n")],
  ["repeat counts and values in their own forms", Buffer.from("1.0D1\n2*3\n8 4 6 5 7 50 2*4. 35 +4\n")],
];

describe("the page", () => {
  it("opens on the worked example with cpstab's results", async () => {
    const page = await openPage();
    const view = await shown(page);
    assert.deepEqual(view.fields, EXAMPLE_VALUES);
    assert.equal(view.dataFile, EXAMPLE);
    assertShowsNative(view, EXAMPLE);
    assert.equal(view.verdictClass, "stable");
    assert.equal(view.verdict, "Stable: the margin is 3.09 calibers.");
    // The table keeps every digit; the verdict rounds as the drawing does.
    assert.equal(view.results[5], "3.09114672349406");
    const drawing = Buffer.from(view.drawing.replace(/^data:image\/svg\+xml;base64,/, ""), "base64").toString("utf8");
    assert.ok(drawing.includes("SM = 3.09 calibers"), "the drawing's margin");
    await closePage(page);
  });

  it("gives the core's verdict at the margin's bounds, and none where the equations fail", async () => {
    // CG = XCP - k D with XCP = 47.36458689397623 and D = 4 (from
    // tests/barrowman_reference.py) puts SM at k.
    const cases = [
      [{ CG: "47.36458689397623" }, "marginal", "Marginal: the margin is 0 calibers, less than 1; the usual aim is 1 to 2."],
      [
        { CG: "47.36458689397624" },
        "unstable",
        "Unstable: the margin is -1.78e-15 calibers; the centre of pressure lies ahead of the centre of gravity. Do not fly it as it is.",
      ],
      [{ CG: "43.36458689397623" }, "stable", "Stable: the margin is 1 caliber."],
      [{ CG: "43.36458689397624" }, "marginal", "Marginal: the margin is 0.999999999999998 calibers, less than 1; the usual aim is 1 to 2."],
      [{ CG: "31.36458689397623" }, "stable", "Stable: the margin is 4 calibers."],
      [
        { CG: "31.364586893976227" },
        "overstable",
        "Overstable: the margin is 4.000000000000001 calibers, more than 4; it will turn into the wind.",
      ],
      [{ D: "0" }, "none", "No verdict: D is 0, and the equations mean nothing unless D is greater than 0."],
      [{ CG: "1.7e308", D: "1e-300" }, "none", "No verdict: the margin SM is NaN, not a finite number."],
      [{ A: "0" }, "none", "No verdict: A is 0, and the equations mean nothing unless A is greater than 0."],
      [{ N: "-3" }, "none", "No verdict: N is -3, and the equations mean nothing unless N is 0 or more."],
      [{ CG: "-inf" }, "none", "No verdict: CG is -Infinity, and the equations mean nothing unless CG is a finite number."],
    ];
    const page = await openPage();
    for (const [changes, verdictClass, verdict] of cases) {
      const name = JSON.stringify(changes);
      await followLink(page, linkWith(changes));
      const view = await shown(page);
      assert.equal(view.verdictClass, verdictClass, name);
      assert.equal(view.verdict, verdict, name);
      assertShowsNative(view, fileOf(valuesWith(changes)), name);
    }
    await closePage(page);
  });

  it("checks each field alone: one value, or an error of that field and no results", async () => {
    const quoted = (text) => `"${text}"`;
    const cases = [
      ["S", "12 5", 'S must be one number: "12 5" holds two'],
      ["CG", "35 5", 'CG must be one number: "35 5" holds two'],
      ["A", "8 4", 'A must be one number: "8 4" holds two'],
      ["S", "12 cm", 'S must be one number: "12 cm" holds two'],
      ["S", "12 cm²", 'S must be one number: "12 cm²" holds two'],
      ["S", "1 2 3", 'S must be one number: "1 2 3" holds three'],
      ["S", "3*2", 'S must be one number: "3*2" is a repeat count, which in a data file stands for 3 values'],
      ["S", "5/", 'S must be one number: "5/" holds a slash, which in a data file ends the values'],
      ["S", "12,", 'S must be one number: "12," holds a comma, which in a data file separates values'],
      ["S", "abc", 'S must be a number, found "abc"'],
      ["S", "1,500", 'S must be one number: "1,500" is 1.5 with a decimal comma but 1500 with a comma between thousands; write 1.5 with a point, or 1500'],
      ["S", "1e400", 'S must be a number no larger in magnitude than 1.7976931348623157e308, found "1e400"'],
      ["N", "3.5", 'N must be a whole number, found "3.5"'],
      ["N", "3,5", 'N must be a whole number, found "3,5"'],
      ["N", "3 4", 'N must be one whole number: "3 4" holds two'],
      ["N", "", "N must be one whole number: the field is empty"],
      ["LL", "", "LL must be one number: the field is empty"],
      ["S", "   ", "S must be one number: the field is empty"],
      ["D", "", "D must be one number: the field is empty"],
      ["CG", "", "CG must be one number: the field is empty"],
      ["CG", "1".repeat(1001), `CG must be a number, found a text longer than 1000 characters: ${quoted("1".repeat(40) + "...")}`],
    ];
    const page = await openPage();
    for (const [field, text, error] of cases) {
      const name = `${field} = ${JSON.stringify(text.slice(0, 20))}`;
      await setField(page, field, text);
      const view = await shown(page);
      assert.equal(view.fieldErrors[field], error, name);
      assert.deepEqual(view.invalid, [field], `${name}: only the field is marked`);
      assert.deepEqual(
        Object.entries(view.fieldErrors).filter(([, words]) => words).map(([f]) => f),
        [field],
        name,
      );
      assert.deepEqual(view.results, NO_RESULTS, name);
      assert.equal(view.verdictClass, "none", name);
      assert.equal(view.verdict, `No results: ${error}.`, name);
      assert.deepEqual(view.advice, [], name);
      assert.equal(view.diagnostic, "", `${name}: no data file was read`);
      assert.equal(view.drawing, null, `${name}: no drawing`);
      assert.equal(view.dataFile, "", name);
      assert.equal(view.address, linkWith({}), `${name}: the link keeps the last design with results`);
      await setField(page, field, EXAMPLE_VALUES[NAMES.indexOf(field)]);
    }
    // Two fields wrong: both marked, and the first in file order said.
    await setField(page, "S", "12 5");
    await setField(page, "D", "");
    let view = await shown(page);
    assert.deepEqual(view.invalid, ["S", "D"]);
    assert.equal(view.verdict, 'No results: S must be one number: "12 5" holds two.');
    await setField(page, "S", "6");
    await setField(page, "D", "4");
    // One value, with blanks around it or in a form of its own: the data
    // file holds it without the blanks, and the results are cpstab's.
    const good = [
      ["S", " 12 ", "12", ""],
      ["S", "+1.2D1", "+1.2D1", ""],
      ["S", "12,5", "12.5", "read as 12.5"],
      ["CG", "35,5", "35.5", "read as 35.5"],
      ["S", "1,5e1", "1.5e1", "read as 1.5e1"],
      ["CG", "0." + "0".repeat(230) + "35e232", "0." + "0".repeat(230) + "35e232", ""],
    ];
    for (const [field, text, value, note] of good) {
      const name = `${field} = ${JSON.stringify(text.slice(0, 20))}`;
      await setField(page, field, text);
      view = await shown(page);
      assert.deepEqual(view.invalid, [], name);
      assert.equal(view.fieldNotes[field], note, name);
      const data = withValue(field, value);
      assert.equal(view.dataFile, data, name);
      assertShowsNative(view, data, name);
      assert.equal(view.address, linkWith({ [field]: value }), name);
      await setField(page, field, EXAMPLE_VALUES[NAMES.indexOf(field)]);
    }
    await closePage(page);
  });

  it("reads a decimal comma as a point, in the data file, the link and the kept design", async () => {
    const page = await openPage();
    await setField(page, "S", "12,5");
    let view = await shown(page);
    assert.equal(view.fieldNotes.S, "read as 12.5");
    assert.equal(view.verdictClass, "overstable");
    assert.equal(view.verdict, "Overstable: the margin is 4.24 calibers, more than 4; it will turn into the wind.");
    assert.equal(view.dataFile, "10\n2 3\n8 4 12.5 5 7 50 4 35 4\n");
    const link = view.address;
    assert.equal(link, linkWith({ S: "12.5" }));
    await reload(page);
    view = await shown(page);
    assert.equal(view.fields[5], "12.5", "the kept design holds the point");
    assert.equal(view.fieldNotes.S, "");
    await closePage(page);
  });

  it("keeps a long value over a reload and in its link", async () => {
    const long = "0." + "0".repeat(230) + "35e232";
    const page = await openPage();
    await setField(page, "CG", long);
    const link = (await shown(page)).address;
    await reload(page);
    let view = await shown(page);
    assert.equal(view.fields[10], long, "the kept design holds it");
    assert.equal(view.message, "");
    await closePage(page);
    const other = await openPage(PAGE + link);
    view = await shown(other);
    assert.equal(view.fields[10], long, "the link holds it");
    assert.equal(view.message, "");
    assertShowsNative(view, withValue("CG", long));
    await closePage(other);
  });

  it("loads a link pasted into the open page, and refuses every bad one without a change", async () => {
    const allBut = (name) => NAMES.filter((other) => other !== name).map((other) => [other, valuesWith()[NAMES.indexOf(other)]]);
    const fields = "none of the fields LL, T, N, A, B, S, M, L, YFO, D, CG and DMAX";
    const blanks = "%20".repeat(150);
    const bad = [
      [linkOf(allBut("CG")), "it has no value for CG"],
      [linkWith({}) + "&X=1", `it names "X", which is ${fields}`],
      [linkWith({}) + "&S=7", "it gives S twice"],
      [linkOf([...allBut("CG"), ["cg", "35"]]), `it names "cg", which is ${fields}`],
      ["#%%%", `it names "%%%", which is ${fields}`],
      ["#&", "it holds no values"],
      [linkWith({ T: "4" }), "T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 4"],
      [linkWith({ T: "0" }), "T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 0"],
      [linkWith({ T: "2.0" }), 'T must be a whole number, found "2.0"'],
      [linkWith({ S: "" }), "S must be one number: the field is empty"],
      [linkWith({ LL: "1\n2" }), 'LL must be one number: "1\\n2" holds two'],
      [linkWith({ CG: "5".repeat(1001) }), `CG must be a number, found a text longer than 1000 characters: "${"5".repeat(40)}..."`],
      [
        "#LL=10&T=1&N=3&A=7&B=3&S=5.5&M=4&L=5.85&YFO=50&D=3.3" + blanks + "43&CG=60&DMAX=3.3",
        `D must be one number: "3.3${" ".repeat(37)}..." holds two`,
      ],
    ];
    const page = await openPage();
    await setField(page, "CG", "41.5");
    const before = await shown(page);
    for (const [fragment, why] of bad) {
      await followLink(page, fragment);
      const view = await shown(page);
      assert.equal(view.message, `This link was not loaded: ${why}.`, fragment.slice(0, 80));
      assert.deepEqual(view.fields, before.fields, fragment.slice(0, 80));
      assert.deepEqual(view.results, before.results, fragment.slice(0, 80));
      assert.equal(view.address, before.address, "the address is the design's again");
    }
    // A good one loads, and the message goes; its texts show as the link
    // gives them, and the address then holds them as the data file does.
    await followLink(page, linkWith({ CG: "45", S: "12,5", L: " 7 " }));
    const view = await shown(page);
    assert.deepEqual(view.fields, valuesWith({ CG: "45", S: "12,5", L: " 7 " }));
    assert.equal(view.fieldNotes.S, "read as 12.5");
    assert.equal(view.message, "");
    assert.equal(view.address, linkWith({ CG: "45", S: "12.5" }));
    assertShowsNative(view, fileOf(valuesWith({ CG: "45", S: "12.5" })));
    await closePage(page);

    // A bad link that opens the page leaves the worked example.
    for (const [fragment, why] of bad.slice(0, 3)) {
      const first = await openPage(PAGE + fragment);
      const shownFirst = await shown(first);
      assert.equal(shownFirst.message, `This link was not loaded: ${why}.`);
      assert.deepEqual(shownFirst.fields, EXAMPLE_VALUES);
      await closePage(first);
    }
  });

  it("refuses every bad form of the kept design and opens on the worked example", async () => {
    const keep = (text) => (page) =>
      page.evaluateOnNewDocument((value) => {
        if (!sessionStorage.getItem("kept")) {
          localStorage.setItem("cpstab.design", value);
          sessionStorage.setItem("kept", "yes");
        }
      }, text);
    const fields = "none of the fields LL, T, N, A, B, S, M, L, YFO, D, CG and DMAX";
    const fragment = (changes) => linkWith(changes).slice(1);
    const bad = [
      ["", "it holds no values"],
      ["[1, 2", `it names "[1, 2", which is ${fields}`],
      ['["10"]', `it names "[\\"10\\"]", which is ${fields}`],
      ['{"LL":"10"}', `it names "{\\"LL\\":\\"10\\"}", which is ${fields}`],
      [fragment({ T: "7" }), "T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 7"],
      [fragment({ S: "12 5" }), 'S must be one number: "12 5" holds two'],
      [fragment({}) + "&CG=1", "it gives CG twice"],
      [JSON.stringify(valuesWith({ N: "3.5" })), 'N must be a whole number, found "3.5"'],
    ];
    for (const [text, why] of bad) {
      const page = await openPage(PAGE, { beforeLoad: keep(text) });
      const view = await shown(page);
      assert.equal(view.message, `The design kept from your last visit was not loaded: ${why}.`, text);
      assert.deepEqual(view.fields, EXAMPLE_VALUES, text);
      assertShowsNative(view, EXAMPLE, text);
      await closePage(page);
    }
    // A bad link and a bad kept design: both are said.
    const neither = await openPage(PAGE + linkWith({ T: "4" }), { beforeLoad: keep(fragment({ S: "12 5" })) });
    assert.equal(
      (await shown(neither)).message,
      'This link was not loaded: T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 4. The design kept from your last visit was not loaded: S must be one number: "12 5" holds two.',
    );
    assert.deepEqual((await shown(neither)).fields, EXAMPLE_VALUES);
    await closePage(neither);
    // A bad link leaves the kept design, and it is said.
    const both = await openPage(PAGE + linkWith({ T: "4" }), { beforeLoad: keep(fragment({ CG: "40" })) });
    const view = await shown(both);
    assert.equal(view.message, "This link was not loaded: T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 4.");
    assert.deepEqual(view.fields, valuesWith({ CG: "40" }));
    await closePage(both);
    // The page's first version kept a JSON list of the twelve texts.
    for (const text of [fragment({ CG: "40" }), JSON.stringify(valuesWith({ CG: "40" }))]) {
      const page = await openPage(PAGE, { beforeLoad: keep(text) });
      const view = await shown(page);
      assert.equal(view.message, "", text);
      assert.deepEqual(view.fields, valuesWith({ CG: "40" }), text);
      await closePage(page);
    }
  });

  it("shows the answer to the last change when an earlier one comes later", async () => {
    // The page program's run for the first change is held until the second
    // change is shown.
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          const instantiate = WebAssembly.instantiate;
          window.held = [];
          WebAssembly.instantiate = (...args) => {
            const started = instantiate(...args);
            if (!window.holdNext) return started;
            window.holdNext = false;
            return new Promise((resolve) => window.held.push(() => started.then(resolve)));
          };
        }),
    });
    await page.evaluate(() => {
      window.holdNext = true;
      const field = document.getElementById("field-CG");
      field.value = "60";
      field.dispatchEvent(new Event("input", { bubbles: true }));
    });
    await setField(page, "CG", "45");
    await act(page, () => page.evaluate(() => window.held.forEach((release) => release())));
    const view = await shown(page);
    assert.equal(view.fields[10], "45");
    assertShowsNative(view, withValue("CG", "45"));
    assert.equal(view.verdictClass, "marginal");
    await closePage(page);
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
    assert.equal(view.message, "This browser keeps no data for the page: the design will not survive a reload, but its link will.");
    await setField(page, "CG", "40");
    assert.equal((await shown(page)).message, "", "the message goes at the next change");
    await closePage(page);
  });

  // A page for each file: Chromium stops saving after some files in a row.
  it("shows for every opened file what cpstab prints, and saves it as it was", async () => {
    for (const [name, data] of FILES) {
      const page = await openPage();
      await openFile(page, "dadoscp.txt", data);
      const view = await shown(page);
      assert.equal(view.message, "Opened dadoscp.txt.", name);
      assertShowsNative(view, data, name);
      assert.equal(
        view.saveNote,
        "Save dadoscp.txt keeps the text of dadoscp.txt, its notes and line ends included, and writes only the values that changed.",
        name,
      );
      const saved = await download(page, "#save-data", "dadoscp.txt");
      assert.ok(saved.equals(data), `${name}: saved byte for byte`);
      const drawing = await download(page, "#save-drawing", "rocket.svg");
      assert.ok(drawing.equals(cpstabDraw(data).drawing), `${name}: the drawing is cpstab-draw's`);
      await closePage(page);
    }
  });

  it("saves an opened file with its values changed and its notes, comment lines and line ends kept", async () => {
    const cases = [
      [
        "notes after the values",
        readFileSync(join(SOURCE, "examples", "conical", "dadoscp.txt")),
        ["CG", "44.5"],
        "10              LL: conical nose cone, 10 cm long\n1 3             T N: shape 1 (conical), three fins\n7 3 5.5 4 5.85 50 3.3 44.5 3.3    A B S M L YFO D CG DMAX, in cm\n",
      ],
      [
        "line ends of CR, blank and LF, and comment lines",
        Buffer.from("10 nose\r \n2 3\r \n8 4 6 5 7 50 4 35 4\r \n# balsa fins\r \n# motor C6-5\r \n"),
        ["LL", "12,5"],
        "12.5 nose\r \n2 3\r \n8 4 6 5 7 50 4 35 4\r \n# balsa fins\r \n# motor C6-5\r \n",
      ],
      [
        "values spread over lines in the file's own way",
        Buffer.from("10\n\n2\n3\n8 4 6\n5 7\n50 4\n35\n4 end\n"),
        ["YFO", "52"],
        "10\n\n2\n3\n8 4 6\n5 7\n52 4\n35\n4 end\n",
      ],
      [
        "a repeat count, written out once one of its values changes",
        Buffer.from("10\n2 3\n8 4 6 5 7 50 3*4 fins\n"),
        ["CG", "30"],
        "10\n2 3\n8 4 6 5 7 50 4 30 4 fins\n",
      ],
      [
        "values in the file's own forms, kept where they did not change",
        Buffer.from("1.0D1\n+2 3\n8 4 6 5 7 50 4 35 4.0\n"),
        ["CG", "36"],
        "1.0D1\n+2 3\n8 4 6 5 7 50 4 36 4.0\n",
      ],
      ["UTF-16 with notes", utf16("10 c\u00f4ne\r\n2 3\r\n8 4 6 5 7 50 4 35 4 \u2192 fins\r\n"), ["S", "6.5"], utf16("10 c\u00f4ne\r\n2 3\r\n8 4 6.5 5 7 50 4 35 4 \u2192 fins\r\n")],
    ];
    for (const [name, data, [field, text], expected] of cases) {
      const page = await openPage();
      await openFile(page, "rocket.txt", data);
      await setField(page, field, text);
      const view = await shown(page);
      assert.equal(
        view.saveNote,
        "Save dadoscp.txt keeps the text of rocket.txt, its notes and line ends included, and writes only the values that changed.",
        name,
      );
      const saved = await download(page, "#save-data", "dadoscp.txt");
      assert.deepEqual(saved, Buffer.isBuffer(expected) ? expected : Buffer.from(expected), name);
      assertShowsNative(view, saved, name);
      await closePage(page);
    }
  });

  it("forgets the opened file's text once a link is loaded", async () => {
    const page = await openPage();
    await openFile(page, "rocket.txt", readFileSync(join(SOURCE, "examples", "conical", "dadoscp.txt")));
    await followLink(page, linkWith({ CG: "36" }));
    assert.equal((await shown(page)).saveNote, "");
    await setField(page, "CG", "37");
    assert.equal((await shown(page)).saveNote, "");
    const saved = await download(page, "#save-data", "dadoscp.txt");
    assert.equal(saved.toString("utf8"), withValue("CG", "37"));
    await closePage(page);
  });

  it("says beside Save when it cannot keep the opened file's text", async () => {
    // UTF-16 that ends in half a character, after every value.
    const cut = Buffer.concat([utf16("10 nose\r\n2 3\r\n8 4 6 5 7 50 4 35 4\r\n"), Buffer.from("x")]);
    const page = await openPage();
    await openFile(page, "fusée.txt", cut);
    let view = await shown(page);
    assert.equal(view.message, "Opened fusée.txt.");
    assertShowsNative(view, cut);
    const note =
      "Save dadoscp.txt writes a new file of the values alone, without the notes of fusée.txt: fusée.txt: the file is UTF-16 text (it starts with a byte-order mark) but ends in the middle of a character: it holds an odd number of bytes.";
    assert.equal(view.saveNote, note);
    await setField(page, "CG", "36");
    view = await shown(page);
    assert.equal(view.saveNote, note);
    const saved = await download(page, "#save-data", "dadoscp.txt");
    assert.equal(saved.toString("utf8"), withValue("CG", "36"));
    await closePage(page);
  });

  it("saves nothing for a design without results, and says why", async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          const made = URL.createObjectURL;
          window.savedCount = 0;
          URL.createObjectURL = (blob) => {
            window.savedCount += 1;
            return made(blob);
          };
        }),
    });
    await setField(page, "S", "12 5");
    await act(page, () => page.click("#save-data"));
    assert.equal((await shown(page)).message, 'dadoscp.txt was not saved: S must be one number: "12 5" holds two.');
    await act(page, () => page.click("#save-drawing"));
    assert.equal((await shown(page)).message, 'There is no drawing to save: S must be one number: "12 5" holds two.');
    assert.equal(await page.evaluate(() => window.savedCount), 0, "nothing was handed to the browser to save");
    await setField(page, "S", "6");
    assert.equal((await shown(page)).message, "", "the message goes at the next change");
    await closePage(page);
  });

  it("refuses a file the reader refuses, and one over 1 MiB, leaving the fields; opens exactly 1 MiB", async () => {
    const page = await openPage();
    await setField(page, "CG", "40");
    const before = await shown(page);
    const refused = [
      [Buffer.from(withValue("A", "8cm")), 'rocket.txt:3: A (fin root chord) must be a number, found "8cm". The fields are as they were.'],
      [
        Buffer.from("10\n2 3\n8 4 6 5 7 50 4 35\n"),
        "rocket.txt: the file ends after line 3, before DMAX (ninth value of the fin line, not used): the values read were LL = 10 (line 1), T = 2 and N = 3 (line 2), A = 8, B = 4, S = 6, M = 5, L = 7, YFO = 50, D = 4 and CG = 35 (line 3); DMAX is missing; if a missing value belongs earlier, each value after the gap was taken for the field before its own, so add it in its place; it needs 12 values: LL; T N; A B S M L YFO D CG DMAX. The fields are as they were.",
      ],
    ];
    for (const [data, message] of refused) {
      await openFile(page, "rocket.txt", data);
      const view = await shown(page);
      // The reader's own diagnostic, with the file's name.
      assert.equal(message, `${withoutPrefix(lines(cpstab(data).err).join(" ")).replace(/^dadoscp\.txt/, "rocket.txt")}. The fields are as they were.`);
      assert.equal(view.message, message);
      assert.deepEqual(view.fields, before.fields);
      assert.deepEqual(view.results, before.results);
    }
    // The example, and a note after its values up to 1 MiB exactly.
    const mib = 1024 * 1024;
    const exactly = Buffer.alloc(mib, "x");
    Buffer.from("10\n2 3\n8 4 6 5 7 50 4 35 4 ").copy(exactly);
    exactly[mib - 1] = 0x0a;
    assert.equal(exactly.length, mib);
    await openFile(page, "big.txt", Buffer.concat([exactly, Buffer.from("x")]));
    let view = await shown(page);
    assert.equal(view.message, "big.txt is 1048577 bytes, more than 1 MiB: a data file holds twelve numbers, so this is not one. The fields are as they were.");
    assert.deepEqual(view.fields, before.fields);
    await openFile(page, "big.txt", exactly);
    view = await shown(page);
    assert.equal(view.message, "Opened big.txt.");
    assert.deepEqual(view.fields, EXAMPLE_VALUES);
    assertShowsNative(view, exactly);
    await setField(page, "CG", "41");
    assert.equal((await shown(page)).message, "", "the message goes at the next change");
    await closePage(page);
  });

  it("copies the link and says so", async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          window.copied = [];
          Object.defineProperty(navigator, "clipboard", {
            value: {
              writeText: async (text) => {
                if (window.refuseCopy) throw new DOMException("refused", "NotAllowedError");
                window.copied.push(text);
              },
            },
          });
        }),
    });
    await setField(page, "CG", "42");
    await act(page, () => page.click("#copy-link"));
    assert.equal((await shown(page)).message, "The link to this design is copied: paste it anywhere to open the same design.");
    assert.deepEqual(await page.evaluate(() => window.copied), [PAGE + linkWith({ CG: "42" })]);
    await page.evaluate(() => (window.refuseCopy = true));
    await act(page, () => page.click("#copy-link"));
    assert.equal((await shown(page)).message, "The link could not be copied here: copy it from the address bar.");
    await closePage(page);
  });

  it("shares the link and the data file where the browser can share", async () => {
    const page = await openPage(PAGE, {
      beforeLoad: (p) =>
        p.evaluateOnNewDocument(() => {
          window.shared = [];
          navigator.canShare = (data) => Array.isArray(data.files);
          navigator.share = async (data) => {
            window.shared.push({
              url: data.url,
              files: await Promise.all((data.files ?? []).map(async (file) => ({ name: file.name, text: await file.text() }))),
            });
          };
        }),
    });
    await setField(page, "CG", "42");
    assert.equal(await page.$eval("#share", (button) => button.hidden), false);
    await act(page, () => page.click("#share"));
    assert.equal((await shown(page)).message, "The design was shared.");
    assert.deepEqual(await page.evaluate(() => window.shared), [
      { url: PAGE + linkWith({ CG: "42" }), files: [{ name: "dadoscp.txt", text: withValue("CG", "42") }] },
    ]);
    await closePage(page);

    const without = await openPage(PAGE, {
      beforeLoad: (p) => p.evaluateOnNewDocument(() => delete Navigator.prototype.share),
    });
    assert.equal(await without.$eval("#share", (button) => button.hidden), true);
    await closePage(without);
  });

  it("shows hostile text as text and runs none of it", async () => {
    const hostile = '<img src=x onerror="window.pwned=1"><script>window.pwned=2</script>';
    const page = await openPage(PAGE + linkWith({ LL: hostile }));
    let view = await shown(page);
    assert.ok(view.message.startsWith('This link was not loaded: LL must be one number: "<img src=x onerror='), view.message);
    await setField(page, "LL", hostile);
    view = await shown(page);
    assert.equal(view.fields[0], hostile);
    assert.ok(view.fieldErrors.LL.startsWith('LL must be one number: "<img'), view.fieldErrors.LL);
    await openFile(page, "dadoscp.txt", Buffer.from(`10\n2 3\n8 4 6 5 7 50 4 35 4 ${hostile}\n`));
    view = await shown(page);
    assert.ok(view.dataFile.includes("<script>"));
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
    await page.setViewport({ width: 390, height: 900 });
    await setField(page, "S", "12 5");
    await setField(page, "CG", "35,5");
    await page.screenshot({ path: join(folder, "page-field-error-390.png"), fullPage: true });
    await closePage(page);
  });
});
