// What the page's tests run against, from the environment: CPSTAB_PAGE
// (cpstab.html), CPSTAB_NATIVE, CPSTAB_NATIVE_DRAW and CPSTAB_NATIVE_SWEEP
// (the native programs), CPSTAB_SOURCE (the source tree), CHROMIUM or
// FIREFOX (the browser of the file that calls pageTests) and
// CPSTAB_SCREENSHOTS (a folder for the screenshots); and a scratch folder
// and axe-core's script, which the tests share.
import { mkdirSync, mkdtempSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { pathToFileURL } from "node:url";

export const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
};
export const PAGE = pathToFileURL(env("CPSTAB_PAGE")).href;
// The core's table of the fields, which the build writes beside the page.
export const FIELD_TABLE = JSON.parse(readFileSync(join(dirname(env("CPSTAB_PAGE")), "cpstab-fields.json"), "utf8"));
export const SOURCE = env("CPSTAB_SOURCE");
export const scratch = mkdtempSync(join(tmpdir(), "cpstab-page-"));
// Waits end on the page's signals; this bound only stops a page whose
// signal is lost, in seconds even with every core busy.
export const PATIENCE = 30000;
// A call into the browser, as a print or a screenshot of a whole page,
// may take longer on a busy machine.
export const PROTOCOL_PATIENCE = 300000;

// Injected through the browser's protocol, so the page's policy stays.
export const AXE = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// The screenshots' folder.
export function screenshots() {
  const folder = env("CPSTAB_SCREENSHOTS");
  mkdirSync(folder, { recursive: true });
  return folder;
}
