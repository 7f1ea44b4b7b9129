// Differential check of `diff`, `schema validate` and `schema mock`: random inputs run
// through the command-line tool and through a plain-JavaScript reading of the same rules,
// which uses the script engine's own JSON.stringify, RegExp and Number.isInteger.
//   node diff_schema_oracle.cjs CLI CASES
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [cli, casesText] = process.argv.slice(2);
const cases = Number(casesText || 100);
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vt-oracle-'));

let state = 7;
const rand = () => {
  state = (Math.imul(1103515245, state) + 12345) >>> 0;
  return state / 4294967296;
};
const pick = (list) => list[Math.floor(rand() * list.length)];
const isObject = (x) => x !== null && typeof x === 'object' && !Array.isArray(x);
const own = (o, k) => Object.prototype.hasOwnProperty.call(o, k);
const text = (v) => JSON.stringify(v);
const keys = ['a', 'b', 'c', 'root', '1', '0', 'x.y'];

function randomValue(depth) {
  switch (Math.floor(rand() * (depth > 2 ? 4 : 7))) {
    case 0: return null;
    case 1: return rand() > 0.5;
    case 2: return pick([0, 1, 2, 2.5, -1, 10, 0.3, 100]);
    case 3: return pick(['', 'a', 'ab', 'abc', 'USD', 'usd', 'a\nb', '😀x']);
    case 4: return Array.from({ length: Math.floor(rand() * 4) }, () => randomValue(depth + 1));
    default: {
      const o = {};
      for (let i = Math.floor(rand() * 4); i > 0; --i) o[pick(keys)] = randomValue(depth + 1);
      return o;
    }
  }
}

const keywords = ['type', 'enum', 'const', 'minLength', 'maxLength', 'pattern', 'minimum', 'maximum',
  'exclusiveMinimum', 'exclusiveMaximum', 'multipleOf', 'minItems', 'maxItems', 'uniqueItems', 'items',
  'required', 'properties', 'additionalProperties', 'minProperties', 'maxProperties'];

function randomSchema(depth) {
  const s = {};
  for (let i = Math.floor(rand() * 5); i > 0; --i) {
    const k = pick(keywords);
    switch (k) {
      case 'type':
        s.type = rand() > 0.3 ? pick(['string', 'number', 'integer', 'object', 'array', 'null', 'boolean', 'foo'])
                              : [pick(['string', 'integer']), pick(['null', 'array', 'object'])];
        break;
      case 'enum': s.enum = [randomValue(3), randomValue(3)]; break;
      case 'const': s.const = randomValue(3); break;
      case 'pattern': s.pattern = pick(['^a', 'b$', '[', 'a.b', '^[a-z]{3}$', '(x']); break;
      case 'uniqueItems': s.uniqueItems = pick([true, false, 1]); break;
      case 'items': s.items = depth < 3 ? randomSchema(depth + 1) : pick([[], true]); break;
      case 'required': s.required = [pick(keys), pick(keys)]; break;
      case 'properties':
        if (depth < 3) {
          s.properties = {};
          for (let j = Math.floor(rand() * 3); j >= 0; --j) {
            s.properties[pick(keys)] = pick([randomSchema(depth + 1), randomSchema(depth + 1), false, null, 0, '', true]);
          }
        }
        break;
      case 'additionalProperties': s.additionalProperties = pick([false, true, {}]); break;
      default: s[k] = pick([0, 1, 2, 0.5, 2.5, 3]);
    }
  }
  return s;
}

function typeName(v) {
  if (v === null) return 'null';
  return Array.isArray(v) ? 'array' : typeof v;
}

function matchesType(v, t) {
  switch (t) {
    case 'null': return v === null;
    case 'boolean': return typeof v === 'boolean';
    case 'string': return typeof v === 'string';
    case 'number': return typeof v === 'number';
    case 'integer': return Number.isInteger(v);
    case 'array': return Array.isArray(v);
    case 'object': return isObject(v);
    default: return false;
  }
}

