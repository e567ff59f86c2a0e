// The page in a headless browser, Chromium or Firefox, as a person uses
// it: what it shows for each file, field, link and kept design equals what
// the native programs print for the data file it makes, it judges only
// values that were given, and saving, reloading, links and hostile input
// behave; the verdict stays in view while a field is edited, on a phone's
// screen and a desktop's, the drawing is readable at every width, the
// dimension figure follows the field being typed in, the unit labels what
// the page shows, Compute L, the margin in percent of the length, the
// printed card, light and dark, the live region, the drawing's text, what
// axe-core finds, and the keyboard. Every step waits for the page's own
// signal that it has answered (data-settled on the body, data-updates for
// a design shown), never for a time.
//
// Environment: CPSTAB_PAGE (cpstab.html), CPSTAB_NATIVE and
// CPSTAB_NATIVE_DRAW (the native programs), CPSTAB_SOURCE (the source tree),
// CHROMIUM or FIREFOX (the browser of the file that calls pageTests), and
// CPSTAB_SCREENSHOTS (a folder for the screenshots).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { createRequire } from "node:module";
import { inflateSync } from "node:zlib";
import { after, before, describe, it } from "node:test";
import puppeteer from "puppeteer-core";

const AXE = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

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
// cpstab-sweep's words on the stretches of a range, without its name.
function sweepWords(data, args) {
  const directory = mkdtempSync(join(scratch, "sweep-"));
  writeFileSync(join(directory, "dadoscp.txt"), data);
  const done = spawnSync(env("CPSTAB_NATIVE_SWEEP"), args, { cwd: directory, encoding: "utf8" });
  return lines(done.stderr).map((line) => line.replace(/^cpstab-sweep: /, ""));
}
const lines = (text) => text.split("\n").filter((line) => line !== "");
const withoutPrefix = (line) => line.replace(/^cpstab: (warning: )?/, "");

// The example with some values changed ({ CG: "60" }), as a list, a data
// file and a link.
const valuesWith = (changes = {}) => NAMES.map((name, i) => (name in changes ? changes[name] : EXAMPLE_VALUES[i]));
const fileOf = (values) => `${values[0]}\n${values[1]} ${values[2]}\n${values.slice(3).join(" ")}\n`;
const withValue = (field, text) => fileOf(valuesWith({ [field]: text }));
// The mid-chord line of the example's fin with the semi-span given,
// sqrt((M + B/2 - A/2)^2 + S^2) = sqrt(3^2 + S^2); Explore sets L with S,
// as simple a decimal as lies within 1 % of it.
const finLine = (s) => Math.sqrt(3 * 3 + Number(s) * Number(s));
const nearFinLine = (l, s) => Math.abs(Number(l) - finLine(s)) <= finLine(s) / 100;
const withFin = (s, l) => fileOf(valuesWith({ S: s, L: l }));
const linkOf = (pairs) => "#" + new URLSearchParams(pairs).toString();
const linkWith = (changes) => linkOf(NAMES.map((name, i) => [name, valuesWith(changes)[i]]));

// A headless browser of the kind named, in the colour scheme and with the
// languages given: Chromium emulates a page's scheme and takes its
// languages from its command line; Firefox takes both from settings.
function launch(kind, scheme = "light", languages = "en-US,en") {
  if (kind === "firefox")
    return puppeteer.launch({
      browser: "firefox",
      executablePath: env("FIREFOX"),
      headless: true,
      protocolTimeout: PATIENCE,
      extraPrefsFirefox: {
        "layout.css.prefers-color-scheme.content-override": scheme === "dark" ? 0 : 1,
        "intl.accept_languages": languages,
      },
    });
  return puppeteer.launch({
    executablePath: env("CHROMIUM"),
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", `--lang=${languages.split(",")[0]}`, `--accept-lang=${languages}`],
    protocolTimeout: PATIENCE,
  });
}

// The messages of the Portuguese catalog, [English, Portuguese], from its
// PO file: every word the page shows in either language is one of them.
function catalogMessages() {
  const text = readFileSync(join(SOURCE, "po", "pt_BR.po"), "utf8");
  const unquote = (line) => JSON.parse(line.trim());
  const pairs = [];
  for (const entry of text.split(/\n\s*\n/)) {
    const parts = { msgid: "", msgstr: "" };
    let key = null;
    for (const line of entry.split("\n")) {
      const start = line.match(/^(msgid|msgstr) (".*")$/);
      if (start) [key, parts[start[1]]] = [start[1], unquote(start[2])];
      else if (key && line.startsWith('"')) parts[key] += unquote(line);
      else if (!line.startsWith("#")) key = null;
    }
    if (parts.msgid && parts.msgstr) pairs.push([parts.msgid, parts.msgstr]);
  }
  return pairs;
}

// The words of one language's messages that the other's never use: an
// English word of the catalog shown in the Portuguese page is a message
// left untranslated, and the reverse a message shown in the wrong language.
// Names of fields and results (LL, XCP) and file names are in both.
const wordsOf = (text) => new Set((text.toLowerCase().match(/\p{L}{3,}/gu) ?? []).filter(Boolean));
function onlyWords() {
  const messages = catalogMessages();
  const english = wordsOf(messages.map(([message]) => message.replace(/\{\w+\}/g, " ")).join(" "));
  const portuguese = wordsOf(messages.map(([, translation]) => translation.replace(/\{\w+\}/g, " ")).join(" "));
  return {
    en: new Set([...english].filter((word) => !portuguese.has(word))),
    pt: new Set([...portuguese].filter((word) => !english.has(word))),
  };
}
const ONLY = onlyWords();
// The words of the text that belong to the other language alone.
const foreignWords = (text, language) =>
  [...wordsOf(text)].filter((word) => ONLY[language === "pt" ? "en" : "pt"].has(word));

