import { BookOpen, CheckCircle2, Database, Wand2 } from "lucide-react";
import type { LucideIcon } from "lucide-react";

export type SchemaMode = "validate" | "generate" | "library" | "mock";

const MODES: [SchemaMode, string, LucideIcon][] = [
  ["validate", "Validate", CheckCircle2],
  ["generate", "Generate Schema", Wand2],
  ["library", "Schema Library", BookOpen],
  ["mock", "Mock Data", Database],
];

export function ModeBar({ mode, onMode }: { mode: SchemaMode; onMode: (mode: SchemaMode) => void }) {
  return (
    <div className="schema-modes" role="tablist" aria-label="Schema modes">
      {MODES.map(([value, label, Icon]) => (
        <button key={value} type="button" role="tab" aria-selected={mode === value} className={`schema-modes__button${mode === value ? " is-active" : ""}`}
          onClick={() => onMode(value)}>
          <Icon size={15} aria-hidden />
          {label}
        </button>
      ))}
    </div>
  );
}