function validate(v, s, p, isDocument, errors) {
  if (!isObject(s)) return;
  const fail = (message) => errors.push({ path: p, message });
  if ((typeof s.type === 'string' && s.type !== '') || Array.isArray(s.type)) {
    const types = Array.isArray(s.type) ? s.type : [s.type];
    if (!types.some((t) => matchesType(v, t))) return fail(`Expected type ${types.join(' or ')}, got ${typeName(v)}`);
  }
  if (Array.isArray(s.enum) && !s.enum.some((e) => text(e) === text(v))) {
    fail('Value must be one of: ' + s.enum.map(text).join(', '));
  }
  if (own(s, 'const') && text(v) !== text(s.const)) fail('Value must be exactly ' + text(s.const));
  if (typeof v === 'string') {
    if (typeof s.minLength === 'number' && v.length < s.minLength) fail(`String length must be >= ${s.minLength}`);
    if (typeof s.maxLength === 'number' && v.length > s.maxLength) fail(`String length must be <= ${s.maxLength}`);
    if (typeof s.pattern === 'string') {
      let re = null;
      try { re = new RegExp(s.pattern); } catch { /* reported below */ }
      if (!re) fail('Invalid regex pattern in schema');
      else if (!re.test(v)) fail('String must match pattern ' + s.pattern);
    }
  }
  if (typeof v === 'number') {
    if (typeof s.minimum === 'number' && v < s.minimum) fail(`Value must be >= ${s.minimum}`);
    if (typeof s.maximum === 'number' && v > s.maximum) fail(`Value must be <= ${s.maximum}`);
    if (typeof s.exclusiveMinimum === 'number' && v <= s.exclusiveMinimum) fail(`Value must be > ${s.exclusiveMinimum}`);
    if (typeof s.exclusiveMaximum === 'number' && v >= s.exclusiveMaximum) fail(`Value must be < ${s.exclusiveMaximum}`);
    if (typeof s.multipleOf === 'number' && v % s.multipleOf !== 0) fail(`Value must be a multiple of ${s.multipleOf}`);
  }
  if (Array.isArray(v)) {
    if (typeof s.minItems === 'number' && v.length < s.minItems) fail(`Array must have >= ${s.minItems} items`);
    if (typeof s.maxItems === 'number' && v.length > s.maxItems) fail(`Array must have <= ${s.maxItems} items`);
    if (s.uniqueItems === true && new Set(v.map(text)).size !== v.length) fail('Array items must be unique');
    if (isObject(s.items)) v.forEach((x, i) => validate(x, s.items, `${p}[${i}]`, false, errors));
  }
  if (isObject(v)) {
    const count = Object.keys(v).length;
    if (Array.isArray(s.required)) {
      for (const n of s.required) if (!own(v, String(n))) fail(`Missing required property "${n}"`);
    }
    if (isObject(s.properties)) {
      for (const [k, x] of Object.entries(v)) {
        if (own(s.properties, k) && s.properties[k]) validate(x, s.properties[k], isDocument ? k : `${p}.${k}`, false, errors);
      }
      if (s.additionalProperties === false) {
        for (const k of Object.keys(v)) if (!own(s.properties, k)) fail(`Additional property "${k}" is not allowed`);
      }
    }
    if (typeof s.minProperties === 'number' && count < s.minProperties) fail(`Object must have >= ${s.minProperties} properties`);
    if (typeof s.maxProperties === 'number' && count > s.maxProperties) fail(`Object must have <= ${s.maxProperties} properties`);
  }
}

function equal(a, b) {
  if (typeName(a) !== typeName(b)) return false;
  if (Array.isArray(a)) return a.length === b.length && a.every((x, i) => equal(x, b[i]));
  if (isObject(a)) {
    const ka = Object.keys(a);
    return ka.length === Object.keys(b).length && ka.every((k) => own(b, k) && equal(a[k], b[k]));
  }
  return a === b;
}

function diff(l, r, p, out) {
  if (equal(l, r)) return;
  if (l === null) return out.push({ path: p, type: 'added', value: r });
  if (r === null) return out.push({ path: p, type: 'removed', value: l });
  if (typeof l !== 'object' || typeof r !== 'object' || Array.isArray(l) !== Array.isArray(r)) {
    return out.push({ path: p, type: 'modified', value: { left: l, right: r } });
  }
  if (Array.isArray(l)) {
    for (let i = 0; i < Math.max(l.length, r.length); ++i) {
      const at = `${p}[${i}]`;
      if (i >= l.length) out.push({ path: at, type: 'added', value: r[i] });
      else if (i >= r.length) out.push({ path: at, type: 'removed', value: l[i] });
      else diff(l[i], r[i], at, out);
    }
    return;
  }
  const member = (k) => (p ? `${p}.${k}` : k);
  for (const k of Object.keys(l)) {
    if (!own(r, k)) out.push({ path: member(k), type: 'removed', value: l[k] });
    else diff(l[k], r[k], member(k), out);
  }
  for (const k of Object.keys(r)) if (!own(l, k)) out.push({ path: member(k), type: 'added', value: r[k] });
}

