// How an editor's whole text travels to the host: beside the envelope, unescaped, unless it
// holds a lone surrogate, which only the envelope keeps.

const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;

function isWellFormed(text: string): boolean {
  const native = (text as unknown as { isWellFormed?: () => boolean }).isWellFormed;
  return native !== undefined ? native.call(text) : !LONE_SURROGATE.test(text);
}

// The call's parameters and body for `text`: {params, body} or {params + text}.
export function wholeText<P extends object>(params: P, text: string): { params: P & { text?: string }; body?: string } {
  return isWellFormed(text) ? { params, body: text } : { params: { ...params, text } };
}
