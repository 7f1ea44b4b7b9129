import { useRef } from "react";

import { useWideWindow } from "../../shell/usePopup";
import { TextDiffView, type CompareTexts } from "./TextDiffView";
import "../text-tool.css";
import "./compare-view.css";

// Compares two plain texts line by line and character by character; both sides editable.
export default function CompareViewPage() {
  const texts = useRef<CompareTexts>({ left: "", right: "" });
  const wide = useWideWindow(); // at least 768 px: side by side
  return (
    <section className="page text-tool compare-page">
      <p className="text-tool__subtitle">Compare View - Compare two texts side-by-side</p>
      <TextDiffView key={wide ? "side-by-side" : "inline"} texts={texts.current} sideBySide={wide} />
    </section>
  );
}
