import { BarChart3, Binary, Braces, Brackets, Hash, KeyRound, Layers, Quote, ToggleLeft, Ban } from "lucide-react";
import type { LucideIcon } from "lucide-react";
import { useEffect, useState } from "react";

import { computeStats, type JsonStats } from "../../bridge/views";
import type { WorkspaceViewProps } from "../WorkspaceView";
import "./stats.css";

interface Card {
  label: string;
  value: (s: JsonStats) => number;
  colour: string;
  icon: LucideIcon;
}

const CARDS: Card[] = [
  { label: "Total Keys", value: (s) => s.totalKeys, colour: "blue", icon: KeyRound },
  { label: "Total Values", value: (s) => s.totalValues, colour: "green", icon: Binary },
  { label: "Max Depth", value: (s) => s.maxDepth, colour: "purple", icon: Layers },
  { label: "Arrays", value: (s) => s.arrayCount, colour: "orange", icon: Brackets },
  { label: "Objects", value: (s) => s.objectCount, colour: "pink", icon: Braces },
  { label: "Strings", value: (s) => s.valueTypes.string ?? 0, colour: "yellow", icon: Quote },
  { label: "Numbers", value: (s) => s.numberCount, colour: "indigo", icon: Hash },
  { label: "Booleans", value: (s) => s.booleanCount, colour: "teal", icon: ToggleLeft },
  { label: "Nulls", value: (s) => s.nullCount, colour: "grey", icon: Ban },
];

const capitalised = (name: string) => name.charAt(0).toUpperCase() + name.slice(1);

// The statistics page: nine cards, the type distribution and three derived figures, all
// from the engine's one walk over the document.
export function StatsView({ handle }: WorkspaceViewProps) {
  const [stats, setStats] = useState<JsonStats | null>(null);

  useEffect(() => {
    if (handle === null) return setStats(null);
    let current = true;
    void computeStats(handle).then(
      (answer) => current && setStats(answer),
      () => current && setStats(null),
    );
    return () => {
      current = false;
    };
  }, [handle]);

  if (stats === null) {
    return (
      <div className="stats-view stats-view--empty">
        <BarChart3 size={40} aria-hidden="true" />
        <p>Load JSON data to see statistics</p>
      </div>
    );
  }
  return (
    <div className="stats-view">
      <h2 className="stats-view__title">JSON Statistics</h2>
      <p className="stats-view__subtitle">Detailed analytics about your JSON structure</p>
      <div className="stats-cards">
        {CARDS.map(({ label, value, colour, icon: Icon }) => (
          <div key={label} className="stats-card" data-label={label}>
            <span className={`stats-card__icon stats-colour--${colour}`}>
              <Icon size={18} />
            </span>
            <span className="stats-card__label">{label}</span>
            <span className="stats-card__value">{value(stats).toLocaleString()}</span>
          </div>
        ))}
      </div>
      <div className="stats-panels">
        <section className="stats-panel" aria-label="Value Types Distribution">
          <h3>Value Types Distribution</h3>
          {stats.typeOrder.map((name) => [name, stats.valueTypes[name] ?? 0] as const).map(([name, count]) => (
            <div key={name} className="stats-bar" data-type={name}>
              <span className="stats-bar__name">{capitalised(name)}</span>
              <span className="stats-bar__track">
                <span className="stats-bar__fill" style={{ width: `${(count / stats.totalValues) * 100}%` }} />
              </span>
              <span className="stats-bar__count">{count.toLocaleString()}</span>
            </div>
          ))}
        </section>
        <section className="stats-panel" aria-label="Additional Metrics">
          <h3>Additional Metrics</h3>
          <dl className="stats-metrics">
            <dt>Total String Length</dt>
            <dd>{`${stats.stringLength.toLocaleString()} chars`}</dd>
            <dt>Average Depth</dt>
            <dd>{stats.averageDepth}</dd>
            <dt>Structure Complexity</dt>
            <dd>{stats.structureComplexity}</dd>
          </dl>
        </section>
      </div>
    </div>
  );
}
