// The native programs, each run in a fresh directory on the data file
// given, and what the page shows checked against what they print.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { env, scratch } from "./setup.mjs";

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
export const cpstab = (data) => native(env("CPSTAB_NATIVE"), data);
export const cpstabDraw = (data) => native(env("CPSTAB_NATIVE_DRAW"), data);
// cpstab-sweep's words on the stretches of a range, without its name.
export function sweepWords(data, args) {
  const directory = mkdtempSync(join(scratch, "sweep-"));
  writeFileSync(join(directory, "dadoscp.txt"), data);
  const done = spawnSync(env("CPSTAB_NATIVE_SWEEP"), args, { cwd: directory, encoding: "utf8" });
  return lines(done.stderr).map((line) => line.replace(/^cpstab-sweep: /, ""));
}
export const lines = (text) => text.split("\n").filter((line) => line !== "");
export const withoutPrefix = (line) => line.replace(/^cpstab: (warning: )?/, "");

// What the page shows is what cpstab prints for the data file.
export function assertShowsNative(view, data, name = "") {
  const run = cpstab(data);
  assert.equal(run.status, 0, `${name}: cpstab reads the data file`);
  assert.deepEqual(view.results, run.out.trim().split(" "), name);
  assert.deepEqual(view.advice, lines(run.err).map(withoutPrefix), name);
  assert.equal(view.diagnostic, "", name);
  assert.ok(view.drawing, `${name}: a drawing`);
}
