import {
  Background,
  BackgroundVariant,
  Controls,
  MiniMap,
  ReactFlow,
  ReactFlowProvider,
  useNodesInitialized,
  useNodesState,
  useReactFlow,
  type Edge,
} from "@xyflow/react";
import "@xyflow/react/dist/style.css";
import { useEffect, useMemo, useRef, useState } from "react";

import { failureText } from "../../bridge/bridgeError";
import { buildCards, searchCards, type CardDiagram } from "../../bridge/viewModels";
import { useEditorPreferences } from "../../shell/useEditorPreferences";
import { useTheme } from "../../shell/theme";
import { CardNode, type CardFlowNode } from "./CardNode";
import { cardNumber, layoutCards } from "./cardLayout";
import { firstViewport, type Box, type Viewport } from "./firstView";
import "./node.css";

const NODE_TYPES = { card: CardNode };
const CARD_CAP = 250;
const OBJECT_ROWS = 40;
const TABLE_ROWS = 24;
const TABLE_COLUMNS = 8;
const UNMEASURED = { width: 280, height: 80 };
// An 18% margin around the diagram: 9% on each side.
const FIT_MARGIN = "9%";

const PALETTE = {
  light: { edge: "#94a3b8", dots: "#d1d5db", mask: "rgba(255,255,255,0.7)" },
  dark: { edge: "#8b949e", dots: "#30363d", mask: "rgba(15,13,14,0.7)" },
} as const;

type Loaded = { state: "loading" } | { state: "ready"; diagram: CardDiagram } | { state: "failed"; message: string };

function flowNodes(diagram: CardDiagram): CardFlowNode[] {
  const placed = layoutCards(diagram);
  return diagram.cards.map((card) => ({
    id: card.id,
    type: "card",
    position: placed.get(card.id) ?? { x: 0, y: 0 },
    data: { card, highlighted: false },
    connectable: false,
  }));
}

// Why the diagram is partial: the card cap, or only the rows and columns cards leave out
// (whose containers get no card); nothing when every card is drawn.
function truncationNote(diagram: CardDiagram): string | null {
  if (!diagram.truncated) return null;
  const shown = `Showing ${diagram.shownNodes} of ${diagram.totalNodes} nodes.`;
  if (diagram.shownNodes >= CARD_CAP) {
    return `${shown} Capped at ${CARD_CAP} so the graph stays usable — this is a partial diagram, not the full document. Use Text or Tree for everything.`;
  }
  return `${shown} Cards list at most ${OBJECT_ROWS} fields, ${TABLE_ROWS} rows and ${TABLE_COLUMNS} columns, so the values in the rest have no card — this is a partial diagram, not the full document. Use Text or Tree for everything.`;
}

function boxOf(node: CardFlowNode): Box {
  return { ...node.position, width: node.measured?.width ?? node.data.card.width, height: node.measured?.height ?? node.data.card.height };
}

// The opening view for these cards in a pane of this size; null to fit them all.
function openingView(nodes: CardFlowNode[], diagram: CardDiagram, pane: HTMLElement | null): Viewport | null {
  const root = nodes[0];
  if (root === undefined || pane === null) return null;
  const byId = new Map(nodes.map((node) => [node.id, node]));
  const children = diagram.edges
    .filter((edge) => edge.source === root.id)
    .sort((a, b) => cardNumber(a.target) - cardNumber(b.target))
    .flatMap((edge) => byId.get(edge.target) ?? []);
  return firstViewport(nodes.map(boxOf), boxOf(root), children.map(boxOf), pane.clientWidth, pane.clientHeight);
}

// The cards' highlight from the engine's search; answers to older queries are dropped.
function useCardSearch(handle: number, query: string): string[] {
  const [matches, setMatches] = useState<string[]>([]);
  useEffect(() => {
    if (query.trim() === "") return setMatches([]);
    let current = true;
    searchCards(handle, query).then(
      (ids) => current && setMatches(ids),
      () => current && setMatches([]),
    );
    return () => {
      current = false;
    };
  }, [handle, query]);
  return matches;
}

