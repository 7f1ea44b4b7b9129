// Writes what Node makes of generated inputs, one JSON record a line, deterministic for a seed:
//   numbers: {"text", "bits"}  Number(text) as its 16 hex digits of IEEE-754 bits ("nan" for NaN)
//   times:   {"ms", "iso"}     new Date(ms).toISOString(), null for an invalid date
'use strict';
const fs = require('fs');

const [, , kind, outPath, countArg = '20000', seedArg = '11'] = process.argv;
const { random, below, pick } = require('../../seeded_random.cjs').seededRandom(seedArg);
const digits = (n, alphabet = '0123456789') => Array.from({ length: n }, () => pick(alphabet)).join('');

function randomDouble() {
  const view = new DataView(new ArrayBuffer(8));
  view.setUint32(0, Math.floor(random() * 2 ** 32));
  view.setUint32(4, Math.floor(random() * 2 ** 32));
  const d = view.getFloat64(0);
  return Number.isFinite(d) ? Math.abs(d) : 1.5;
}

// The exact decimal text of m * 2^e for a BigInt m.
function exactDecimal(m, e) {
  if (e >= 0) return (m << BigInt(e)).toString();
  const scaled = (m * 5n ** BigInt(-e)).toString().padStart(-e + 1, '0');
  return `${scaled.slice(0, scaled.length + e)}.${scaled.slice(scaled.length + e)}`;
}

// A decimal on or next to the halfway point between a double and the one above it: the
// texts a conversion that rounds twice, or reads too few digits, gets wrong.
function nearHalfway() {
  const d = randomDouble();
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, d);
  const bits = view.getBigUint64(0);
  const exponentField = Number(bits >> 52n);
  let mantissa = bits & ((1n << 52n) - 1n);
  if (exponentField > 0) mantissa |= 1n << 52n;
  const exponent = Math.max(exponentField, 1) - 1075;
  let text = exactDecimal(mantissa * 2n + 1n, exponent - 1);
  const cut = pick(['exact', 'more', 'less']);
  if (cut === 'more') text += (text.includes('.') ? '' : '.') + '0'.repeat(below(30)) + '1';
  if (cut === 'less') {
    const at = text.search(/[1-9]/) + 16 + below(8);
    if (at < text.length) text = text.slice(0, at).replace(/\.$/, '');
  }
  return text;
}

function plainDecimal() {
  let text = digits(below(25));
  if (random() < 0.5) text += '.' + digits(below(25));
  if (random() < 0.5) text += pick(['e', 'E']) + pick(['', '+', '-']) + digits(1 + below(4));
  return text;
}

function hexadecimal() {
  const [prefix, alphabet] = pick([['0x', '0123456789abcdefABCDEF'], ['0X', '0123456789abcdef'],
    ['0o', '01234567'], ['0O', '01234567'], ['0b', '01'], ['0B', '01']]);
  if (prefix[1].toLowerCase() === 'x' && random() < 0.4) {
    // 53 bits, then a rounding digit and a tail that may tip a tie.
    return prefix + '1' + digits(13, '0123456789abcdef') + pick(['8', '7', '9', '0', 'f']) +
      '0'.repeat(below(20)) + pick(['', '', '1']);
  }
  return prefix + digits(1 + below(pick([4, 16, 300])), alphabet);
}

const oddOnes = ['', ' ', 'Infinity', '-Infinity', '+Infinity', 'infinity', 'NaN', '.', '+', '-', 'e5',
  '.e1', '1e', '1e+', '0x', '-0x1', '+0x1', '0x1.8', '0b2', '0o8', '1_000', '12abc', '0.0.1', '--1',
  '1e400', '-1e400', '1e-400', '-0', '0e0', '00', '007', '5.', '.5', '\u00a0 7 \ufeff', '\u2028-3\u2029',
  '\t0x10\n', '1 2', '0xg', ' \v\f12e-3 ', '2e-324', '3e-324', '4.9406564584124654e-324'];

function numberText() {
  const r = random();
  let text;
  if (r < 0.08) return pick(oddOnes);
  if (r < 0.45) text = plainDecimal();
  else if (r < 0.75) text = nearHalfway();
  else text = hexadecimal();
  if (!text.startsWith('0') && random() < 0.3) text = pick(['-', '+']) + text;
  if (random() < 0.1) text = pick([' ', '\t', '\n', '\u00a0', '\ufeff']) + text + pick(['', ' ', '\r\n']);
  return text;
}

function bitsOf(n) {
  if (Number.isNaN(n)) return 'nan';
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, n);
  return view.getBigUint64(0).toString(16).padStart(16, '0');
}

function instant() {
  const r = random();
  const span = pick([1e3, 1e8, 1e12, 1e14, 8.64e15, 9e15]);
  let ms = (random() * 2 - 1) * span;
  if (r < 0.5) ms = Math.trunc(ms);
  if (r > 0.9) ms = pick([8.64e15, -8.64e15, 8.64e15 + 1, -8.64e15 - 1, -0.5, 0.999, -62167219200000,
    -62167219200001, 253402300800000, 253402300799999, 951782400000, -2208988800000]);
  return ms;
}

const lines = [];
for (let i = 0; i < Number(countArg); i++) {
  if (kind === 'numbers') {
    const text = numberText();
    lines.push(JSON.stringify({ text, bits: bitsOf(Number(text)) }));
  } else {
    const ms = instant();
    const date = new Date(ms);
    lines.push(JSON.stringify({ ms, iso: Number.isNaN(date.getTime()) ? null : date.toISOString() }));
  }
}
fs.writeFileSync(outPath, lines.join('\n') + '\n');
