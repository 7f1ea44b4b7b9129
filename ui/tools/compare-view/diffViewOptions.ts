import type { monaco } from "../../workspace/monaco";

// The Monaco breakpoint and the window's: below it the view shows one merged column.
export const INLINE_BELOW_PX = 768;

// Plain text in the generic monospace face, both sides editable, whitespace at line ends
// ignored, moved text and folded unchanged regions off. Monaco's own default colours are the
// diff colours this view wants, so the themes change only the cursor and scrollbars.
export function diffViewOptions(sideBySide: boolean): monaco.editor.IStandaloneDiffEditorConstructionOptions {
  return {
    automaticLayout: false, // laid out by the view itself, see TextDiffView
    fontFamily: "monospace",
    fontSize: 12,
    originalEditable: true,
    readOnly: false,
    renderSideBySide: sideBySide,
    useInlineViewWhenSpaceIsLimited: true,
    renderSideBySideInlineBreakpoint: INLINE_BELOW_PX,
    enableSplitViewResizing: true,
    splitViewDefaultRatio: 0.5,
    wordWrap: "bounded",
    wordWrapColumn: 500,
    diffWordWrap: "inherit",
    renderIndicators: true,
    renderMarginRevertIcon: true,
    renderGutterMenu: false, // its hunk menu has no entries here; the margin arrows revert a block
    glyphMargin: true, // where those arrows stand
    renderOverviewRuler: true,
    minimap: { enabled: false },
    scrollBeyondLastLine: false,
    scrollbar: { verticalScrollbarSize: 6, horizontalScrollbarSize: 6 },
    ignoreTrimWhitespace: true,
    maxComputationTime: 5000,
    diffAlgorithm: "advanced",
    experimental: { showMoves: false },
    hideUnchangedRegions: { enabled: false },
  };
}
