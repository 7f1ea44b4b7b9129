// Writes a corpus of JSON texts and what the browser's JSON.parse + JSON.stringify make of
// them, one record a line: {"text", "compact", "indented"}. Deterministic for a seed.
'use strict';
const fs = require('fs');

const [, , outPath, countArg = '3000', seedArg = '7'] = process.argv;
const { random, pick } = require('../../seeded_random.cjs').seededRandom(seedArg);
const space = () => pick(['', '', '', ' ', '\n', '\t', '\r\n  ', '  ']);

const oddNames = ['', '0', '1', '01', '10', '2', '-1', '1.0', '007', '4294967294', '4294967295',
  '4294967296', '99999999999', 'a', 'b', 'name', '__proto__', 'constructor', ' ', 'é', '😀',
  '\\u0000', '\\ud800', '\\"q\\"', 'line\\nbreak', '\\u2028', 'x\\/y'];
const numbers = ['0', '-0', '1', '-1', '0.1', '1.5', '1E2', '1e21', '1e-7', '0.000001',
  '12345678901234567890', '1e308', '1.7976931348623157e308', '1e309', '-1e400', '5e-324',
  '1e-400', '2.2250738585072014e-308', '9007199254740993', '123.456e-3', '100000000000000000000',
  '999999999999999999999', '0.30000000000000004', '4.35', '1E+2', '-0.0e5'];
const strings = ['', 'plain', 'é', '😀', '\\ud800', '\\udc00', '\\ud83d\\ude00', '\\ud83dx',
  '\\u0000\\u001f', '\\b\\f\\n\\r\\t', '\\/', '\\\\', '\\"', '\u2028\u2029', '\u007f', 'ünïcödé',
  'a longer string that will not fit inline in a value'];

function randomNumber() {
  if (random() < 0.5) return pick(numbers);
  const mantissa = (random() * 2 - 1) * Math.pow(10, Math.floor(random() * 12));
  const exponent = Math.floor(random() * 80) - 40;
  return random() < 0.5 ? String(mantissa) : `${mantissa.toFixed(3)}e${exponent}`;
}

function value(depth) {
  const r = random();
  if (depth > 5 || r < 0.3) {
    return pick([() => randomNumber(), () => `"${pick(strings)}"`, () => pick(['true', 'false', 'null'])])();
  }
  const n = Math.floor(random() * 6);
  const parts = [];
  if (r < 0.6) {
    for (let i = 0; i < n; i++) parts.push(space() + value(depth + 1) + space());
    return `[${parts.join(',')}]`;
  }
  for (let i = 0; i < n; i++) {
    // Names repeat on purpose so duplicates are common.
    const name = random() < 0.7 ? pick(oddNames) : `k${Math.floor(random() * 4)}`;
    parts.push(`${space()}"${name}"${space()}:${space()}${value(depth + 1)}${space()}`);
  }
  return `{${parts.join(',')}}`;
}

const lines = [];
for (let i = 0; i < Number(countArg); i++) {
  const text = space() + value(0) + space();
  const parsed = JSON.parse(text);
  lines.push(JSON.stringify({ text, compact: JSON.stringify(parsed), indented: JSON.stringify(parsed, null, 2) }));
}
fs.writeFileSync(outPath, lines.join('\n') + '\n');
