// Writes the benchmark's documents: a ~50 MB array of valid records, the same array with
// one broken record, and a copy of the valid array with 1% of its values changed.
'use strict';
const fs = require('fs');
const path = require('path');

const outDir = process.argv[2];
const targetBytes = Number(process.argv[3] || 50 * 1024 * 1024);
fs.mkdirSync(outDir, { recursive: true });

let state = 12345;
const rand = () => {
  state = (Math.imul(1664525, state) + 1013904223) >>> 0;
  return state / 4294967296;
};
const int = (n) => Math.floor(rand() * n);
const word = (min, max) => {
  let s = '';
  for (let i = min + int(max - min + 1); i > 0; --i) s += String.fromCharCode(97 + int(26));
  return s;
};
const roles = ['admin', 'manager', 'member', 'viewer'];

function record(id) {
  const tags = new Set();
  for (let i = 1 + int(6); i > 0; --i) tags.add(word(2, 10));
  const r = {
    id,
    name: word(3, 10) + ' ' + word(3, 12),
    email: `${word(3, 10)}.${word(2, 8)}@${word(4, 9)}.com`,
    age: int(100),
    score: Math.round(rand() * 99999) / 100,
    active: rand() > 0.5,
    role: roles[int(4)],
    quantity: 5 * int(200),
    tags: [...tags],
    address: { street: `${1 + int(999)} ${word(4, 12)} street`, city: word(4, 12), zip: String(10000 + int(89999)) },
    version: 2,
  };
  if (rand() > 0.5) r.note = rand() > 0.5 ? word(5, 30) : null;
  return r;
}

const records = [];
let bytes = 2;
for (let id = 1; bytes < targetBytes; ++id) {
  const r = record(id);
  records.push(r);
  bytes += JSON.stringify(r).length + 1;
}
fs.writeFileSync(path.join(outDir, 'records.json'), JSON.stringify(records));

// One record breaks three rules deep inside the array.
const broken = structuredClone(records[Math.floor(records.length / 2)]);
broken.address.zip = '1234';
broken.tags.push(broken.tags[0]);
broken.extra = true;
const invalid = records.slice();
invalid[Math.floor(records.length / 2)] = broken;
fs.writeFileSync(path.join(outDir, 'records-invalid.json'), JSON.stringify(invalid));

// Every hundredth scalar value changes.
let seen = 0;
let changed = 0;
function mutate(v) {
  if (Array.isArray(v)) return v.map(mutate);
  if (v !== null && typeof v === 'object') {
    const out = {};
    for (const [k, x] of Object.entries(v)) out[k] = mutate(x);
    return out;
  }
  if (++seen % 100 !== 0) return v;
  ++changed;
  if (typeof v === 'number') return v + 1;
  if (typeof v === 'string') return v + 'x';
  if (typeof v === 'boolean') return !v;
  return 0;
}
fs.writeFileSync(path.join(outDir, 'records-changed.json'), JSON.stringify(mutate(records)));
console.log(JSON.stringify({ records: records.length, bytes: fs.statSync(path.join(outDir, 'records.json')).size, scalars: seen, changed }));