function mockRows(schema, rows, seed, profile) {
  let state = Math.max(1, Math.floor(seed)) >>> 0;
  const draw = () => {
    state = (Math.imul(1664525, state) + 1013904223) >>> 0;
    return state / 4294967296;
  };
  const choose = (list) => list[Math.floor(draw() * list.length)];
  const slug = profile.trim().toLowerCase().replace(/[^a-z0-9]+/g, '-') || 'generic';
  const email = () => `${slug}${Math.floor(draw() * 1e4)}@${slug}.example.com`;
  const make = (s, k) => {
    if (!isObject(s) && !Array.isArray(s)) s = {};
    const type = Array.isArray(s.type) ? choose(s.type) : s.type;
    if (Array.isArray(s.enum) && s.enum.length > 0) return choose(s.enum);
    switch (type) {
      case 'string': {
        if (s.format === 'email') return email();
        const key = k.toLowerCase();
        if (key.includes('name')) return `${slug}_name_${Math.floor(draw() * 1e4)}`;
        if (key.includes('email')) return email();
        if (key.includes('role')) return choose(['admin', 'manager', 'member', 'viewer']);
        if (key.includes('department')) return choose(['engineering', 'finance', 'sales', 'hr']);
        if (key.includes('title')) return `${slug}_title_${Math.floor(draw() * 1e3)}`;
        return `${slug}_${Math.floor(draw() * 1e6)}`;
      }
      case 'integer': return Math.floor(draw() * 1000);
      case 'number': return Math.round(draw() * 1000 * 100) / 100;
      case 'boolean': return draw() > 0.5;
      case 'array': {
        const item = s.items !== null && typeof s.items === 'object' ? s.items : { type: 'string' };
        const lower = typeof s.minItems === 'number' ? Math.max(1, s.minItems) : 2;
        const upper = typeof s.maxItems === 'number' ? Math.max(lower, s.maxItems) : 5;
        const length = Math.floor(draw() * (upper - lower + 1)) + lower;
        const out = [];
        for (let i = 0; i < length; ++i) out.push(make(item, k));
        return out;
      }
      case 'object': {
        const out = {};
        const required = Array.isArray(s.required) ? s.required : [];
        for (const [key, sub] of Object.entries(isObject(s.properties) ? s.properties : {})) {
          if (required.includes(key) || draw() > 0.25) out[key] = make(sub, key);
        }
        return out;
      }
      case 'null': return null;
      default: return `value_${Math.floor(draw() * 1e6)}`;
    }
  };
  return Array.from({ length: Math.min(5000, Math.max(1, Math.floor(rows))) }, () => make(schema, ''));
}

const memberNames = ['id', 'userName', 'email', 'role', 'department', 'jobTitle', 'misc', '2'];
function randomMockSchema(depth) {
  const s = {};
  const type = pick(['string', 'string', 'integer', 'number', 'boolean', 'null', 'array', 'object', 'object', 'other']);
  if (type !== 'other') s.type = rand() > 0.85 ? [type, pick(['integer', 'string'])] : type;
  if (rand() > 0.85) s.enum = [randomValue(2), randomValue(2)];
  if (type === 'string' && rand() > 0.7) s.format = 'email';
  if (type === 'array') {
    if (rand() > 0.5) s.minItems = pick([0, 1, 3]);
    if (rand() > 0.5) s.maxItems = pick([1, 2, 4]);
    if (depth < 2) s.items = randomMockSchema(depth + 1);
  }
  if (type === 'object' && depth < 2) {
    s.properties = {};
    for (let i = Math.floor(rand() * 4); i >= 0; --i) s.properties[pick(memberNames)] = randomMockSchema(depth + 1);
    s.required = [pick(memberNames)];
  }
  return s;
}

function run(args) {
  try {
    return JSON.parse(execFileSync(cli, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }));
  } catch (e) {
    return JSON.parse(e.stdout);
  }
}

let mismatches = 0;
const report = (what, inputs, want, got) => {
  if (text(want) === text(got)) return;
  if (++mismatches <= 5) console.log(`FAIL ${what} ${inputs.map(text).join(' ')}\n  want ${text(want)}\n  got  ${text(got)}`);
};
const fileA = path.join(dir, 'a.json');
const fileB = path.join(dir, 'b.json');
for (let i = 0; i < cases; ++i) {
  const data = randomValue(0);
  const schema = randomSchema(0);
  fs.writeFileSync(fileA, text(data));
  fs.writeFileSync(fileB, text(schema));
  const errors = [];
  validate(data, schema, 'root', true, errors);
  report('validate', [data, schema], { valid: errors.length === 0, errors }, run(['schema', 'validate', fileA, fileB]));

  const left = randomValue(0);
  const right = rand() > 0.3 ? randomValue(0) : JSON.parse(text(left));
  fs.writeFileSync(fileA, text(left));
  fs.writeFileSync(fileB, text(right));
  const entries = [];
  diff(left, right, '', entries);
  report('diff', [left, right], entries, run(['diff', fileA, fileB]));

  const mockSchema = randomMockSchema(0);
  const seed = pick([42, 0, -3, 7, 123456789]);
  const profile = pick(['users', ' Sales Team! ', '']);
  fs.writeFileSync(fileA, text(mockSchema));
  report('mock', [mockSchema, seed, profile], mockRows(mockSchema, 3, seed, profile),
         run(['schema', 'mock', fileA, '--rows', '3', '--seed', String(seed), '--profile', profile]));
}
fs.rmSync(dir, { recursive: true });
process.exit(mismatches ? 1 : 0);
