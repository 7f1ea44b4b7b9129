// The output area's numbered lines.

export const OUTPUT_LINE_HEIGHT = 20;

export function outputLines(output: string): string[] {
  return output.split("\n");
}

// The gutter holds the widest line number: 9 px a digit beside 16 px of padding, at least 40.
export function gutterWidth(lineCount: number): number {
  return Math.max(40, 16 + 9 * String(lineCount).length);
}
