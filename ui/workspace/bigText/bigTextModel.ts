// The big-text view's arithmetic, apart from drawing: the scroll position mapped to lines (a
// page cannot lay out millions of lines of pixels, so its scroll area is capped and scaled),
// the JSON colours of one visible line, and sizes as people read them.

// The most pixels the scroll area is made tall; beyond it a pixel stands for several lines.
export const MAX_SCROLL_PIXELS = 8_000_000;

export interface ScrollScale {
  lineCount: number;
  visible: number; // whole lines in sight
  lineHeight: number;
}

export function scrollHeight(scale: ScrollScale): number {
  return Math.min(scale.lineCount * scale.lineHeight, MAX_SCROLL_PIXELS);
}

// The last line that can be the top one: the last line then sits at the bottom.
export function lastTopLine(scale: ScrollScale): number {
  return Math.max(0, scale.lineCount - scale.visible);
}

export function topLineAt(scrollTop: number, viewHeight: number, scale: ScrollScale): number {
  const range = scrollHeight(scale) - viewHeight;
  if (range <= 0) return 0;
  return Math.min(lastTopLine(scale), Math.max(0, Math.round((scrollTop / range) * lastTopLine(scale))));
}

export function scrollTopFor(topLine: number, viewHeight: number, scale: ScrollScale): number {
  const last = lastTopLine(scale);
  const range = scrollHeight(scale) - viewHeight;
  if (last === 0 || range <= 0) return 0;
  return (Math.min(topLine, last) / last) * range;
}

// The top line that shows `line`, moving as little as it can from `top`.
export function topLineShowing(line: number, top: number, scale: ScrollScale): number {
  if (line < top) return line;
  if (line >= top + scale.visible) return Math.min(lastTopLine(scale), line - scale.visible + 1);
  return top;
}

export type TokenKind = "key" | "string" | "number" | "literal" | "punctuation" | "plain";

export interface Token {
  text: string;
  kind: TokenKind;
}

const TOKEN = /("(?:[^"\\]|\\.)*"?)(\s*:)?|(-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?)|\b(true|false|null)\b|([{}[\],:])/g;

// The JSON colours of one line (or a piece of one), worked out from that text alone.
export function jsonTokens(text: string): Token[] {
  const tokens: Token[] = [];
  let at = 0;
  for (const m of text.matchAll(TOKEN)) {
    const start = m.index ?? 0;
    if (start > at) tokens.push({ text: text.slice(at, start), kind: "plain" });
    if (m[1] !== undefined) {
      tokens.push({ text: m[1], kind: m[2] !== undefined ? "key" : "string" });
      if (m[2] !== undefined) tokens.push({ text: m[2], kind: "punctuation" });
    } else if (m[3] !== undefined) tokens.push({ text: m[3], kind: "number" });
    else if (m[4] !== undefined) tokens.push({ text: m[4], kind: "literal" });
    else tokens.push({ text: m[0], kind: "punctuation" });
    at = start + m[0].length;
  }
  if (at < text.length) tokens.push({ text: text.slice(at), kind: "plain" });
  return tokens;
}

// "1.2 GB": decimal units, as file managers show sizes.
export function sizeText(bytes: number): string {
  const units = ["bytes", "kB", "MB", "GB", "TB"];
  let value = bytes;
  let unit = 0;
  while (value >= 1000 && unit < units.length - 1) {
    value /= 1000;
    unit += 1;
  }
  return unit === 0 ? `${bytes} bytes` : `${value.toFixed(1)} ${units[unit]}`;
}

// The line (from 0) a "Go to line" entry names, or why it names none.
export function lineAsked(entry: string, lineCount: number): { line: number } | { problem: string } {
  const text = entry.trim();
  const number = /^\d+$/.test(text) ? Number(text) : NaN;
  if (!(number >= 1 && number <= lineCount)) return { problem: `Enter a line number from 1 to ${lineCount}.` };
  return { line: number - 1 };
}
