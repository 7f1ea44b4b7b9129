// Loaded by a blocking script in every page's head, before anything is painted.
import { markThemeBeforePaint } from "./theme";

try {
  markThemeBeforePaint();
} catch {
  // A storage failure leaves the light default.
}
