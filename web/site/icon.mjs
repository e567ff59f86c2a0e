// The site's icons: a light rocket, nose up, on the page's dark blue, drawn
// pixel by pixel into a PNG of the size asked for. The rocket stands within
// the middle three fifths, the part of a maskable icon that every shape of
// mask keeps.
import { deflateSync } from "node:zlib";

const BACKGROUND = [0x1d, 0x35, 0x57];
const ROCKET = [0xf1, 0xfa, 0xee];

// Whether the point (x, y), from 0 to 1 across and down, is on the rocket:
// a pointed nose, a body tube and two fins seen side on.
function onRocket(x, y) {
  const half = 0.07;
  const across = Math.abs(x - 0.5);
  const nose = y >= 0.2 && y < 0.38 && across <= (half * (y - 0.2)) / 0.18;
  const body = y >= 0.38 && y <= 0.8 && across <= half;
  const fin = y >= 0.62 && y <= 0.8 && across <= half + (0.12 * (y - 0.62)) / 0.18;
  return nose || body || fin;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// The icon as PNG bytes, size pixels square, in 8-bit RGB.
export function iconPng(size) {
  const rows = [];
  for (let row = 0; row < size; row++) {
    const line = Buffer.alloc(1 + size * 3);
    for (let column = 0; column < size; column++) {
      const colour = onRocket((column + 0.5) / size, (row + 0.5) / size) ? ROCKET : BACKGROUND;
      line.set(colour, 1 + column * 3);
    }
    rows.push(line);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(Buffer.concat(rows), { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}
