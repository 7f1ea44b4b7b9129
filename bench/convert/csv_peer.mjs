// A reference for the CSV import, written straight from the conversion's rules in
// JavaScript: lines split at LF (optional CR), blank lines dropped, the quote-toggle field
// splitter, trimmed fields, one column or records. Its output checks the engine's; its time
// is shown beside it. Prints the best wall-clock and
// process CPU times in milliseconds; reading is not timed.
import { readFileSync, writeFileSync } from 'node:fs';

function fields(line) {
  const out = [];
  let field = '';
  let quoted = false;
  for (let i = 0; i < line.length; i++) {
    const c = line[i];
    if (c === '"') {
      if (quoted && line[i + 1] === '"') {
        field += '"';
        i++;
      } else {
        quoted = !quoted;
      }
    } else if (c === ',' && !quoted) {
      out.push(field.trim());
      field = '';
    } else {
      field += c;
    }
  }
  out.push(field.trim());
  return out;
}

function csvToJson(content) {
  const lines = content.split(/\r?\n/).filter((line) => line.trim() !== '');
  if (lines.length === 0) return '[]';
  const header = fields(lines[0]);
  const rows = lines.slice(1).map(fields);
  const records =
    header.length === 1
      ? rows.map((row) => row[0])
      : rows.map((row) => {
          const record = {};
          header.forEach((name, i) => {
            record[name] = row[i] ?? '';
          });
          return record;
        });
  return JSON.stringify(records, null, 2);
}

const [file, output, rounds] = process.argv.slice(2);
const content = readFileSync(file, 'utf8');
let best = Infinity;
let bestCpu = Infinity;
let json = '';
for (let i = 0; i < Number(rounds || 1); i++) {
  const cpuStart = process.cpuUsage();
  const start = process.hrtime.bigint();
  json = csvToJson(content);
  best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
  const cpu = process.cpuUsage(cpuStart);
  bestCpu = Math.min(bestCpu, (cpu.user + cpu.system) / 1e3);
}
writeFileSync(output, json);
console.log(best.toFixed(1), bestCpu.toFixed(1));
