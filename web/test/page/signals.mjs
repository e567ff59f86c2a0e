// What a person does on the page, each step waiting for the page's own
// signal that it has answered (data-settled on the body, data-updates for
// a design shown, data-addressed once the address holds it, data-width on
// the drawing), never for a time; and what the page then shows.
import assert from "node:assert/strict";
import { mkdtempSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { PATIENCE, scratch } from "./setup.mjs";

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
export async function act(page, action) {
  const { settled } = await signals(page);
  await action();
  await waitForSettled(page, settled);
}

// What the page shows, as text, once the address holds the design shown.
export async function shown(page) {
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

export async function openFile(page, name, data) {
  const path = join(mkdtempSync(join(scratch, "open-")), name);
  writeFileSync(path, data);
  const picker = await page.$("#file");
  await act(page, () => picker.uploadFile(path));
}

export const setField = (page, name, text) =>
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

export const followLink = (page, fragment) =>
  act(page, () => page.evaluate((hash) => (location.hash = hash), fragment));

// What the button saves: the bytes the page hands the browser under the
// name given.
export async function download(page, button, name) {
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

// Until the drawing shown was made for the width it is shown at: after a
// change of the window's size, the page makes it again.
export const settle = (page) =>
  page.waitForFunction(
    () => {
      const drawing = document.getElementById("drawing");
      return !drawing.firstChild || Math.abs(Number(drawing.dataset.width) - drawing.clientWidth) <= 1;
    },
    { timeout: PATIENCE, polling: "mutation" },
  );

// Explore: until every value from the plot is answered and the plot shows the
// field's value.
export const untilPicked = (page, name) =>
  page.waitForFunction(
    (field) =>
      document.body.dataset.failed ||
      (!document.getElementById("explore").dataset.picking &&
        document.getElementById("explore-plot").getAttribute("aria-valuenow") ===
          document.getElementById(`field-${field}`).value),
    { timeout: PATIENCE, polling: "mutation" },
    name,
  );

// Types Explore's range, from and to, as a person does, and waits until the
// plot is drawn for it: its data-to is the range's end as the page reads it.
export async function typeExploreRange(page, from, to, plottedTo) {
  const count = await page.$eval("#explore", (section) => Number(section.dataset.explored));
  for (const [name, text] of [
    ["from", from],
    ["to", to],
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
    (before, end) =>
      Number(document.getElementById("explore").dataset.explored) > before &&
      document.getElementById("explore-plot").dataset.to === end,
    {},
    count,
    plottedTo,
  );
}

// Waits for the drawing's own signal that it was made again for a new
// width: the width it was made for differs from before and is the one it
// is shown at.
export const untilDrawnAnew = (page, before) =>
  page.waitForFunction(
    (earlier) => {
      const drawing = document.getElementById("drawing");
      const width = Number(drawing.dataset.width);
      return width !== earlier && Math.abs(width - drawing.clientWidth) <= 1;
    },
    { timeout: PATIENCE, polling: "mutation" },
    before,
  );
