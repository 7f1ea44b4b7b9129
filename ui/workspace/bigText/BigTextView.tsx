import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";

import { callBridge } from "../../bridge/host";
import type { BigTextFacts, BigTextMatch, BigTextPiece } from "../../bridge/protocol";
import { ConfirmDialog } from "../../shell/ConfirmDialog";
import { jsonTokens, scrollHeight, scrollTopFor, sizeText, topLineAt, topLineShowing, type ScrollScale } from "./bigTextModel";
import { GoToLineDialog } from "./GoToLineDialog";
import { useBigTextFind } from "./useBigTextFind";
import "./bigText.css";

const LINE_HEIGHT = 18;
// Bytes of each line asked for from the column on; a wider window than any screen.
const PIECE_WIDTH = 1000;
// Horizontal steps, in bytes of the line.
const COLUMN_STEP = 40;

interface BigTextViewProps {
  facts: BigTextFacts;
  parseError: string | null; // the host's parse of this text failed with this message
  goToErrorRequest: number; // grows each time another part of the workspace asks to see the error
  onLoadIntoEditor: () => void;
}

// The parser's messages end "at line L column C".
function errorLine(message: string): number | null {
  const found = /at line (\d+) column \d+$/.exec(message);
  return found === null ? null : Number(found[1]) - 1;
}

interface Selection {
  anchor: number;
  head: number;
}

