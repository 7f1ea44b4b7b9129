// jsonpath-plus's side of the JSONPath benchmark: the same protocol as engine_adapter.cpp.
// Usage: node node_adapter.mjs QUERY FILE REPEATS
import fs from 'node:fs';
import {JSONPath} from 'jsonpath-plus';

const [query, file, repeats] = process.argv.slice(2);
const json = JSON.parse(fs.readFileSync(file, 'utf8'));
let best = Infinity;
let count = 0;
let hash = 2166136261;
for (let i = 0; i < Number(repeats); i++) {
  // Processor time, as the engine's adapter measures it.
  const start = process.cpuUsage();
  const out = JSONPath({path: query, json, wrap: true});
  const used = process.cpuUsage(start);
  const seconds = (used.user + used.system) / 1e6;
  best = Math.min(best, seconds);
  if (i === 0) {
    count = out.length;
    for (const match of out) {
      const text = JSON.stringify(match) + '\n';
      for (let j = 0; j < text.length; j++) hash = Math.imul(hash ^ text.charCodeAt(j), 16777619) >>> 0;
    }
  }
}
console.log(`${best} ${count} ${hash}`);
