// Node's JSON.parse / JSON.stringify under the same protocol as the C++ adapters.
'use strict';
const fs = require('fs');
const [, , op, file, repeatsArg = '3'] = process.argv;
const repeats = Number(repeatsArg);
const text = fs.readFileSync(file, 'utf8');
function best(run) {
  let min = Infinity;
  for (let i = 0; i < repeats; i++) {
    const start = process.hrtime.bigint();
    run();
    min = Math.min(min, Number(process.hrtime.bigint() - start) / 1e9);
  }
  return min;
}
if (op === 'parse') {
  const s = best(() => JSON.parse(text));
  console.log(`${s.toFixed(6)} ${Buffer.byteLength(text)}`);
} else {
  const value = JSON.parse(text);
  if (op === 'dump') {
    process.stdout.write(JSON.stringify(value));
  } else {
    let out = '';
    const s = best(() => { out = op === 'indented' ? JSON.stringify(value, null, 2) : JSON.stringify(value); });
    console.log(`${s.toFixed(6)} ${Buffer.byteLength(out)}`);
  }
}
