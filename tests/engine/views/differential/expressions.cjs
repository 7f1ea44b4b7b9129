// Writes random filter expressions with what Node makes of them, one JSON object a line:
// {"expr", "type" (typeof the result), "text" (String of the result)}. The interpreter
// follows ECMAScript here, so Node is the reference.
// Usage: node expressions.js OUT COUNT SEED
'use strict';
const fs = require('fs');
const [out, count, seed] = [process.argv[2], Number(process.argv[3]), Number(process.argv[4])];

let state = seed >>> 0;
function random() {  // xorshift32: the same cases on every machine
  state ^= state << 13; state >>>= 0;
  state ^= state >>> 17;
  state ^= state << 5; state >>>= 0;
  return state / 4294967296;
}
const pick = (list) => list[Math.floor(random() * list.length)];

const operands = [
  '0', '1', '2', '1.5', '-3', '255', '1e21', '0.000001', '4294967296', '0/0', '1/0',
  "''", "' '", "'0'", "'1'", "'1.5'", "'abc'", "'ABC'", "'1e3'", "' 12 '", "'0x1f'", "'0b11'", "'Infinity'",
  "'\\t'", "'a'", "'b'", "'B'", "'é'", "'10'", "'9'", "'-0'", "'.5'", "'5.'", "'1,2'", "'[object Object]'",
  'null', 'undefined', 'true', 'false', '[]', '[1]', '[1,2]', "['a']", '[null]', '[[1,2],3]', "[' 7 ']",
];
const binary = ['==', '!=', '===', '!==', '<', '>', '<=', '>=', '+', '-', '*', '/', '%', '|', '^', '&', '<<', '>>',
                '>>>', '&&', '||'];
const unary = ['-', '+', '!', '~', 'typeof ', 'void '];
const methods = [
  (s) => `${s}.length`, (s) => `${s}.toUpperCase()`, (s) => `${s}.toLowerCase()`, (s) => `${s}.trim()`,
  (s) => `${s}.slice(1)`, (s) => `${s}.slice(-2, -1)`, (s) => `${s}.substring(2, 0)`, (s) => `${s}.indexOf('b')`,
  (s) => `${s}.includes('a')`, (s) => `${s}.startsWith('a')`, (s) => `${s}.endsWith('c')`,
  (s) => `${s}.split('')`, (s) => `${s}.split('b')`, (s) => `${s}.split(/b/)`, (s) => `${s}.split(/(b)/)`,
  (s) => `${s}.replace(/a/g, '$&$&')`, (s) => `${s}.replace('b', '[$\`]')`, (s) => `${s}.match(/[a-c]/g)`,
  (s) => `${s}.match(/(a)(x)?/)`, (s) => `${s}.padStart(6, '-')`, (s) => `${s}.padEnd(5)`, (s) => `${s}.at(-1)`,
  (s) => `${s}.charAt(1)`, (s) => `${s}.lastIndexOf('a')`, (s) => `${s}.concat(1, [2, 3])`, (s) => `${s}.repeat(2)`,
  (s) => `${s}.search(/c/)`, (s) => `/^a/i.test(${s})`, (s) => `${s}.replaceAll('a', 'z')`,
];
const strings = ["'abc'", "'  Abc  '", "'aabbcc'", "'a,b,c'", "''", "'bab'", "'ünï'", "'x😀y'"];
const numberMethods = [
  (n) => `(${n}).toFixed(2)`, (n) => `(${n}).toFixed(0)`, (n) => `(${n}).toString()`, (n) => `(${n}).toString(2)`,
  (n) => `(${n}).toString(16)`,
];
const numbers = ['0', '1.005', '2.5', '-2.5', '0.5', '1.45', '123.456', '1e21', '-0.0001', '255', '1e-7'];
const lists = [
  (l) => `${l}.join('-')`, (l) => `${l}.includes(2)`, (l) => `${l}.indexOf(2)`, (l) => `${l}.slice(1)`,
  (l) => `${l}.concat([4], 5)`, (l) => `${l}.at(-1)`, (l) => `${l}.length`, (l) => `${l}.toString()`,
];
const listValues = ['[1,2,3]', "['a',null,2]", '[]', '[[1],[2,[3]]]', '[0/0]'];

function expression(depth) {
  const r = random();
  if (depth > 2 || r < 0.25) return pick(operands);
  if (r < 0.35) return pick(unary) + expression(depth + 1);
  if (r < 0.45) return pick(methods)(pick(strings));
  if (r < 0.5) return pick(numberMethods)(pick(numbers));
  if (r < 0.55) return pick(lists)(pick(listValues));
  if (r < 0.6) return `(${expression(depth + 1)} ? ${expression(depth + 1)} : ${expression(depth + 1)})`;
  return `(${expression(depth + 1)} ${pick(binary)} ${expression(depth + 1)})`;
}

const lines = [];
while (lines.length < count) {
  const expr = expression(0);
  let value;
  try {
    value = (0, eval)(`(${expr})`);
  } catch {
    continue;
  }
  lines.push(JSON.stringify({expr, type: typeof value, text: String(value)}));
}
fs.writeFileSync(out, lines.join('\n') + '\n');
