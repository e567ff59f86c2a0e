// The site form of the page, served from 127.0.0.1 to headless Chromium as
// a web server would serve it: its manifest loads with no installability
// error, after one visit a reload with the network off still shows the
// worked example's results, and every request the browser makes is for one
// of the site's own files. Each step waits for the page's own signals:
// data-ready on the body, data-offline on the document.
//
// Environment: CPSTAB_SITE (the folder the build makes) and CHROMIUM.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join } from "node:path";
import { after, before, describe, it } from "node:test";
import puppeteer from "puppeteer-core";

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
};
const SITE = env("CPSTAB_SITE");
const PATIENCE = 300000;
const FILES = readdirSync(SITE);
const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};
// The worked example's margin, as cpstab prints it.
const MARGIN = "3.09114672349406";

describe("the site form in Chromium", () => {
  let server;
  let origin;
  let browser;
  // The paths that the server was asked for.
  const asked = [];

  before(async () => {
    server = createServer((request, response) => {
      const path = new URL(request.url, "http://127.0.0.1").pathname;
      asked.push(path);
      const name = path === "/" ? "index.html" : path.slice(1);
      if (!FILES.includes(name)) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": TYPES[extname(name)] });
      response.end(readFileSync(join(SITE, name)));
    });
    await new Promise((done) => server.listen(0, "127.0.0.1", done));
    origin = `http://127.0.0.1:${server.address().port}`;
    browser = await puppeteer.launch({
      executablePath: env("CHROMIUM"),
      headless: true,
      args: ["--no-sandbox", "--disable-gpu"],
      protocolTimeout: PATIENCE,
    });
  });
  after(async () => {
    await browser?.close();
    server?.closeAllConnections();
    await new Promise((done) => server?.close(done));
  });

  const shown = (page) =>
    page.waitForFunction(() => document.body.dataset.ready || document.body.dataset.failed, {
      timeout: PATIENCE,
      polling: "mutation",
    });

  it("installs, opens offline after one visit and asks only for its own files", async () => {
    const page = await browser.newPage();
    const requested = [];
    page.on("request", (request) => requested.push(request.url()));
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(`${origin}/`);
    await shown(page);
    await page.waitForFunction(() => document.documentElement.dataset.offline, {
      timeout: PATIENCE,
      polling: "mutation",
    });
    assert.equal(await page.evaluate(() => document.documentElement.dataset.offline), "ready");

    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const { errors: manifestErrors, url } = await session.send("Page.getAppManifest");
    assert.equal(url, `${origin}/manifest.webmanifest`);
    assert.deepEqual(manifestErrors, []);

    await page.setOfflineMode(true);
    await page.reload();
    await shown(page);
    assert.equal(await page.evaluate(() => document.body.dataset.ready), "true");
    assert.ok((await page.$eval("#report", (table) => table.textContent)).includes(MARGIN));
    assert.deepEqual(errors, []);

    const own = new Set(["/", ...FILES.map((name) => `/${name}`)]);
    for (const address of requested) assert.ok(address.startsWith(`${origin}/`), address);
    for (const path of asked) assert.ok(own.has(path), path);
    await page.close();
  });
});
