// The browser test's PNGs: the pictures it writes of a failure (the wanted
// and the got canvas, as 8-bit RGB) and the snapshots of vorq-headless it
// reads back (4-bit palette PNGs without row filters), both as RGB bytes,
// three to a pixel, row after row.
import fs from 'node:fs';
import zlib from 'node:zlib';

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}
function pngChunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// Writes rgb, a picture of width x height, as an 8-bit RGB PNG.
export function writePng(file, rgb, width, height) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++) rgb.copy(rows, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  const signature = Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]);
  fs.writeFileSync(file, Buffer.concat([signature, pngChunk('IHDR', header),
    pngChunk('IDAT', zlib.deflateSync(rows)), pngChunk('IEND', Buffer.alloc(0))]));
}

// Reads a snapshot of the twin, which must be width x height, as RGB bytes.
export function readSnapPng(file, width, height) {
  const bytes = fs.readFileSync(file);
  let palette = null;
  const data = [];
  let w = 0;
  let h = 0;
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      w = body.readUInt32BE(0);
      h = body.readUInt32BE(4);
      if (body[8] !== 4 || body[9] !== 3) throw new Error(`${file}: not a 4-bit palette PNG`);
    }
    if (type === 'PLTE') palette = body;
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  if (w !== width || h !== height || !palette) throw new Error(`${file}: not a ${width} x ${height} snapshot`);
  const rows = zlib.inflateSync(Buffer.concat(data));
  const rowBytes = width / 2 + 1;
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y++) {
    if (rows[y * rowBytes] !== 0) throw new Error(`${file}: a row filter`);
    for (let x = 0; x < width; x++) {
      const pair = rows[y * rowBytes + 1 + (x >> 1)];
      const slot = x % 2 === 0 ? pair >> 4 : pair & 15;
      palette.copy(rgb, (y * width + x) * 3, slot * 3, slot * 3 + 3);
    }
  }
  return rgb;
}
