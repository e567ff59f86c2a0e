// Runs a WASI command module as a program: node wasi-run.mjs MODULE [ARG...].
// The working directory is the module's root directory (preopened as "/"),
// standard input, output and error are the process's own, and the module's
// exit status is the process's.
import { readFile } from 'node:fs/promises';
import process from 'node:process';

// Node's WASI is marked experimental and says so on standard error, which
// would stand in every program's diagnostics.
const emitWarning = process.emitWarning;
process.emitWarning = (warning, ...rest) => {
  const type = typeof rest[0] === 'string' ? rest[0] : rest[0]?.type;
  if (type === 'ExperimentalWarning' && String(warning).includes('WASI')) return;
  emitWarning.call(process, warning, ...rest);
};
const { WASI } = await import('node:wasi');

const [modulePath, ...args] = process.argv.slice(2);
if (!modulePath) {
  process.stderr.write('usage: node wasi-run.mjs MODULE [ARG...]\n');
  process.exit(2);
}
const wasi = new WASI({
  version: 'preview1',
  args: [modulePath, ...args],
  env: {},
  preopens: { '/': process.cwd() },
  returnOnExit: true,
});
const module = await WebAssembly.compile(await readFile(modulePath));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);
