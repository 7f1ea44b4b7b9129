import { useVirtualizer } from "@tanstack/react-virtual";
import { Search } from "lucide-react";
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";

import { writeClipboardText } from "../../bridge/clipboard";
import { copyText, isMoreRow, type MoreRow, type TreeListRow, type TreeRow } from "../../bridge/views";
import { COPIED_MS, useCopiedMark } from "../../shell/copyMark";
import { notify } from "../../shell/notify";
import { useEditorPreferences } from "../../shell/useEditorPreferences";
import { useAppStore } from "../../state/store";
import type { WorkspaceViewProps } from "../WorkspaceView";
import { SearchBar } from "./SearchBar";
import { MoreRowView } from "./MoreRowView";
import { TreeContextMenu, type CopyKind } from "./TreeContextMenu";
import { ROW_HEIGHT, TreeRowView } from "./TreeRowView";
import { useEngineTree } from "./useEngineTree";
import "./tree.css";

const COPY_NAMES: Record<CopyKind, string> = { value: "Value", path: "Path", snippet: "Snippet" };

// The tree view: header with breadcrumb and buttons, info bar, and the rows in sight, which
// the engine flattens and hands over as windows.
export function TreeView({ handle, performanceMode, searchRequest }: WorkspaceViewProps) {
  const { fontFamily } = useEditorPreferences();
  // The selection and the search bar outlive a view change; they are the store's.
  const selectedPath = useAppStore((s) => s.document.selection);
  const { open: searchOpen, query: searchQuery } = useAppStore((s) => s.treeSearch);
  const { select, openTreeSearch: openSearch, closeTreeSearch: closeSearch, setTreeSearchQuery: setQuery } = useAppStore.getState();
  const { view, fetchWindow, act, step, covers } = useEngineTree(handle, performanceMode, searchQuery, selectedPath);
  const [menu, setMenu] = useState<{ x: number; y: number; row: TreeRow } | null>(null);
  const [copied, markCopied] = useCopiedMark<CopyKind>();
  const [focusIndex, setFocusIndex] = useState<number | null>(null);
  // The match last stepped to and the row showing it, so the next step goes on from the match
  // even when a truncated container stands for it.
  const [cursor, setCursor] = useState<{ query: string; match: string; shown: string; ordinal: number } | null>(null);
  const revealing = useRef<string | null>(null);
  const scroller = useRef<HTMLDivElement>(null);
  const searchInput = useRef<HTMLInputElement>(null);

  const rowCount = view?.rowCount ?? 0;
  const virtualizer = useVirtualizer({ count: rowCount, getScrollElement: () => scroller.current, estimateSize: () => ROW_HEIGHT, overscan: 16 });
  const items = virtualizer.getVirtualItems();
  const first = items.length > 0 ? items[0].index : 0;
  const last = items.length > 0 ? items[items.length - 1].index : 0;

  useEffect(() => {
    if (!covers(first, last)) fetchWindow(first, last);
  }, [first, last, covers, fetchWindow]);

  // Ctrl+F: show the bar and give its input the focus on the next frame.
  useEffect(() => {
    if (searchRequest === 0) return;
    openSearch();
    requestAnimationFrame(() => searchInput.current?.focus());
  }, [searchRequest, openSearch]);

  useLayoutEffect(() => {
    if (focusIndex === null) return;
    const row = scroller.current?.querySelector<HTMLElement>(`[data-index="${focusIndex}"]`);
    if (row) {
      row.focus();
      setFocusIndex(null);
    }
  });

  // A step scrolls its match into view once the rows after it are in.
  useEffect(() => {
    if (!view || revealing.current === null || revealing.current !== view.selected || view.selectedRow === null) return;
    revealing.current = null;
    virtualizer.scrollToIndex(view.selectedRow, { align: "center" });
  }, [view, virtualizer]);

  const rowAt = (index: number): TreeListRow | undefined => (view && index >= view.start ? view.rows[index - view.start] : undefined);

  const stepTo = async (forward: boolean) => {
    const current = cursor && cursor.query === searchQuery && cursor.shown === selectedPath ? cursor : null;
    const answer = await step(current ? current.match : selectedPath, forward);
    if (!answer) return;
    setCursor({ query: searchQuery, match: answer.match, shown: answer.shown, ordinal: answer.ordinal });
    revealing.current = answer.shown;
    select(answer.shown);
  };

  const showBatch = (row: MoreRow) => act("showBatch", row.path, row.batch);

  const choose = useCallback(
    (row: TreeRow) => {
      select(row.path);
      if (row.isComplex && !row.truncated) act("toggle", row.path);
    },
    [act, select],
  );

  // A more row takes the focus but not the selection, which names values only.
  const move = (index: number) => {
    const target = rowAt(index);
    if (!target) return;
    if (!isMoreRow(target)) select(target.path);
    virtualizer.scrollToIndex(index);
    setFocusIndex(index);
  };

  const moveKeys = (index: number, event: React.KeyboardEvent) => {
    if (event.key === "ArrowDown" && index + 1 < rowCount) move(index + 1);
    else if (event.key === "ArrowUp" && index > 0) move(index - 1);
    else return false;
    event.preventDefault();
    return true;
  };

  const onKeyDown = (row: TreeRow, index: number, event: React.KeyboardEvent) => {
    const canToggle = row.isComplex && !row.truncated;
    if (moveKeys(index, event)) return;
    if (event.key === "Enter" || event.key === " ") choose(row);
    else if (event.key === "ArrowRight" && canToggle && !row.isExpanded) act("expand", row.path);
    else if (event.key === "ArrowLeft" && canToggle && row.isExpanded) act("collapse", row.path);
    else return;
    event.preventDefault();
  };

  // The menu stays open while its entry shows that the copy worked.
  const closeTimer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(closeTimer.current), []);
  const copy = async (kind: CopyKind, row: TreeRow) => {
    if (handle === null) return;
    try {
      await writeClipboardText(await copyText(handle, row.path, kind));
      notify("success", `${COPY_NAMES[kind]} copied`);
      markCopied(kind);
      window.clearTimeout(closeTimer.current);
      closeTimer.current = window.setTimeout(() => setMenu(null), COPIED_MS);
    } catch {
      setMenu(null);
      notify("error", "Copy failed");
    }
  };

  const hasDocument = handle !== null && view !== null && (rowCount > 0 || searchQuery.trim() !== "");
  const crumbs = view?.breadcrumb ?? [{ label: "$", target: "$" }];

  return (
    <div className="tree-view" style={{ fontFamily }}>
      <SearchBar
        searchQuery={searchQuery}
        onSearchChange={setQuery}
        onClear={() => setQuery("")}
        onClose={closeSearch}
        isVisible={searchOpen}
        hasResults={view?.hasResults ?? false}
        matchCount={view?.matchCount ?? 0}
        ordinal={cursor && cursor.query === searchQuery ? cursor.ordinal : null}
        onStep={(forward) => void stepTo(forward)}
        inputRef={searchInput}
      />
      <div className="tree-header">
        <nav className="tree-crumbs" aria-label="Breadcrumb">
          {crumbs.map((crumb, i) => (
            <span key={crumb.target} className="tree-crumbs__item">
              {i > 0 && <span className="tree-crumbs__separator">/</span>}
              <button
                type="button"
                className={`tree-crumbs__crumb${i === crumbs.length - 1 ? " tree-crumbs__crumb--last" : ""}`}
                onClick={() => {
                  select(crumb.target);
                  act("expand", crumb.target);
                }}
              >
                {crumb.label}
              </button>
            </span>
          ))}
        </nav>
        <div className="tree-header__buttons">
          <button type="button" className="tree-button" title="Search tree (Ctrl+F)" aria-label="Search JSON tree (Ctrl+F)" onClick={() => {
            openSearch();
            requestAnimationFrame(() => searchInput.current?.focus());
          }}>
            <Search size={14} />
          </button>
          <button type="button" className="tree-button" onClick={() => act("expandAll")}>
            Expand all
          </button>
          <button type="button" className="tree-button" onClick={() => act("collapseAll")}>
            Collapse all
          </button>
        </div>
      </div>
      {!hasDocument ? (
        <div className="tree-empty">
          <p className="tree-empty__title">Paste JSON to explore the tree</p>
          <p>Use Paste in the toolbar, drop a file, or load a sample. Core viewing stays in your browser.</p>
        </div>
      ) : (
        <>
          <div className="tree-info">
            <span>
              Path: <code>{selectedPath}</code>
            </span>
            <span>Type: {view?.selectedType ?? "undefined"}</span>
            <span>Nodes: {(view?.nodeCount ?? 0).toLocaleString()}</span>
            <span>Depth: {view?.depth ?? 0}</span>
          </div>
          {performanceMode && <div className="tree-notice">{`Performance mode: virtualized tree, depth capped at ${view?.depthCap ?? 8}.`}</div>}
          <div ref={scroller} className="tree-rows" role="tree" aria-label="JSON tree">
            <div style={{ height: virtualizer.getTotalSize(), position: "relative" }}>
              {items.map((item) => {
                const row = rowAt(item.index);
                if (row && isMoreRow(row)) {
                  return <MoreRowView key={row.id} row={row} index={item.index} top={item.start} onShow={showBatch} onKeyDown={moveKeys} />;
                }
                return row ? (
                  <TreeRowView
                    key={row.id}
                    row={row}
                    index={item.index}
                    top={item.start}
                    selected={row.path === selectedPath}
                    onClick={choose}
                    onContextMenu={(r, x, y) => {
                      window.clearTimeout(closeTimer.current);
                      select(r.path);
                      setMenu({ x, y, row: r });
                    }}
                    onKeyDown={onKeyDown}
                  />
                ) : (
                  <div key={`pending-${item.index}`} className="tree-row tree-row--pending" style={{ transform: `translateY(${item.start}px)` }} />
                );
              })}
            </div>
          </div>
        </>
      )}
      {menu && (
        <TreeContextMenu x={menu.x} y={menu.y} copied={copied} onChoose={(kind) => void copy(kind, menu.row)} onClose={() => setMenu(null)} />
      )}
    </div>
  );
}
