import { BarChart3, Layers, Maximize2, X, ZoomIn, ZoomOut } from "lucide-react";

import type { GraphNode, GraphNodeType, GraphStats } from "../../bridge/viewModels";
import { useProgramRules } from "../../state/useProgramRules";
import { capitalised, TYPE_COLOURS, TYPE_ORDER, valueText } from "./graphStyle";

export function DepthControl({ depth, onChange }: { depth: number; onChange(depth: number): void }) {
  const range = useProgramRules().graphDepth;
  return (
    <label className="graph-panel graph-depth">
      <Layers size={14} aria-hidden="true" />
      <span className="graph-depth__text">Depth: {depth}</span>
      <input
        type="range"
        min={range.min}
        max={range.max}
        value={depth}
        aria-label="Graph depth"
        onChange={(event) => onChange(Number(event.target.value))}
      />
    </label>
  );
}

export function InfoCard({ node }: { node: GraphNode }) {
  return (
    <div className="graph-panel graph-info" aria-label="Node information">
      <div className="graph-info__title">
        <span className="graph-dot" style={{ background: TYPE_COLOURS[node.type].fill }} />
        <strong>{node.name}</strong>
        <span className="graph-info__type">({node.type})</span>
      </div>
      <div className="graph-info__path">{node.path}</div>
      {node.value !== undefined && <div className="graph-info__value">{valueText(node.value)}</div>}
      {node.childCount > 0 && <div className="graph-info__children">{node.childCount} children</div>}
    </div>
  );
}

export function Legend() {
  return (
    <div className="graph-panel graph-legend" aria-label="Legend">
      <div className="graph-panel__heading">LEGEND</div>
      {TYPE_ORDER.map((type) => (
        <div key={type} className="graph-legend__row">
          <span className="graph-dot" style={{ background: TYPE_COLOURS[type].fill }} />
          {capitalised(type)}
        </div>
      ))}
    </div>
  );
}

// The counts in the order their types are first met; the nodes come in visiting order, so
// they give that order whatever order the counts object arrived in.
function countsInFirstMetOrder(nodes: GraphNode[], counts: GraphStats["typeCounts"]): [GraphNodeType, number][] {
  const order: GraphNodeType[] = [];
  for (const node of nodes) {
    if (!order.includes(node.type)) order.push(node.type);
    if (order.length === TYPE_ORDER.length) break;
  }
  return order.map((type) => [type, counts[type] ?? 0]);
}

export function StatsPanel({ nodes, stats, onClose }: { nodes: GraphNode[]; stats: GraphStats; onClose(): void }) {
  const rows: [string, number][] = [
    ["Total Nodes", stats.totalNodes],
    ["Total Links", stats.totalLinks],
    ["Max Depth", stats.maxDepth],
  ];
  return (
    <div className="graph-panel graph-stats" aria-label="Graph statistics">
      <div className="graph-stats__header">
        <span className="graph-panel__heading">📊 STATS</span>
        <button type="button" className="graph-icon-button" aria-label="Close stats" onClick={onClose}>
          <X size={14} />
        </button>
      </div>
      {rows.map(([label, value]) => (
        <div key={label} className="graph-stats__row">
          <span>{label}</span>
          <span>{value}</span>
        </div>
      ))}
      <div className="graph-stats__by-type">By Type:</div>
      {countsInFirstMetOrder(nodes, stats.typeCounts).map(([type, count]) => (
        <div key={type} className="graph-stats__row">
          <span>{capitalised(type)}</span>
          <span style={{ color: TYPE_COLOURS[type].fill }}>{count}</span>
        </div>
      ))}
    </div>
  );
}

interface ZoomButtonsProps {
  statsShown: boolean;
  onZoomIn(): void;
  onZoomOut(): void;
  onFit(): void;
  onToggleStats(): void;
}

export function ZoomButtons({ statsShown, onZoomIn, onZoomOut, onFit, onToggleStats }: ZoomButtonsProps) {
  const buttons = [
    { label: "Zoom In", icon: <ZoomIn size={16} />, action: onZoomIn },
    { label: "Zoom Out", icon: <ZoomOut size={16} />, action: onZoomOut },
    { label: "Fit to View", icon: <Maximize2 size={16} />, action: onFit },
  ];
  return (
    <div className="graph-buttons">
      {buttons.map(({ label, icon, action }) => (
        <button key={label} type="button" className="graph-panel graph-icon-button" title={label} aria-label={label} onClick={action}>
          {icon}
        </button>
      ))}
      <button
        type="button"
        className={`graph-panel graph-icon-button${statsShown ? " graph-icon-button--on" : ""}`}
        title="Toggle Stats"
        aria-label="Toggle Stats"
        aria-pressed={statsShown}
        onClick={onToggleStats}
      >
        <BarChart3 size={16} />
      </button>
    </div>
  );
}

export function GalaxyNote({ title, text, veil = false }: { title: string; text: string; veil?: boolean }) {
  return (
    <div className={veil ? "graph-veil" : "graph-empty"} role="note">
      <div className="graph-empty__icon" aria-hidden="true">
        🌌
      </div>
      <h3>{title}</h3>
      <p>{text}</p>
    </div>
  );
}
