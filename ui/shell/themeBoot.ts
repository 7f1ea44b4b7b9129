// Loaded by a blocking script in every page's head, before anything is painted.
import { markThemeBeforePaint } from "./themeMark";

try {
  markThemeBeforePaint();
} catch {
  // A storage failure leaves the light default.
}
