// The peer: ajv with the schema compiled once, validating the already-parsed document.
// Prints {"valid", "errors", "parseMs", "validateMs"}; validateMs is the best of the runs.
//   node ajv_validate.js DATA SCHEMA [RUNS] [all|first]
'use strict';
const fs = require('fs');
const Ajv = require('ajv');

const [dataFile, schemaFile, runsText, mode] = process.argv.slice(2);
const runs = Number(runsText || 5);
const schema = JSON.parse(fs.readFileSync(schemaFile, 'utf8'));
const text = fs.readFileSync(dataFile, 'utf8');

let start = process.hrtime.bigint();
const data = JSON.parse(text);
const parseMs = Number(process.hrtime.bigint() - start) / 1e6;

// "all" (the default) collects every failure, as the program's validator does; "first"
// stops at the first one, ajv's own default.
const validate = new Ajv({ allErrors: mode !== 'first', strict: false }).compile(schema);
let best = Infinity;
let valid = false;
let errors = 0;
for (let i = 0; i < runs; ++i) {
  start = process.hrtime.bigint();
  valid = validate(data);
  best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
  errors = valid ? 0 : validate.errors.length;
}
console.log(JSON.stringify({ valid, errors, parseMs, validateMs: best }));
