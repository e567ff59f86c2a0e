// The browsers the tests drive, started once for all of them, and the pages
// they open: each in a context of its own, ready once its first design is
// shown.
import assert from "node:assert/strict";
import puppeteer from "puppeteer-core";
import { env, PAGE, PATIENCE, PROTOCOL_PATIENCE } from "./setup.mjs";

// A headless browser of the kind named, in the colour scheme and with the
// languages given: Chromium emulates a page's scheme and takes its
// languages from its command line; Firefox takes both from settings.
function launch(kind, scheme = "light", languages = "en-US,en") {
  if (kind === "firefox")
    return puppeteer.launch({
      browser: "firefox",
      executablePath: env("FIREFOX"),
      headless: true,
      protocolTimeout: PROTOCOL_PATIENCE,
      extraPrefsFirefox: {
        "layout.css.prefers-color-scheme.content-override": scheme === "dark" ? 0 : 1,
        "intl.accept_languages": languages,
      },
    });
  return puppeteer.launch({
    executablePath: env("CHROMIUM"),
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", `--lang=${languages.split(",")[0]}`, `--accept-lang=${languages}`],
    protocolTimeout: PROTOCOL_PATIENCE,
  });
}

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

// The browser of the kind named, started by `start` and closed by `stop`;
// Firefox's dark pages and pages in Brazilian Portuguese get a browser of
// their own for each scheme and language, once a test needs one.
export function browserSession(kind) {
  let browser;
  const others = new Map();
  const browserFor = (scheme, languages) => {
    const key = `${scheme} ${languages}`;
    if (!others.has(key)) others.set(key, launch(kind, scheme, languages));
    return others.get(key);
  };

  // A page in a browser context of its own (its own storage), whose every
  // request beyond the file itself is refused and counted, as are its errors;
  // it is ready once its first design is shown.
  async function openPage(url = PAGE, { beforeLoad, scheme = "light", viewport, language = "en" } = {}) {
    const ownScheme = kind === "firefox" ? scheme : "light";
    let owner = browser;
    // Portuguese as a phone may ask for it, by its region's form alone.
    if (language === "pt") owner = await browserFor(ownScheme, "pt-BR");
    else if (ownScheme === "dark") owner = await browserFor("dark", "en-US,en");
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

  return {
    kind,
    openPage,
    async start() {
      browser = await launch(kind);
    },
    async stop() {
      await browser?.close();
      for (const other of others.values()) await (await other).close();
    },
  };
}

export async function waitForFirstDesign(page) {
  await page.waitForFunction(() => document.body.dataset.ready || document.body.dataset.failed, {
    timeout: PATIENCE,
    polling: "mutation",
  });
  const failure = await page.evaluate(() =>
    document.body.dataset.failed ? document.getElementById("message").textContent : "",
  );
  assert.equal(failure, "", "the page starts");
}

export async function reload(page) {
  await page.reload();
  await waitForFirstDesign(page);
}

// A browser says, of an SVG number beyond single precision in a drawing
// of extreme values, that it expected a number; the drawing is the
// console's, and such a number a sound one.
const unrenderable = /^console error: Error: <\w+> attribute \w+: Expected number/;

export async function closePage(page) {
  assert.deepEqual(
    page.trouble.filter((line) => !unrenderable.test(line)),
    [],
    "no error and no request beyond the page",
  );
  await page.ownContext.close();
}
