// A small software rasteriser for the graph's layers. The canvas's own path filling and
// stroking take seconds for tens of thousands of discs and lines when the canvas is drawn
// without a GPU; writing the pixels here and handing them over once takes a few
// milliseconds. Colours are blended premultiplied in floats, then written out as ImageData.

export type Rgba = readonly [number, number, number, number]; // 0–255 channels, alpha 0–1

export function parseColour(css: string): Rgba {
  if (css.startsWith("#")) {
    const n = Number.parseInt(css.slice(1), 16);
    return [(n >> 16) & 255, (n >> 8) & 255, n & 255, 1];
  }
  const [r, g, b, a = 1] = css.match(/[\d.]+/g)!.map(Number);
  return [r, g, b, a];
}

export class Raster {
  private buffer = new Float32Array(0);
  private image: ImageData | null = null;
  width = 0;
  height = 0;

  /** Starts a transparent picture of the given size. */
  reset(width: number, height: number): void {
    if (width !== this.width || height !== this.height || this.image === null) {
      this.width = width;
      this.height = height;
      this.buffer = new Float32Array(width * height * 4);
      this.image = new ImageData(Math.max(width, 1), Math.max(height, 1));
    } else this.buffer.fill(0);
  }

  /** The picture as straight-alpha pixels. */
  pixels(): ImageData {
    const image = this.image!;
    const out = image.data;
    const buffer = this.buffer;
    for (let i = 0; i < buffer.length; i += 4) {
      const a = buffer[i + 3];
      if (a <= 0) {
        out[i + 3] = 0;
        continue;
      }
      const scale = 255 / a;
      out[i] = buffer[i] * scale;
      out[i + 1] = buffer[i + 1] * scale;
      out[i + 2] = buffer[i + 2] * scale;
      out[i + 3] = a * 255;
    }
    return image;
  }

  /** A disc with a smoothed rim; with `fade`, its alpha falls to nothing at the rim, as a radial gradient does. */
  disc(cx: number, cy: number, radius: number, colour: Rgba, fade = false): void {
    const [r, g, b, a] = colour;
    const [pr, pg, pb] = [r / 255, g / 255, b / 255];
    // A disc under a pixel wide still shows, as a faint dot of the same ink.
    const ink = radius < 0.5 ? a * 4 * radius * radius : a;
    const rim = Math.max(radius, 0.5);
    const outer = rim + 0.5;
    const x0 = Math.max(Math.floor(cx - outer), 0);
    const x1 = Math.min(Math.ceil(cx + outer), this.width - 1);
    const y0 = Math.max(Math.floor(cy - outer), 0);
    const y1 = Math.min(Math.ceil(cy + outer), this.height - 1);
    const buffer = this.buffer;
    const width = this.width;
    for (let y = y0; y <= y1; ++y) {
      const dy = y + 0.5 - cy;
      let i = (y * width + x0) * 4;
      for (let x = x0; x <= x1; ++x, i += 4) {
        const dx = x + 0.5 - cx;
        const d = Math.sqrt(dx * dx + dy * dy);
        if (d >= outer) continue;
        let alpha = d <= rim - 0.5 ? ink : ink * (outer - d);
        if (fade) alpha *= d < rim ? 1 - d / rim : 0;
        const keep = 1 - alpha;
        buffer[i] = pr * alpha + buffer[i] * keep;
        buffer[i + 1] = pg * alpha + buffer[i + 1] * keep;
        buffer[i + 2] = pb * alpha + buffer[i + 2] * keep;
        buffer[i + 3] = alpha + buffer[i + 3] * keep;
      }
    }
  }

  /** A line `width` pixels wide whose colour runs from `from` to `to`. */
  line(x0: number, y0: number, x1: number, y1: number, width: number, from: Rgba, to: Rgba): void {
    const dx = x1 - x0;
    const dy = y1 - y0;
    const length = Math.hypot(dx, dy);
    if (length === 0) return;
    const steep = Math.abs(dy) > Math.abs(dx);
    // Walk the major axis a pixel at a time; across it the line spans width / cos(angle).
    const [a0, b0, da, db] = steep ? [y0, x0, dy, dx] : [x0, y0, dx, dy];
    const [majorSize, minorSize] = steep ? [this.height, this.width] : [this.width, this.height];
    const slope = db / da;
    const span = (width * length) / Math.abs(da);
    const direction = Math.sign(da);
    const start = Math.round(a0);
    const count = Math.round(Math.abs(da));
    // Pixel (major, minor) lies at major * majorStride + minor * minorStride.
    const [majorStride, minorStride] = steep ? [this.width * 4, 4] : [4, this.width * 4];
    const buffer = this.buffer;
    const [r0, g0, bl0, al0] = from;
    const [r1, g1, bl1, al1] = to;
    for (let s = 0; s <= count; ++s) {
      const major = start + s * direction;
      if (major < 0 || major >= majorSize) continue;
      const t = count === 0 ? 0 : s / count;
      const minor = b0 + (major + 0.5 - a0) * slope;
      const low = minor - span / 2;
      const high = minor + span / 2;
      const r = (r0 + (r1 - r0) * t) / 255;
      const g = (g0 + (g1 - g0) * t) / 255;
      const b = (bl0 + (bl1 - bl0) * t) / 255;
      const alpha = al0 + (al1 - al0) * t;
      const first = Math.max(Math.floor(low), 0);
      const last = Math.min(high, minorSize);
      for (let p = first; p < last; ++p) {
        const coverage = alpha * (Math.min(p + 1, high) - Math.max(p, low));
        const i = major * majorStride + p * minorStride;
        const keep = 1 - coverage;
        buffer[i] = r * coverage + buffer[i] * keep;
        buffer[i + 1] = g * coverage + buffer[i + 1] * keep;
        buffer[i + 2] = b * coverage + buffer[i + 2] * keep;
        buffer[i + 3] = coverage + buffer[i + 3] * keep;
      }
    }
  }
}

let warmed = false;

/**
 * Draws a small throwaway picture once, while the page waits for a graph, so the script
 * engine has compiled the loops above by the time the first real picture is drawn: a cold
 * first picture of 20,000 nodes took about twice as long as the next.
 */
export function warmRaster(): void {
  if (warmed) return;
  warmed = true;
  const raster = new Raster();
  raster.reset(64, 64);
  const ink: Rgba = [255, 255, 255, 0.5];
  for (let i = 0; i < 3000; ++i) {
    raster.line(i % 60, (i * 7) % 60, (i * 3) % 60, (i * 11) % 60, 1.5, ink, ink);
    raster.disc(i % 64, (i * 5) % 64, 5, ink, true);
    raster.disc(i % 64, (i * 5) % 64, 2.5, ink);
  }
  raster.pixels();
}