// The cases of the documented lines' table (tests/checks/check_documented_lines.py)
// that a data file opened in the page shows: each advice line and
// diagnostic in both languages.
const DOCUMENTED_CASES = [
  ["decimal comma in LL", "10,5\n2 3\n8 4 6 5 7 50 4 35 4\n"],
  ["a second number on line 1", "10 20\n2 3\n8 4 6 5 7 50 4 35 4\n"],
  ["zero nose length", withValue("LL", "0")],
  ["NaN diameter", withValue("D", "NaN")],
  ["negative tip chord", withValue("B", "-4")],
  ["two fins", withValue("N", "2")],
  ["mid-chord line far off", withValue("L", "12")],
  ["fins on the nose", withValue("YFO", "5")],
  ["centre of gravity ahead of the tip", withValue("CG", "-5")],
  ["centre of gravity in the nose cone", withValue("CG", "4")],
  ["centre of gravity behind the rocket", withValue("CG", "60")],
  ["CG and DMAX swapped", "10\n2 3\n8 4 6 5 7 50 4 4 35\n"],
  ["D and CG swapped", "10\n2 3\n8 4 6 5 7 50 35 4 4\n"],
  ["fins in mm on a body in cm", "10\n1 3\n70 30 55 40 58.5 50 3.3 43 3.3\n"],
  ["tiny fins: the target in the nose cone", "10\n1 3\n7 3 0.6 4 2.09 50 3.3 45 3.3\n"],
  ["infinite nose", withValue("LL", "inf")],
  ["margin of -1.5", withValue("CG", "53.36458689397623")],
  ["margin of 0.6", withValue("CG", "44.96458689397623")],
  ["decimal comma among the fin values", "10\n2 3\n8 4 6,5 5 7 50 4 35 4\n"],
  ["empty", ""],
  ["the T N line left out", "10\n8 4 6 5 7 50 4 35 4\n"],
  ["eight fin values", "10\n2 3\n8 4 6 5 7 50 4 35\n"],
  ["fin count 3.5", withValue("N", "3.5")],
  ["a unit", withValue("A", "8cm")],
  ["fin count beyond 32 bits", withValue("N", "2147483648")],
  ["a real beyond doubles", withValue("S", "1e400")],
  ["shape code 4", withValue("T", "4")],
  ["an empty entry", "10\n2,,3\n8 4 6 5 7 50 4 35 4\n"],
  ["a slash", "10\n2 3\n8 4 6 /\n5 7 50 4 35 4\n"],
  ["a bad repeat count", withValue("A", "0*8")],
];

