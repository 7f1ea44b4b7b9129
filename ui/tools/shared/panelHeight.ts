// The differences and error panels: their starting height, drag range and header height.
export const PANEL_START_HEIGHT = 192;
export const PANEL_MIN_HEIGHT = 100;
export const PANEL_MAX_HEIGHT = 600;
export const PANEL_HEADER_HEIGHT = 40;

// Dragging up grows the panel: the height at drag start plus the distance moved up, clamped.
export function resizedHeight(startHeight: number, startY: number, y: number): number {
  return Math.min(PANEL_MAX_HEIGHT, Math.max(PANEL_MIN_HEIGHT, startHeight + (startY - y)));
}
