// Runs a WASI command module as a program: node wasi-run.mjs MODULE [ARG...].
// The working directory is the module's root directory (preopened as "/"),
// standard input, output and error are the process's own, and the module's
// exit status is the process's.
//
// Node's WASI keeps the module inside that folder by reading a ".." above
// it, or a symbolic link out of it, as if the folder were the whole file
// system: "../x.txt" is the folder's own x.txt, and a file that a link
// points to outside seems missing. Here such a path is refused as the
// sandbox's ("Capabilities insufficient"), so that the module sees no other
// file in its place. And a directory opened as a file reads, as on POSIX
// systems, as "Is a directory" rather than a bad descriptor.
import { readlinkSync, statSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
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
const root = process.cwd();
const wasi = new WASI({
  version: 'preview1',
  args: [modulePath, ...args],
  env: {},
  preopens: { '/': root },
  returnOnExit: true,
});

const PREOPEN = 3; // the descriptor of the one preopened folder
const LOOKUP_SYMLINK_FOLLOW = 1;
const ERRNO_ISDIR = 31;
const ERRNO_NOTCAPABLE = 76;
let memory = null;
const textAt = (pointer, length) =>
  Buffer.from(memory.buffer, pointer, length).toString('utf8');

// Whether a path from the folder stays in it, resolved as the host would,
// a component at a time, through every link (the last one's only when it is
// followed). An absolute link target is refused too: the sandbox would read
// it from the folder.
function staysInside(path, followLast) {
  if (path.startsWith('/')) return false;
  const rest = path.split('/');
  const at = [];
  let links = 0;
  while (rest.length > 0) {
    const part = rest.shift();
    if (part === '' || part === '.') continue;
    if (part === '..') {
      if (at.length === 0) return false;
      at.pop();
      continue;
    }
    at.push(part);
    if (!followLast && rest.every((p) => p === '' || p === '.')) break;
    let target;
    try {
      target = readlinkSync(join(root, ...at));
    } catch {
      continue; // not a link, or nothing there
    }
    if (++links > 40) return true; // the host reports the loop
    if (target.startsWith('/')) return false;
    at.pop();
    rest.unshift(...target.split('/'));
  }
  return true;
}

const system = wasi.getImportObject().wasi_snapshot_preview1;
const escapes = (fd, pointer, length, follow) =>
  fd === PREOPEN && !staysInside(textAt(pointer, length), follow);
const follows = (flags) => (flags & LOOKUP_SYMLINK_FOLLOW) !== 0;
// Each call that takes a path: where in its arguments, and whether the path
// is followed to the end.
const guarded = {
  path_create_directory: (fd, p, n) => escapes(fd, p, n, false),
  path_filestat_get: (fd, flags, p, n) => escapes(fd, p, n, follows(flags)),
  path_filestat_set_times: (fd, flags, p, n) =>
    escapes(fd, p, n, follows(flags)),
  path_link: (fd, flags, p, n, newFd, newP, newN) =>
    escapes(fd, p, n, follows(flags)) || escapes(newFd, newP, newN, false),
  path_open: (fd, flags, p, n) => escapes(fd, p, n, follows(flags)),
  path_readlink: (fd, p, n) => escapes(fd, p, n, false),
  path_remove_directory: (fd, p, n) => escapes(fd, p, n, false),
  path_rename: (fd, p, n, newFd, newP, newN) =>
    escapes(fd, p, n, false) || escapes(newFd, newP, newN, false),
  path_symlink: (target, targetLength, fd, p, n) => escapes(fd, p, n, false),
  path_unlink_file: (fd, p, n) => escapes(fd, p, n, false),
};
for (const [name, refused] of Object.entries(guarded)) {
  const call = system[name];
  system[name] = (...values) =>
    refused(...values) ? ERRNO_NOTCAPABLE : call(...values);
}

// The directories opened as files, whose reads fail as on the host.
const directories = new Set();
const open = system.path_open;
system.path_open = (fd, flags, p, n, ...rest) => {
  const error = open(fd, flags, p, n, ...rest);
  if (error === 0 && fd === PREOPEN) {
    const opened = new DataView(memory.buffer).getUint32(rest.at(-1), true);
    try {
      if (statSync(join(root, textAt(p, n))).isDirectory()) directories.add(opened);
    } catch {
      // gone again: its reads say so
    }
  }
  return error;
};
const read = system.fd_read;
system.fd_read = (fd, ...rest) =>
  directories.has(fd) ? ERRNO_ISDIR : read(fd, ...rest);
const close = system.fd_close;
system.fd_close = (fd) => {
  directories.delete(fd);
  return close(fd);
};

const module = await WebAssembly.compile(await readFile(modulePath));
const instance = await WebAssembly.instantiate(module, {
  wasi_snapshot_preview1: system,
});
memory = instance.exports.memory;
process.exitCode = wasi.start(instance);