export function pageTests(kind) {
  let browser;
  // Firefox's dark pages, in a browser of their own, once a test needs one.
  let darkBrowser = null;
  // Pages in a browser set to Brazilian Portuguese, once a test needs one.
  let portugueseBrowser = null;
  before(async () => {
    browser = await launch(kind);
  });
  after(async () => {
    await browser?.close();
    await darkBrowser?.close();
    await portugueseBrowser?.close();
    rmSync(scratch, { recursive: true, force: true });
  });

  const signals = (page) =>
    page.evaluate(() => ({
      settled: Number(document.body.dataset.settled || 0),
      updates: Number(document.body.dataset.updates || 0),
    }));

  // Waits until the page has answered more than `count` times.
  const waitForSettled = (page, count) =>
    page.waitForFunction(
      (n) => Number(document.body.dataset.settled || 0) > n || document.body.dataset.failed,
      { timeout: PATIENCE, polling: "mutation" },
      count,
    );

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
  // What the page hands the browser to save is kept in the page, by name, as
  // the page makes it: a blob with a download link that is clicked.
  function keepSaves() {
    const blobs = new Map();
    const made = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      const url = made(blob);
      blobs.set(url, blob);
      return url;
    };
    window.saves = [];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      const blob = blobs.get(this.href);
      if (!this.download || !blob) return click.call(this);
      const name = this.download;
      window.saves.push(blob.arrayBuffer().then((bytes) => ({ name, bytes: [...new Uint8Array(bytes)] })));
    };
  }

  async function openPage(url = PAGE, { beforeLoad, scheme = "light", viewport, language = "en" } = {}) {
    let owner = browser;
    if (scheme === "dark" && kind === "firefox") owner = darkBrowser ??= await launch(kind, "dark");
    if (language === "pt") owner = portugueseBrowser ??= await launch(kind, "light", "pt-BR,pt");
    const context = await owner.createBrowserContext();
    const page = await context.newPage();
    page.setDefaultTimeout(PATIENCE);
    page.ownContext = context;
    if (scheme === "dark" && kind !== "firefox")
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    if (viewport) await page.setViewport(viewport);
    await page.evaluateOnNewDocument(keepSaves);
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
    await waitForFirstDesign(page);
    page.trouble = trouble;
    return page;
  }

  async function waitForFirstDesign(page) {
    await page.waitForFunction(() => document.body.dataset.ready || document.body.dataset.failed, {
      timeout: PATIENCE,
      polling: "mutation",
    });
    const failure = await page.evaluate(() =>
      document.body.dataset.failed ? document.getElementById("message").textContent : "",
    );
    assert.equal(failure, "", "the page starts");
  }

  async function reload(page) {
    await page.reload();
    await waitForFirstDesign(page);
  }

  // A browser says, of an SVG number beyond single precision in a drawing
  // of extreme values, that it expected a number; the drawing is the
  // console's, and such a number a sound one.
  const unrenderable = /^console error: Error: <\w+> attribute \w+: Expected number/;

  async function closePage(page) {
    assert.deepEqual(
      page.trouble.filter((line) => !unrenderable.test(line)),
      [],
      "no error and no request beyond the page",
    );
    await page.ownContext.close();
  }

  // What the page shows, as text, once the address holds the design shown.
  async function shown(page) {
    await page.waitForFunction(() => document.body.dataset.addressed === (document.body.dataset.updates || "0"), {
      timeout: PATIENCE,
      polling: "mutation",
    });
    return page.evaluate(() => {
      const text = (id) => document.getElementById(id).textContent;
      const fields = [...document.querySelectorAll("#fields input, #fields select")];
      const byField = (suffix) =>
        Object.fromEntries(
          fields.map((field) => [
            field.id.replace("field-", ""),
            document.getElementById(`${field.id}-${suffix}`).textContent,
          ]),
        );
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
        invalid: fields
          .filter((field) => field.getAttribute("aria-invalid") === "true")
          .map((field) => field.id.replace("field-", "")),
        dataFile: text("data-file"),
        drawing: document.querySelector("#drawing svg")
          ? new XMLSerializer().serializeToString(document.querySelector("#drawing svg"))
          : null,
        drawingText: document.getElementById("drawing").getAttribute("aria-label"),
        summary: text("summary"),
        announced: text("announce"),
        lengthNote: text("length-note"),
        caption: [...document.querySelectorAll("#caption li")].map((item) => item.textContent),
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

  // What the button saves: the bytes the page hands the browser under the
  // name given.
  async function download(page, button, name) {
    await page.evaluate(() => (window.saves = []));
    await act(page, () => page.click(button));
    const saves = await page.evaluate(() => Promise.all(window.saves));
    assert.deepEqual(
      saves.map((save) => save.name),
      [name],
      `${button} saves ${name}`,
    );
    return Buffer.from(saves[0].bytes);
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

  // The pages of a PDF document: its page objects, which may stand in
  // compressed streams.
  function pagesOf(pdf) {
    const text = pdf.toString("latin1");
    let all = text;
    for (const found of text.matchAll(/stream\r?\n/g)) {
      const start = found.index + found[0].length;
      const end = text.indexOf("endstream", start);
      try {
        all += inflateSync(pdf.subarray(start, end)).toString("latin1");
      } catch {
        // Not a compressed stream.
      }
    }
    return (all.match(/\/Type\s*\/Page(?![a-zA-Z])/g) ?? []).length;
  }

  // The screenshots' folder.
  function screenshots() {
    const folder = env("CPSTAB_SCREENSHOTS");
    mkdirSync(folder, { recursive: true });
    return folder;
  }

  // Until the drawing shown was made for the width it is shown at: after a
  // change of the window's size, the page makes it again.
  const settle = (page) =>
    page.waitForFunction(
      () => {
        const drawing = document.getElementById("drawing");
        return !drawing.firstChild || Math.abs(Number(drawing.dataset.width) - drawing.clientWidth) <= 1;
      },
      { timeout: PATIENCE, polling: "mutation" },
    );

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

  // WCAG's relative luminance and contrast of CSS colours "rgb(r, g, b)".
  function luminance(colour) {
    const [r, g, b] = colour
      .match(/[\d.]+/g)
      .slice(0, 3)
      .map((part) => Number(part) / 255)
      .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  }
  const contrast = (a, b) => {
    const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (high + 0.05) / (low + 0.05);
  };

  describe(`the page in ${kind}`, () => {
    it("opens on the worked example with cpstab's results", async () => {
      const page = await openPage();
      const view = await shown(page);
      assert.deepEqual(view.fields, EXAMPLE_VALUES);
      assert.equal(view.dataFile, EXAMPLE);
      assertShowsNative(view, EXAMPLE);
      assert.equal(view.verdictClass, "stable");
      assert.equal(view.verdict, "Stable: the margin is 3.09 calibers (21 % of the length).");
      // The table keeps every digit; the verdict rounds as the drawing does.
      assert.equal(view.results[5], "3.09114672349406");
      assert.ok(view.drawing.includes("SM = 3.09 calibers, 21 % of the length"), "the drawing's margin");
      await closePage(page);
    });

    it("gives the core's verdict at the margin's bounds, and none where the equations fail", async () => {
      // CG = XCP - k D with XCP = 47.36458689397623 and D = 4 (from
      // tests/barrowman_reference.py) puts SM at k, and the margin at
      // (XCP - CG) / 59 of the length (Python's floats).
      const cases = [
        [
          { CG: "47.36458689397623" },
          "marginal",
          "Marginal: the margin is 0 calibers (0 % of the length), less than 1; the usual aim is 1 to 2.",
        ],
        [
          { CG: "47.36458689397624" },
          "unstable",
          "Unstable: the margin is -1.78e-15 calibers (-1.2e-14 % of the length); the centre of pressure lies ahead of the centre of gravity. Do not fly it as it is.",
        ],
        [{ CG: "43.36458689397623" }, "stable", "Stable: the margin is 1 caliber (6.78 % of the length)."],
        [
          { CG: "43.36458689397624" },
          "marginal",
          "Marginal: the margin is 0.999999999999998 calibers (6.78 % of the length), less than 1; the usual aim is 1 to 2.",
        ],
        [{ CG: "31.36458689397623" }, "stable", "Stable: the margin is 4 calibers (27.1 % of the length)."],
        [
          { CG: "31.364586893976227" },
          "overstable",
          "Overstable: the margin is 4.000000000000001 calibers (27.1 % of the length), more than 4; it will turn into the wind.",
        ],
        [{ D: "0" }, "none", "No verdict: D is 0, and the equations mean nothing unless D is greater than 0."],
        [{ CG: "1.7e308", D: "1e-300" }, "none", "No verdict: the margin SM is NaN, not a finite number."],
        [{ A: "0" }, "none", "No verdict: A is 0, and the equations mean nothing unless A is greater than 0."],
        [{ N: "-3" }, "none", "No verdict: N is -3, and the equations mean nothing unless N is 0 or more."],
        [
          { CG: "-inf" },
          "none",
          "No verdict: CG is -Infinity, and the equations mean nothing unless CG is a finite number.",
        ],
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
        [
          "S",
          "1,500",
          'S must be one number: "1,500" is 1.5 with a decimal comma but 1500 with a comma between thousands; write 1.5 with a point, or 1500',
        ],
        ["S", "1e400", 'S must be a number no larger in magnitude than 1.7976931348623157e308, found "1e400"'],
        ["N", "3.5", 'N must be a whole number, found "3.5"'],
        ["N", "3,5", 'N must be a whole number, found "3,5"'],
        ["N", "3 4", 'N must be one whole number: "3 4" holds two'],
        ["N", "", "N must be one whole number: the field is empty"],
        ["LL", "", "LL must be one number: the field is empty"],
        ["S", "   ", "S must be one number: the field is empty"],
        ["D", "", "D must be one number: the field is empty"],
        ["CG", "", "CG must be one number: the field is empty"],
        [
          "CG",
          "1".repeat(1001),
          `CG must be a number, found a text longer than 1000 characters: ${quoted("1".repeat(40) + "...")}`,
        ],
      ];
      const page = await openPage();
      for (const [field, text, error] of cases) {
        const name = `${field} = ${JSON.stringify(text.slice(0, 20))}`;
        await setField(page, field, text);
        const view = await shown(page);
        assert.equal(view.fieldErrors[field], error, name);
        assert.deepEqual(view.invalid, [field], `${name}: only the field is marked`);
        assert.deepEqual(
          Object.entries(view.fieldErrors)
            .filter(([, words]) => words)
            .map(([f]) => f),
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
      assert.equal(
        view.verdict,
        "Overstable: the margin is 4.24 calibers (28.8 % of the length), more than 4; it will turn into the wind.",
      );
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
      const allBut = (name) =>
        NAMES.filter((other) => other !== name).map((other) => [other, valuesWith()[NAMES.indexOf(other)]]);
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
        [
          linkWith({ CG: "5".repeat(1001) }),
          `CG must be a number, found a text longer than 1000 characters: "${"5".repeat(40)}..."`,
        ],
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
          // Not in the blank document a new page starts with.
          if (location.protocol === "file:" && !sessionStorage.getItem("kept")) {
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
      assert.equal(
        view.message,
        "This link was not loaded: T must be 1 (conical), 2 (ogive) or 3 (parabolic), found 4.",
      );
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
      assert.equal(
        view.message,
        "This browser keeps no data for the page: the design will not survive a reload, but its link will.",
      );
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
        [
          "UTF-16 with notes",
          utf16("10 c\u00f4ne\r\n2 3\r\n8 4 6 5 7 50 4 35 4 \u2192 fins\r\n"),
          ["S", "6.5"],
          utf16("10 c\u00f4ne\r\n2 3\r\n8 4 6.5 5 7 50 4 35 4 \u2192 fins\r\n"),
        ],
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
        [
          Buffer.from(withValue("A", "8cm")),
          'rocket.txt:3: A (fin root chord) must be a number, found "8cm". The fields are as they were.',
        ],
        [
          Buffer.from("10\n2 3\n8 4 6 5 7 50 4 35\n"),
          "rocket.txt: the file ends after line 3, before DMAX (ninth value of the fin line, not used): the values read were LL = 10 (line 1), T = 2 and N = 3 (line 2), A = 8, B = 4, S = 6, M = 5, L = 7, YFO = 50, D = 4 and CG = 35 (line 3); DMAX is missing; if a missing value belongs earlier, each value after the gap was taken for the field before its own, so add it in its place; it needs 12 values: LL; T N; A B S M L YFO D CG DMAX. The fields are as they were.",
        ],
      ];
      for (const [data, message] of refused) {
        await openFile(page, "rocket.txt", data);
        const view = await shown(page);
        // The reader's own diagnostic, with the file's name.
        assert.equal(
          message,
          `${withoutPrefix(lines(cpstab(data).err).join(" ")).replace(/^dadoscp\.txt/, "rocket.txt")}. The fields are as they were.`,
        );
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
      assert.equal(
        view.message,
        "big.txt is 1048577 bytes, more than 1 MiB: a data file holds twelve numbers, so this is not one. The fields are as they were.",
      );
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
      assert.equal(
        (await shown(page)).message,
        "The link to this design is copied: paste it anywhere to open the same design.",
      );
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
                files: await Promise.all(
                  (data.files ?? []).map(async (file) => ({ name: file.name, text: await file.text() })),
                ),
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
      assert.ok(
        view.message.startsWith('This link was not loaded: LL must be one number: "<img src=x onerror='),
        view.message,
      );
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
      assert.deepEqual(counts, { pwned: null, images: 0, scripts: 1 });
      await closePage(page);
    });

    it("keeps the verdict, the drawing and the results beside the fields from 1024 pixels", async () => {
      for (const width of [1024, 1280]) {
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
      }
    });

    it("keeps the verdict in view on a phone while any field is typed in, the keyboard up or not", async () => {
      // 400 pixels high: a phone's screen with its keyboard up, where the
      // browser makes the page's viewport that high.
      for (const viewport of [
        { width: 390, height: 844 },
        { width: 320, height: 568 },
        { width: 390, height: 400 },
      ]) {
        const name = `${viewport.width} × ${viewport.height}`;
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
        await page.keyboard.press("End");
        await act(page, () => page.keyboard.type("5"));
        const view = await shown(page);
        assert.equal(view.fields[11], "45");
        assert.equal(view.summary, "Stable: 3.09 calibers, 21 % of the length.", "DMAX is in no calculation");
        await page.focus("#field-CG");
        await page.keyboard.press("End");
        await act(page, () => page.keyboard.type("9"));
        assert.equal((await shown(page)).summary, "Unstable: -77.9 calibers, -528 % of the length.");
        assert.ok(await inView(page, "summary"), `${name}: the new verdict in view`);
        // The drawing and the results follow the fields.
        const boxes = await boxesOf(page, ["fields", "verdict", "drawing", "report"]);
        for (const id of ["verdict", "drawing", "report"])
          assert.ok(boxes[id].top >= boxes.fields.bottom, `${name}: ${id} after the fields`);
        await closePage(page);
      }
      if (kind === "firefox") return;
      // Zoomed in, as when a phone's browser keeps the page's viewport and
      // moves what is on screen within it for the keyboard.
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

    it("draws every label and caption line at least 12 pixels high at 320 and 390 pixels", async () => {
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
        // Last: a link to the design shown changes nothing, and says nothing.
        ["the worked example", linkWith({})],
      ];
      for (const width of [320, 390]) {
        const page = await openPage(PAGE, { viewport: { width, height: 800 } });
        for (const [name, link] of designs) {
          await followLink(page, link);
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
        }
        await closePage(page);
      }
    });

    it("makes the drawing again for the new width when the window changes", async () => {
      const page = await openPage(PAGE, { viewport: { width: 1280, height: 800 } });
      await settle(page);
      const wide = await page.$eval("#drawing", (drawing) => Number(drawing.dataset.width));
      await page.setViewport({ width: 390, height: 844 });
      // The drawing's own signal: the width it was made for, now the new one.
      await page.waitForFunction(
        (before) => {
          const drawing = document.getElementById("drawing");
          const width = Number(drawing.dataset.width);
          return width !== before && Math.abs(width - drawing.clientWidth) <= 1;
        },
        { timeout: PATIENCE, polling: "mutation" },
        wide,
      );
      const sizes = await page.$$eval("#drawing svg text", (texts) =>
        texts.map((text) => [text.textContent, Number(text.getAttribute("font-size")) * text.getScreenCTM().a]),
      );
      for (const [text, size] of sizes) assert.ok(size >= 12, `"${text.slice(0, 40)}" is ${size} px high`);
      await closePage(page);
    });

    it("names the fields in words in the data file's order and picks out the focused one's dimension", async () => {
      const page = await openPage(PAGE, { viewport: { width: 1280, height: 800 } });
      const labels = await page.$$eval("#fields label", (all) => all.map((label) => label.textContent));
      assert.deepEqual(labels, [
        "Nose cone length (LL)",
        "Nose shape (T)",
        "Number of fins (N)",
        "Fin root chord (A)",
        "Fin tip chord (B)",
        "Fin semi-span (S)",
        "Fin sweep (M)",
        "Fin mid-chord line (L)",
        "Fin position (YFO)",
        "Body diameter (D)",
        "Centre of gravity (CG)",
        "Diameter again (DMAX)",
      ]);
      const figure = () =>
        page.evaluate(() => ({
          focused: [...document.querySelectorAll("#geometry .focused")].map((part) => part.id),
          help: document.getElementById("geometry-help").textContent,
          // The first line or outline of a dimension, picked out or not.
          strokes: Object.fromEntries(
            [...document.querySelectorAll("#geometry [id^=dimension-]")].map((part) => [
              part.id,
              getComputedStyle(part.matches("path") ? part : part.querySelector("line")).stroke,
            ]),
          ),
        }));
      const plain = await figure();
      assert.deepEqual(plain.focused, []);
      for (const [i, field] of NAMES.entries()) {
        await page.focus(`#field-${field}`);
        const view = await figure();
        const dimension = `dimension-${field === "DMAX" ? "D" : field}`;
        assert.deepEqual(view.focused, [dimension], field);
        assert.notEqual(
          view.strokes[dimension],
          plain.strokes[dimension],
          `${field}: its dimension is drawn otherwise`,
        );
        assert.ok(view.help.startsWith(`${labels[i]}: `), view.help);
      }
      await page.evaluate(() => document.activeElement.blur());
      assert.deepEqual((await figure()).focused, []);
      const opening = await page.$eval("#opening", (text) => text.textContent);
      assert.match(opening, /dimensions/);
      await closePage(page);
    });

    it("labels the fields, the caption and the card with the unit chosen once, and converts nothing", async () => {
      const page = await openPage();
      await act(page, () => page.select("#unit", "mm"));
      let view = await shown(page);
      const units = () => page.$$eval("#fields .unit-name", (all) => all.map((unit) => unit.textContent));
      assert.deepEqual(
        await units(),
        NAMES.map((name) => (name === "T" || name === "N" ? "" : "mm")),
      );
      assert.equal(view.caption[0], "The rocket of dadoscp.txt to scale, in mm: 3 fins, ogive nose cone.");
      assert.equal(
        view.caption[2],
        "The margin, 3.09 calibers, is 21 % of the length from the nose tip to the end of the body, 59 mm.",
      );
      assert.ok(view.caption[3].startsWith("Quartered circle: the centre of gravity, CG = 35 mm."), view.caption[3]);
      assert.equal(view.lengthNote, "The length is 59 mm, from the nose tip to the end of the body.");
      assert.equal(view.dataFile, EXAMPLE, "the data file holds no unit");
      assertShowsNative(view, EXAMPLE);
      // Chosen once: the next visit has it.
      await reload(page);
      assert.equal(await page.$eval("#unit", (choice) => choice.value), "mm");
      assert.deepEqual(
        await units(),
        NAMES.map((name) => (name === "T" || name === "N" ? "" : "mm")),
      );
      const name = await page.evaluate(() =>
        document
          .getElementById("field-A")
          .getAttribute("aria-labelledby")
          .split(" ")
          .map((id) => document.getElementById(id).textContent)
          .join(" "),
      );
      assert.equal(name, "Fin root chord (A) mm");
      await act(page, () => page.select("#unit", ""));
      view = await shown(page);
      assert.deepEqual(await units(), Array(12).fill(""));
      assert.equal(view.lengthNote, "The length is 59, from the nose tip to the end of the body.");
      await closePage(page);
    });

    it("computes L from A, B, S and M only when asked", async () => {
      const page = await openPage();
      await setField(page, "M", "9");
      assert.equal((await shown(page)).fields[7], "7", "L changes only when asked");
      await act(page, () => page.click("#compute-L"));
      let view = await shown(page);
      // sqrt((9 + 4/2 - 8/2)^2 + 6^2) = sqrt(85) = 9.219544457292887, from
      // Python's floats; 9.2 lies within 1 % of it and moves SM by 0.0015
      // calibers, 9 by 0.017 (barrowman_reference.py): L is 9.2.
      assert.equal(view.fields[7], "9.2");
      assert.equal(view.message, "L is now 9.2, the mid-chord line that A, B, S and M give.");
      assertShowsNative(view, fileOf(valuesWith({ M: "9", L: "9.2" })));
      assert.deepEqual(view.advice, [], "no advice on L");
      await setField(page, "S", "6 cm");
      await act(page, () => page.click("#compute-L"));
      view = await shown(page);
      assert.equal(view.fields[7], "9.2");
      assert.equal(view.message, "L cannot be computed until A, B, S and M each hold one number.");
      await closePage(page);
    });

    it("gives the margin in percent of the length beside calibers wherever it gives the margin", async () => {
      const page = await openPage();
      await act(page, () => page.select("#unit", "cm"));
      const view = await shown(page);
      assert.equal(view.verdict, "Stable: the margin is 3.09 calibers (21 % of the length).");
      assert.equal(view.lengthNote, "The length is 59 cm, from the nose tip to the end of the body.");
      assert.equal(view.summary, "Stable: 3.09 calibers, 21 % of the length.");
      assert.equal(view.announced, view.summary);
      const meaning = await page.$eval("#result-SM td:nth-child(3)", (cell) => cell.textContent);
      assert.ok(meaning.endsWith("calibers); 21 % of the length"), meaning);
      assert.ok(view.drawing.includes(">SM = 3.09 calibers, 21 % of the length<"), "the drawing's label");
      assert.ok(
        view.caption.includes(
          "The margin, 3.09 calibers, is 21 % of the length from the nose tip to the end of the body, 59 cm.",
        ),
      );
      assert.ok(view.drawingText.endsWith("Stable: 3.09 calibers, 21 % of the length."), view.drawingText);
      // No verdict, no share.
      await setField(page, "A", "0");
      const none = await shown(page);
      assert.equal(none.lengthNote, "");
      assert.ok(!none.verdict.includes("%"), none.verdict);
      await closePage(page);
    });

    it("prints one A4 or Letter page with the design, the verdict, the results, the drawing, the data file and the date, and no control", async () => {
      const page = await openPage(PAGE, { viewport: { width: 1280, height: 800 } });
      await act(page, () => page.select("#unit", "in"));
      for (const format of ["A4", "Letter"]) {
        const pdf = Buffer.from(await page.pdf({ format }));
        writeFileSync(join(screenshots(), `${kind}-card-${format}.pdf`), pdf);
        assert.equal(pagesOf(pdf), 1, `${format}: one page`);
      }
      if (kind === "firefox") {
        await closePage(page);
        return;
      }
      await page.emulateMediaType("print");
      const printed = await page.evaluate(() => {
        const drawn = (node) => node.getClientRects().length > 0 && getComputedStyle(node).visibility !== "hidden";
        const all = (selector) => [...document.querySelectorAll(selector)];
        return {
          controls: all("button, select#unit, input[type=file], #geometry, #summary, #opening")
            .filter(drawn)
            .map((node) => node.id || node.tagName),
          values: all("#fields .field")
            .filter(drawn)
            .map((row) => [
              row.querySelector("label").textContent,
              row.querySelector("input, select").value,
              row.querySelector(".unit-name").textContent,
            ]),
          shown: ["verdict", "report", "drawing", "data-file", "card-date", "caption"].filter((id) =>
            drawn(document.getElementById(id)),
          ),
          date: document.getElementById("card-date").textContent,
        };
      });
      assert.deepEqual(printed.controls, [], "no control is printed");
      assert.equal(printed.values.length, 12);
      assert.deepEqual(printed.values[3], ["Fin root chord (A)", "8", "in"]);
      assert.deepEqual(printed.shown, ["verdict", "report", "drawing", "data-file", "card-date", "caption"]);
      const today = new Date();
      const two = (n) => String(n).padStart(2, "0");
      assert.equal(printed.date, `Printed ${today.getFullYear()}-${two(today.getMonth() + 1)}-${two(today.getDate())}`);
      await closePage(page);
    });

    it("draws Explore's plot in the page's scheme, with the margin asked on it, and a vertical swipe changes nothing", async () => {
      for (const scheme of ["light", "dark"]) {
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
      }
      // A finger that swipes up over the plot scrolls and sets nothing; a
      // tap sets the value under it.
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
      const touch = page.touchscreen;
      await touch.touchStart(x, box.top + box.height * 0.7);
      for (const share of [0.6, 0.5, 0.4, 0.3]) await touch.touchMove(x + 2, box.top + box.height * share);
      await touch.touchEnd();
      const updates = await page.evaluate(() => document.body.dataset.updates);
      assert.equal(await page.evaluate(() => document.getElementById("explore").dataset.picking ?? ""), "");
      assert.equal((await shown(page)).fields[5], before, "a vertical swipe leaves S as it was");
      assert.equal(await page.evaluate(() => document.body.dataset.updates), updates);
      await act(page, () => page.touchscreen.tap(x, box.top + box.height * 0.5));
      await untilPicked(page, "S");
      assert.notEqual((await shown(page)).fields[5], before, "a tap sets S");
      await closePage(page);
    });

    it("plots the range typed in Explore, from and to", async () => {
      const page = await openPage(PAGE, { viewport: { width: 1280, height: 900 } });
      await act(page, () => page.select("#explore-field", "S"));
      await page.waitForFunction(() => document.getElementById("explore-plot").dataset.from);
      const count = Number(await page.evaluate(() => document.getElementById("explore").dataset.explored));
      for (const [name, text] of [
        ["from", "2"],
        ["to", "9"],
      ])
        await page.$eval(
          `#explore-${name}`,
          (input, value) => {
            input.value = value;
            input.dispatchEvent(new Event("change", { bubbles: true }));
          },
          text,
        );
      await page.waitForFunction(
        (before) =>
          Number(document.getElementById("explore").dataset.explored) > before + 0 &&
          document.getElementById("explore-plot").dataset.to === "9",
        {},
        count,
      );
      const range = await page.evaluate(() => {
        const plot = document.getElementById("explore-plot");
        return [plot.dataset.from, plot.dataset.to, document.getElementById("explore-from").value];
      });
      assert.deepEqual(range, ["2", "9", "2"]);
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
      assert.deepEqual(
        [(await shown(page)).fields[5], (await shown(page)).fields[7]],
        [view.fields[5], view.fields[7]],
      );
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

    it("follows the light or dark scheme, the drawing clear on both", async () => {
      const seen = {};
      for (const scheme of ["light", "dark"]) {
        const page = await openPage(PAGE, { scheme });
        const colours = await page.evaluate(() => {
          const colour = (node, property) => getComputedStyle(node)[property];
          const drawing = document.getElementById("drawing");
          return {
            page: colour(document.documentElement, "backgroundColor"),
            ink: colour(document.body, "color"),
            drawing: colour(drawing, "backgroundColor"),
            texts: [...drawing.querySelectorAll("text")].map((text) => [text.textContent, colour(text, "fill")]),
            outlines: ["body", "nose", "fin"].map((id) => [id, colour(drawing.querySelector(`#${id}`), "stroke")]),
          };
        });
        seen[scheme] = colours;
        const pageLight = luminance(colours.page);
        assert.ok(scheme === "light" ? pageLight > 0.8 : pageLight < 0.05, `${scheme}: the page is ${colours.page}`);
        assert.ok(contrast(colours.ink, colours.page) >= 4.5, `${scheme}: text on the page`);
        for (const [text, fill] of colours.texts)
          assert.ok(contrast(fill, colours.drawing) >= 4.5, `${scheme}: "${text}" in ${fill} on ${colours.drawing}`);
        for (const [id, stroke] of colours.outlines)
          assert.ok(
            contrast(stroke, colours.drawing) >= 3,
            `${scheme}: the ${id}'s outline in ${stroke} on ${colours.drawing}`,
          );
        // The words of every class, in the verdict, its bar and the drawing.
        const classes = [
          ["marginal", { CG: "45" }],
          ["overstable", { CG: "-5" }],
          ["unstable", { CG: "60" }],
          ["none", { A: "0" }],
        ];
        for (const [verdictClass, changes] of classes) {
          await followLink(page, linkWith(changes));
          assert.equal((await shown(page)).verdictClass, verdictClass);
          const words = await page.evaluate(() => {
            const colour = (node, property) => getComputedStyle(node)[property];
            // The colour behind a node: its own, or that of the nearest
            // ancestor that has one.
            const behind = (node) => {
              for (let at = node; at; at = at.parentElement) {
                const ground = colour(at, "backgroundColor");
                if (ground !== "transparent" && !/^rgba\(.*, 0\)$/.test(ground)) return ground;
              }
              return "rgb(255, 255, 255)";
            };
            const drawing = document.getElementById("drawing");
            return [
              ...["verdict", "summary"].map((id) => {
                const node = document.getElementById(id);
                return [id, colour(node, "color"), behind(node)];
              }),
              ...[...drawing.querySelectorAll("text")].map((text) => [
                text.textContent,
                colour(text, "fill"),
                behind(drawing),
              ]),
            ];
          });
          for (const [what, fill, ground] of words)
            assert.ok(
              contrast(fill, ground) >= 4.5,
              `${scheme}, ${verdictClass}: "${what.slice(0, 40)}" in ${fill} on ${ground}`,
            );
        }
        await closePage(page);
      }
      assert.notEqual(seen.light.page, seen.dark.page);
    });

    it("announces the verdict alone, once per change, and gives the drawing's centres and margin as its text", async () => {
      const page = await openPage();
      let view = await shown(page);
      assert.equal(
        view.drawingText,
        "The rocket to scale: the centre of gravity at 35, the centre of pressure at 47.3645868939762. Stable: 3.09 calibers, 21 % of the length.",
      );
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
      view = await shown(page);
      assert.deepEqual(await announcements(), ["Unstable: -3.16 calibers, -21.4 % of the length."]);
      await setField(page, "CG", "60.0");
      assert.deepEqual(await announcements(), []);
      await setField(page, "S", "12 5");
      assert.deepEqual(await announcements(), ['No results: S must be one number: "12 5" holds two.']);
      await closePage(page);
    });

    it("has no violation that axe-core finds at 390 and 1280 pixels, light and dark", async () => {
      for (const scheme of ["light", "dark"])
        for (const width of [390, 1280]) {
          const page = await openPage(PAGE, { scheme, viewport: { width, height: 844 } });
          await settle(page);
          // Through the browser's protocol: the page's own policy stays.
          await page.evaluate(AXE);
          const found = await page.evaluate(async () => {
            const results = await window.axe.run(document, { resultTypes: ["violations"] });
            return results.violations.map(
              (violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`,
            );
          });
          assert.deepEqual(found, [], `${scheme}, ${width} px`);
          await closePage(page);
        }
    });

    it("works from the keyboard", async () => {
      const page = await openPage(PAGE, {
        beforeLoad: (p) =>
          p.evaluateOnNewDocument(() => {
            Object.defineProperty(navigator, "clipboard", { value: { writeText: async () => {} } });
          }),
      });
      // Tab goes round every control, then round again as far as the last
      // one: past the last control the keys go to the browser's own window,
      // and Firefox gives them back to the page only at the end of the
      // second round.
      const reached = new Set();
      for (let i = 0; i < 100; ++i) {
        await page.keyboard.press("Tab");
        const id = await page.evaluate(() => document.activeElement.id);
        if (id === "" && reached.size > 0) break;
        reached.add(id);
      }
      for (let i = 0; i <= reached.size; ++i) await page.keyboard.press("Tab");
      for (const id of [
        "language-en",
        "language-pt_BR",
        "unit",
        ...NAMES.map((name) => `field-${name}`),
        "compute-L",
        "open",
        "save-data",
        "save-drawing",
        "copy-link",
        "print",
        "explore-field",
        "explore-margin",
        "explore-fit",
      ])
        assert.ok(reached.has(id), `Tab reaches ${id}`);
      // Firefox's Tab passes through the browser's own controls, which
      // leave the page without the keyboard; Tab brings it back, as for a
      // person.
      for (let i = 0; i < 20 && !(await page.evaluate(() => document.hasFocus())); ++i)
        await page.keyboard.press("Tab");
      await page.focus("#field-M");
      await page.keyboard.press("End");
      await act(page, () => page.keyboard.type("0"));
      assert.equal((await shown(page)).fields[6], "50");
      await page.focus("#compute-L");
      await act(page, () => page.keyboard.press("Enter"));
      // sqrt((50 + 2 - 4)^2 + 36) = sqrt(2340) = 48.373546489791295, from
      // Python's floats; 48.4 lies within 1 % and moves SM by 0.0019
      // calibers, 50 is 3 % off (barrowman_reference.py).
      assert.equal((await shown(page)).fields[7], "48.4");
      await page.focus("#copy-link");
      await act(page, () => page.keyboard.press("Space"));
      assert.equal(
        (await shown(page)).message,
        "The link to this design is copied: paste it anywhere to open the same design.",
      );
      await page.evaluate(() => (window.saves = []));
      await page.focus("#save-data");
      await act(page, () => page.keyboard.press("Enter"));
      const saved = await page.evaluate(() => Promise.all(window.saves));
      assert.deepEqual(
        saved.map((save) => save.name),
        ["dadoscp.txt"],
      );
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
      assert.equal(view.crossings.length, 6, "L follows, and S crosses 0, 1, 2 and 4 calibers within the range");
      assert.ok(view.crossings[0].startsWith("L follows the fin"), view.crossings[0]);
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
      assert.ok(nearFinLine(shownNow.fields[7], clicked), `L ${shownNow.fields[7]} follows S after a click`);
      assertShowsNative(shownNow, withFin(clicked, shownNow.fields[7]), "after a click");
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
      assert.ok(nearFinLine(shownNow.fields[7], dragged), `L ${shownNow.fields[7]} follows S after a drag`);
      assertShowsNative(shownNow, withFin(dragged, shownNow.fields[7]), "after a drag");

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
      assert.ok(nearFinLine(shownNow.fields[7], view.range.from), "L follows S at Home");
      assertShowsNative(shownNow, withFin(view.range.from, shownNow.fields[7]), "Home");
      await act(page, () => page.keyboard.press("End"));
      await untilPicked(page, "S");
      assert.equal((await shown(page)).fields[5], view.range.to, "End");

      // The table, for 1.5 calibers unless asked for another margin; a
      // value found sets its field, with the L of its fin where it is one
      // of the fin's, and cpstab gives the margin it names.
      await setField(page, "S", "6");
      await setField(page, "L", "7");
      view = await explored(page);
      const span = view.rows.find((row) => row.name === "S");
      await act(page, () => page.click("#explore-row-S button"));
      shownNow = await shown(page);
      assert.equal(shownNow.fields[5], span.value);
      assert.ok(nearFinLine(shownNow.fields[7], span.value), `L ${shownNow.fields[7]} follows S from the table`);
      // The margin the table names is cpstab's for the design typed, 1.5
      // and at most a hundredth more, from a short value.
      assert.equal(shownNow.results[5], span.margin);
      assert.ok(Number(span.margin) >= 1.5 && Number(span.margin) <= 1.51, `SM ${span.margin} for S = ${span.value}`);
      assert.ok(/^\d+(\.\d{1,2})?$/.test(span.value), `a short value, ${span.value}`);
      assertShowsNative(shownNow, withFin(span.value, shownNow.fields[7]), "S from the table");
      await setField(page, "S", "6");
      await setField(page, "L", "7");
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
      // XCP - 2 D is 39.36458689397623 (barrowman_reference.py); the value
      // offered is the shortest on the side of the design's own 35 that
      // keeps SM within a hundredth above 2: 39.36, as (XCP - 39.36) / 4.
      assert.deepEqual(cg, { name: "CG", now: "35", value: "39.36", button: true, margin: "2.00114672349406" });
      await act(page, () => page.click("#explore-row-CG button"));
      shownNow = await shown(page);
      assert.equal(shownNow.fields[10], "39.36");
      assert.equal(shownNow.results[5], "2.00114672349406");
      assertShowsNative(shownNow, withValue("CG", "39.36"), "CG from the table");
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
        assert.ok(
          Math.min(...view.fontSizes) >= 12,
          `${width} px: the plot's text at ${Math.min(...view.fontSizes)} px`,
        );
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

    it("shows the verdict in view at 320, 390, 768 and 1280 pixels in light and dark, and the drawing at 1280 × 800", async () => {
      const sizes = [
        [320, 568],
        [390, 844],
        [768, 1024],
        [1280, 800],
      ];
      for (const scheme of ["light", "dark"])
        for (const [width, height] of sizes) {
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
        }
    });
  });

  describe(`the page in Portuguese and English in ${kind}`, () => {
    // Everything the page shows in words: its text, the names and titles
    // that assistive technology reads, the figure's and the drawing's
    // words, the lists' choices and the printed card's date.
    const wordsShown = (page) =>
      page.evaluate(() =>
        [
          document.title,
          document.body.innerText,
          ...[...document.querySelectorAll("[aria-label], [title]")].flatMap((node) => [
            node.getAttribute("aria-label") ?? "",
            node.getAttribute("title") ?? "",
          ]),
          ...[
            ...document.querySelectorAll("#geometry title, #geometry desc, #geometry text, #drawing text, option"),
          ].map((node) => node.textContent),
          document.getElementById("card-date").textContent,
        ].join("\n"),
      );
    const languageOf = (page) =>
      page.evaluate(() => ({
        lang: document.documentElement.lang,
        pressed: [...document.querySelectorAll("#languages [aria-pressed='true']")].map((node) => node.id),
        kept: localStorage.getItem("cpstab.language"),
      }));
    const TAGS = { en: "en", pt: "pt-BR" };
    const BUTTONS = { en: "language-en", pt: "language-pt_BR" };
    // A result as the page shows it, read back as a double.
    const doubleOf = (text) => Number(text.replace(",", "."));

    it("speaks the browser's language, with no word of the other, in results, in advice and with a field in error", async () => {
      for (const language of ["en", "pt"]) {
        const page = await openPage(PAGE + linkWith({ CG: "45" }), { language });
        assert.deepEqual(await languageOf(page), { lang: TAGS[language], pressed: [BUTTONS[language]], kept: null });
        const withResults = await shown(page);
        assert.ok(withResults.advice.length > 0, `${language}: the marginal design's advice`);
        assert.deepEqual(foreignWords(await wordsShown(page), language), [], `${language}: with results`);
        await setField(page, "S", "12 5");
        const withError = await shown(page);
        assert.notEqual(withError.fieldErrors.S, "", `${language}: S in error`);
        assert.deepEqual(foreignWords(await wordsShown(page), language), [], `${language}: a field in error`);
        await closePage(page);
      }
    });

    it("gives each documented diagnostic and advice line in Portuguese, and the same numbers in both", async () => {
      const pages = { en: await openPage(PAGE), pt: await openPage(PAGE, { language: "pt" }) };
      for (const [name, data] of DOCUMENTED_CASES) {
        const seen = {};
        for (const language of ["en", "pt"]) {
          await openFile(pages[language], "dadoscp.txt", data);
          const view = await shown(pages[language]);
          // A file refused is told in the status message; one taken, in the
          // advice and the diagnostic.
          const message = view.message.startsWith(language === "en" ? "Opened " : "dadoscp.txt foi aberto")
            ? []
            : [view.message];
          seen[language] = { ...view, lines: [...message, ...view.advice, view.diagnostic].filter(Boolean) };
        }
        const { en, pt } = seen;
        assert.ok(en.lines.length > 0, `${name}: a documented line`);
        assert.equal(pt.lines.length, en.lines.length, `${name}: as many lines in Portuguese`);
        pt.lines.forEach((line, k) => {
          assert.notEqual(line, en.lines[k], `${name}: translated`);
          assert.deepEqual(foreignWords(line, "pt"), [], `${name}: ${line}`);
          assert.deepEqual(foreignWords(en.lines[k], "en"), [], `${name}: ${en.lines[k]}`);
        });
        const run = cpstab(data);
        if (run.status === 0) {
          assert.deepEqual(en.results, run.out.trim().split(" "), `${name}: the results`);
          assert.deepEqual(en.advice, lines(run.err).map(withoutPrefix), `${name}: the advice`);
          assert.deepEqual(
            pt.results.map((text) => doubleOf(text)),
            en.results.map((text) => Number(text)),
            `${name}: the same doubles`,
          );
          assert.ok(
            pt.results.every((text, k) => Object.is(doubleOf(text), Number(en.results[k]))),
            `${name}: the same doubles, signed zeros included`,
          );
          assert.equal(pt.dataFile, en.dataFile, `${name}: the same data file`);
          assert.deepEqual(
            pt.results,
            en.results.map((text) => text.replace(".", ",")),
            `${name}: written with a decimal comma`,
          );
        }
      }
      for (const page of Object.values(pages)) await closePage(page);
    });

    it("switches between English and Português, keeps the choice with the design, and keeps the link", async () => {
      const page = await openPage(PAGE + linkWith({ CG: "40" }));
      const english = await shown(page);
      await setField(page, "CG", "39");
      await shown(page);
      const choose = async (language) => {
        await Promise.all([page.waitForNavigation(), page.click(`#${BUTTONS[language]}`)]);
        await waitForFirstDesign(page);
        return shown(page);
      };
      // A change just made goes with the page into the other language,
      // though the address may not hold it yet.
      await setField(page, "CG", "40");
      const portuguese = await choose("pt");
      assert.deepEqual(await languageOf(page), { lang: "pt-BR", pressed: [BUTTONS.pt], kept: "pt_BR" });
      assert.equal(portuguese.address, english.address, "the same link");
      assert.deepEqual(portuguese.fields, english.fields);
      assert.deepEqual(portuguese.dataFile, english.dataFile);
      assert.deepEqual(portuguese.results.map(doubleOf), english.results.map(Number));
      assert.match(portuguese.verdict, /^Estável: a margem é de /);
      // The choice and the design are kept: a new visit without a link
      // shows them.
      const again = await page.ownContext.newPage();
      await again.goto(PAGE);
      await waitForFirstDesign(again);
      assert.equal(await again.evaluate(() => document.documentElement.lang), "pt-BR");
      assert.deepEqual((await shown(again)).fields, english.fields);
      await again.close();
      const back = await choose("en");
      assert.deepEqual(await languageOf(page), { lang: "en", pressed: [BUTTONS.en], kept: "en" });
      assert.equal(back.verdict, english.verdict);
      assert.equal(back.address, english.address);
      await closePage(page);
    });

    it("saves rocket.svg as cpstab-draw draws it with its words in Portuguese, and computes L with a decimal comma", async () => {
      const page = await openPage(PAGE, { language: "pt" });
      const view = await shown(page);
      assert.match(view.drawing, /SM = 3,09 calibres/);
      const saved = (await download(page, "#save-drawing", "rocket.svg")).toString("utf8");
      const console = cpstabDraw(EXAMPLE).drawing.toString("utf8");
      assert.match(saved, /SM = 3,09 calibres/);
      // The same drawing but for its words, and for the caption's lines and
      // the height they take.
      const withoutWords = (svg) =>
        svg
          .replace(/(<(title|text)[^>]*>)[^<]*(<\/\2>)/g, "$1$3")
          .replace(/<g id="caption">[\s\S]*?<\/g>/, "")
          .replace(/ (height|viewBox)="[^"]*"/g, "");
      assert.equal(withoutWords(saved), withoutWords(console));
      assert.notEqual(saved, console);
      await setField(page, "L", "");
      await act(page, () => page.click("#compute-L"));
      const computed = await shown(page);
      assert.equal(computed.fields[NAMES.indexOf("L")], "6.708203932499369");
      assert.equal(computed.message, "L agora é 6,708203932499369, a linha de meia corda que A, B, S e M dão.");
      await closePage(page);
    });
  });
}