// A text too big for the code editor, read-only: only the lines in sight are asked of the
// host and drawn, each cut from a column on, so a line of a gigabyte is drawn in pieces.
export function BigTextView({ facts, parseError, goToErrorRequest, onLoadIntoEditor }: BigTextViewProps) {
  const scroller = useRef<HTMLDivElement>(null);
  const [viewHeight, setViewHeight] = useState(600);
  const [top, setTop] = useState(0);
  const [column, setColumn] = useState(0);
  const [pieces, setPieces] = useState<BigTextPiece[]>([]);
  const [selection, setSelection] = useState<Selection | null>(null);
  const [match, setMatch] = useState<BigTextMatch | null>(null);
  const [query, setQuery] = useState("");
  const [askLoad, setAskLoad] = useState(false);
  const [askCopy, setAskCopy] = useState<number | null>(null);
  const [askLine, setAskLine] = useState(false);
  const find = useBigTextFind(facts.id);
  const visible = Math.max(1, Math.floor(viewHeight / LINE_HEIGHT));
  const scale: ScrollScale = { lineCount: facts.lineCount, visible, lineHeight: LINE_HEIGHT };

  useLayoutEffect(() => {
    const element = scroller.current;
    if (element === null) return undefined;
    const observer = new ResizeObserver(() => setViewHeight(element.clientHeight));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  // The newest window asked for wins.
  const asked = useRef(0);
  useEffect(() => {
    const ask = ++asked.current;
    void callBridge("bigtext.window", { text: facts.id, first: top, count: visible + 1, column, width: PIECE_WIDTH }).then(
      (answer) => {
        if (ask === asked.current) setPieces(answer.lines);
      },
    );
  }, [facts.id, top, visible, column]);

  const goTo = useCallback(
    (line: number, exact = false) => {
      const target = Math.max(0, Math.min(facts.lineCount - 1, line));
      const nextTop = exact ? Math.min(target, Math.max(0, facts.lineCount - visible)) : topLineShowing(target, top, scale);
      setTop(nextTop);
      const element = scroller.current;
      if (element !== null) element.scrollTop = scrollTopFor(nextTop, element.clientHeight, scale);
    },
    [facts.lineCount, visible, top, scale],
  );

  const errorAt = parseError === null ? null : errorLine(parseError);
  const goToError = () => {
    if (errorAt === null) return;
    setMatch(null);
    setSelection({ anchor: errorAt, head: errorAt });
    goTo(errorAt);
  };
  useEffect(() => {
    if (goToErrorRequest > 0) goToError();
    // Only a new request moves the view.
  }, [goToErrorRequest]);

  const onScroll = () => {
    const element = scroller.current;
    if (element === null) return;
    const line = topLineAt(element.scrollTop, element.clientHeight, scale);
    if (line !== top) setTop(line);
  };

  const showMatch = (found: BigTextMatch | null) => {
    setMatch(found);
    if (found === null) return;
    goTo(found.line);
    setColumn(found.column < PIECE_WIDTH / 2 ? 0 : Math.max(0, found.column - COLUMN_STEP));
  };

  const findNext = async (backwards: boolean) => {
    const from = match ?? { line: top, column: 0 };
    showMatch(await find.next(query, from.line, from.column, backwards));
  };

  const copy = async (confirmed: boolean) => {
    if (selection === null) return;
    const first = Math.min(selection.anchor, selection.head);
    const last = Math.max(selection.anchor, selection.head);
    const answer = await callBridge("bigtext.copy", { text: facts.id, first, last, confirmed });
    setAskCopy(answer.copied ? null : answer.bytes);
  };

  const onKeyDown = (event: React.KeyboardEvent) => {
    const ctrl = event.ctrlKey || event.metaKey;
    const moves: Record<string, () => void> = {
      ArrowDown: () => goTo(top + visible),
      ArrowUp: () => goTo(top - 1),
      PageDown: () => goTo(top + 2 * visible - 1),
      PageUp: () => goTo(top - visible),
      ArrowRight: () => setColumn((c) => c + COLUMN_STEP),
      ArrowLeft: () => setColumn((c) => Math.max(0, c - COLUMN_STEP)),
    };
    if (ctrl && event.key === "Home") goTo(0);
    else if (ctrl && event.key === "End") goTo(facts.lineCount - 1);
    else if (ctrl && (event.key === "g" || event.key === "G")) setAskLine(true);
    else if (ctrl && (event.key === "c" || event.key === "C")) void copy(false);
    else if (ctrl && (event.key === "a" || event.key === "A")) setSelection({ anchor: 0, head: facts.lineCount - 1 });
    else if (!ctrl && moves[event.key] !== undefined) moves[event.key]();
    else return;
    event.preventDefault();
  };

  const onLineClick = (line: number, event: React.MouseEvent) => {
    setSelection((s) => (event.shiftKey && s !== null ? { anchor: s.anchor, head: line } : { anchor: line, head: line }));
  };
  const selected = (line: number) =>
    selection !== null && line >= Math.min(selection.anchor, selection.head) && line <= Math.max(selection.anchor, selection.head);

  const gutter = String(facts.lineCount).length;
  const progress = find.state;
  return (
    <div className="big-text" data-testid="big-text">
      <div className="big-text__notice" role="status">
        <span>
          {sizeText(facts.bytes)}, {facts.lineCount.toLocaleString()} lines: shown read-only
        </span>
        <button type="button" onClick={() => setAskLoad(true)}>
          Load into editor
        </button>
      </div>
      {parseError !== null && (
        <div className="big-text__error" role="alert">
          <span>{parseError}</span>
          {errorAt !== null && (
            <button type="button" onClick={goToError}>
              Go to error
            </button>
          )}
        </div>
      )}
      <div className="big-text__find" role="search">
        <input
          aria-label="Find in text"
          placeholder="Find"
          value={query}
          onChange={(event) => {
            setQuery(event.target.value);
            setMatch(null);
            find.cancel();
          }}
          onKeyDown={(event) => {
            if (event.key === "Enter") {
              event.preventDefault();
              void findNext(event.shiftKey);
            } else if (event.key === "Escape") find.cancel();
          }}
        />
        <button type="button" aria-label="Previous match" onClick={() => void findNext(true)}>
          ↑
        </button>
        <button type="button" aria-label="Next match" onClick={() => void findNext(false)}>
          ↓
        </button>
        {progress !== null && (
          <span className="big-text__count" aria-live="polite">
            {progress.count.toLocaleString()} {progress.count === 1 ? "match" : "matches"}
            {!progress.done && progress.total > 0 && ` (${Math.floor((progress.scanned / progress.total) * 100)} %)`}
          </span>
        )}
        {progress !== null && !progress.done && (
          <button type="button" onClick={find.cancel}>
            Cancel
          </button>
        )}
      </div>
      <div className="big-text__body" tabIndex={0} onKeyDown={onKeyDown} aria-label="Big text" role="textbox" aria-readonly="true">
        <div className="big-text__lines" onWheel={(event) => scroller.current?.scrollBy(0, event.deltaY)}>
          {pieces.map((piece) => (
            <div
              key={piece.line}
              className={
                "big-text__line" +
                (selected(piece.line) ? " big-text__line--selected" : "") +
                (match?.line === piece.line ? " big-text__line--match" : "")
              }
              data-line={piece.line + 1}
              style={{ height: LINE_HEIGHT }}
              onMouseDown={(event) => onLineClick(piece.line, event)}
            >
              <span className="big-text__gutter" style={{ width: `${gutter + 1}ch` }}>
                {piece.line + 1}
              </span>
              <span className="big-text__text">
                {piece.from > 0 && <span className="big-text__cut">…</span>}
                <LineText piece={piece} />
                {piece.to < piece.length && <span className="big-text__cut">…</span>}
              </span>
            </div>
          ))}
        </div>
        <div className="big-text__scroll" ref={scroller} onScroll={onScroll} aria-hidden="true">
          <div style={{ height: scrollHeight(scale) }} />
        </div>
      </div>
      <GoToLineDialog
        open={askLine}
        lineCount={facts.lineCount}
        onGo={(line) => {
          setAskLine(false);
          goTo(line, true);
        }}
        onCancel={() => setAskLine(false)}
      />
      <ConfirmDialog
        open={askLoad}
        title="Load into editor"
        message={`The editor holds the whole text in the page: ${sizeText(facts.bytes)} costs several times that in memory and may make the window slow or fail.`}
        confirmLabel="Load anyway"
        onConfirm={() => {
          setAskLoad(false);
          onLoadIntoEditor();
        }}
        onCancel={() => setAskLoad(false)}
      />
      <ConfirmDialog
        open={askCopy !== null}
        title="Copy lines"
        message={`Copy ${sizeText(askCopy ?? 0)} to the clipboard?`}
        confirmLabel="Copy"
        variant="primary"
        onConfirm={() => void copy(true)}
        onCancel={() => setAskCopy(null)}
      />
    </div>
  );
}

// One piece coloured as JSON.
function LineText({ piece }: { piece: BigTextPiece }) {
  return (
    <>
      {jsonTokens(piece.text).map((token, i) => (
        <span key={i} className={`big-text__${token.kind}`}>
          {token.text}
        </span>
      ))}
    </>
  );
}
