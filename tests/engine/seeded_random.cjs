// The differential generators' random numbers: mulberry32, so a seed gives the same cases on
// every machine.
'use strict';

function seededRandom(seedArg) {
  let seed = Number(seedArg) >>> 0;
  const random = () => {
    seed = (seed + 0x6d2b79f5) >>> 0;
    let t = seed;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const below = (n) => Math.floor(random() * n);
  const pick = (list) => list[below(list.length)];
  return { random, below, pick };
}

module.exports = { seededRandom };
