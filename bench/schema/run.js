// Runs the schema benchmark side by side: the program's validator against ajv on the same
// records and schema (both must agree on validity before a time counts), then the diff of
// two large documents that differ in 1% of their values.
//   node bench/schema/run.js [path to bench_schema] [data folder]
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const here = __dirname;
const root = path.resolve(here, '../..');
const program = process.argv[2] || path.join(root, 'build/release/bench/schema/bench_schema');
const dataDir = process.argv[3] || path.join(root, 'bench/data/schema');
const schema = path.join(here, 'schema.json');
const runs = '5';

if (!fs.existsSync(path.join(here, 'node_modules/ajv'))) {
  execFileSync('npm', ['ci', '--no-audit', '--no-fund'], { cwd: here, stdio: 'inherit' });
}
if (!fs.existsSync(path.join(dataDir, 'records-changed.json'))) {
  execFileSync('node', [path.join(here, 'generate.js'), dataDir], { stdio: 'inherit' });
}

const json = (cmd, args) => JSON.parse(execFileSync(cmd, args, { encoding: 'utf8', maxBuffer: 1 << 20 }));
const mb = fs.statSync(path.join(dataDir, 'records.json')).size / (1024 * 1024);
const rate = (ms) => `${(mb / (ms / 1000)).toFixed(0)} MB/s`;

let failed = false;
console.log(`Validation of ${mb.toFixed(1)} MB of records (best of ${runs}, parse excluded)`);
for (const file of ['records.json', 'records-invalid.json']) {
  const data = path.join(dataDir, file);
  const ours = json(program, ['validate', data, schema, runs]);
  console.log(`  ${file}: vellumtide ${ours.validateMs.toFixed(1)} ms (${rate(ours.validateMs)}, valid ${ours.valid}, ` +
              `${ours.errors} errors; parse ${ours.parseMs.toFixed(1)} ms)`);
  for (const mode of ['all', 'first']) {
    const peer = json('node', [path.join(here, 'ajv_validate.js'), data, schema, runs, mode]);
    const agree = ours.valid === peer.valid;
    failed ||= !agree;
    console.log(`    ajv (${mode === 'all' ? 'allErrors' : 'first error'}): ${peer.validateMs.toFixed(1)} ms ` +
                `(${rate(peer.validateMs)}, valid ${peer.valid}, ${peer.errors} errors; JSON.parse ` +
                `${peer.parseMs.toFixed(1)} ms), ratio ${(peer.validateMs / ours.validateMs).toFixed(2)}x` +
                `${agree ? '' : '  DISAGREE'}`);
  }
}

const diff = json(program, ['diff', path.join(dataDir, 'records.json'), path.join(dataDir, 'records-changed.json'), runs]);
console.log(`Diff of two ${mb.toFixed(1)} MB documents differing in 1% of values: ${diff.diffMs.toFixed(1)} ms ` +
            `(${diff.entries} differences; parsing both ${diff.parseMs.toFixed(1)} ms)`);
process.exit(failed ? 1 : 0);