function Diagram({ handle, diagram }: { handle: number; diagram: CardDiagram }) {
  const { theme } = useTheme();
  const palette = PALETTE[theme];
  const flow = useReactFlow<CardFlowNode, Edge>();
  const pane = useRef<HTMLDivElement>(null);
  const [nodes, setNodes, onNodesChange] = useNodesState<CardFlowNode>([]);
  const [query, setQuery] = useState("");
  const [mapShown, setMapShown] = useState(false);
  const matches = useCardSearch(handle, query);

  const edges = useMemo<Edge[]>(
    () =>
      diagram.edges.map((e) => ({
        ...e,
        type: "default",
        focusable: false,
        selectable: false,
        style: { stroke: palette.edge, strokeWidth: 1.4 },
      })),
    [diagram, palette.edge],
  );

  // The canvas helpers are read through a ref: their identity is no reason to rebuild.
  const flowRef = useRef(flow);
  flowRef.current = flow;
  // Each rebuild is fitted once its cards have been measured, on the frame after.
  const fitPending = useRef(false);
  const measured = useNodesInitialized();
  useEffect(() => {
    setNodes(flowNodes(diagram));
    fitPending.current = true;
  }, [diagram, setNodes]);
  useEffect(() => {
    if (!measured || !fitPending.current) return;
    fitPending.current = false;
    requestAnimationFrame(() => {
      const opening = openingView(nodes, diagram, pane.current);
      if (opening === null) void flowRef.current.fitView({ padding: FIT_MARGIN, duration: 200 });
      else void flowRef.current.setViewport(opening, { duration: 200 });
    });
  }, [measured, nodes, diagram]);

  useEffect(() => {
    const lit = new Set(matches);
    setNodes((current) =>
      current.map((node) => (node.data.highlighted === lit.has(node.id) ? node : { ...node, data: { ...node.data, highlighted: lit.has(node.id) } })),
    );
  }, [matches, setNodes]);

  const centreOnFirstMatch = () => {
    const first = nodes.find((node) => node.id === matches[0]);
    if (first === undefined) return;
    const width = first.measured?.width ?? UNMEASURED.width;
    const height = first.measured?.height ?? UNMEASURED.height;
    void flow.setCenter(first.position.x + width / 2, first.position.y + height / 2, { zoom: 1.05, duration: 220 });
  };

  return (
    <>
      <div className="node-view__bar">
        <div className="node-view__note" role="status">
          {truncationNote(diagram)}
        </div>
        <input
          className="node-view__search"
          type="search"
          placeholder="Search JSON"
          aria-label="Search JSON"
          value={query}
          onChange={(event) => setQuery(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter") centreOnFirstMatch();
          }}
        />
        <button type="button" className="node-view__map-button" aria-pressed={mapShown} onClick={() => setMapShown((on) => !on)}>
          {mapShown ? "Hide map" : "Map"}
        </button>
      </div>
      <ReactFlow
        ref={pane}
        nodes={nodes}
        edges={edges}
        nodeTypes={NODE_TYPES}
        onNodesChange={onNodesChange}
        nodesConnectable={false}
        nodesFocusable
        edgesFocusable={false}
        deleteKeyCode={null}
        minZoom={0.2}
        maxZoom={1.8}
        proOptions={{ hideAttribution: true }}
      >
        <Background variant={BackgroundVariant.Dots} gap={18} size={1.2} color={palette.dots} />
        <Controls showInteractive />
        {mapShown && <MiniMap pannable zoomable maskColor={palette.mask} ariaLabel="Mini map" />}
      </ReactFlow>
    </>
  );
}

/** The document as a left-to-right diagram of cards. */
export function NodeView({ handle }: { handle: number | null }) {
  const { fontFamily } = useEditorPreferences();
  const [loaded, setLoaded] = useState<Loaded>({ state: "loading" });

  useEffect(() => {
    if (handle === null) return;
    let current = true;
    buildCards(handle).then(
      (diagram) => current && setLoaded({ state: "ready", diagram }),
      (failure: unknown) => current && setLoaded({ state: "failed", message: failureText(failure) }),
    );
    return () => {
      current = false;
    };
  }, [handle]);

  const nullDocument =
    loaded.state === "ready" && loaded.diagram.cards.length === 1 && loaded.diagram.cards[0].kind === "object" &&
    loaded.diagram.cards[0].rows.length === 1 && loaded.diagram.cards[0].rows[0].key === "" &&
    loaded.diagram.cards[0].rows[0].kind === "primitive" && loaded.diagram.cards[0].rows[0].valueType === "null";

  return (
    <div className="node-view" aria-label="Node view" style={{ fontFamily }}>
      {handle === null || nullDocument ? (
        <p className="node-view__empty">Parse JSON to see the node view.</p>
      ) : loaded.state === "failed" ? (
        <p className="node-view__empty" role="alert">
          {loaded.message}
        </p>
      ) : loaded.state === "loading" ? null : (
        <ReactFlowProvider>
          <Diagram handle={handle} diagram={loaded.diagram} />
        </ReactFlowProvider>
      )}
    </div>
  );
}
