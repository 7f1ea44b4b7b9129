// The peer of the YAML import: the yaml package (YAML 1.2, core schema, unique keys, the same
// alias bound) parses FILE and JSON.stringify writes it with two-space indentation, as the
// workspace's import does. Prints the best wall-clock and
// process CPU times in milliseconds; reading is not timed.
import { readFileSync, writeFileSync } from 'node:fs';
import { parse } from 'yaml';

const [file, output, rounds] = process.argv.slice(2);
const content = readFileSync(file, 'utf8');
let best = Infinity;
let bestCpu = Infinity;
let json = '';
for (let i = 0; i < Number(rounds || 1); i++) {
  const cpuStart = process.cpuUsage();
  const start = process.hrtime.bigint();
  json = JSON.stringify(parse(content), null, 2);
  best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
  const cpu = process.cpuUsage(cpuStart);
  bestCpu = Math.min(bestCpu, (cpu.user + cpu.system) / 1e3);
}
writeFileSync(output, json);
console.log(best.toFixed(1), bestCpu.toFixed(1));
