import { useState } from "react";

import { BUILDER_OPERATORS, buildQuery, type BuilderOperator, type QuickFilter } from "../../bridge/query";

interface QuickFilterRowProps {
  filters: QuickFilter[];
  query: string;
  onChoose(query: string): void;
  fields: string[]; // the builder's fields; the builder shows only in JSONPath mode with fields
  showBuilder: boolean;
}

export function QuickFilterRow({ filters, query, onChoose, fields, showBuilder }: QuickFilterRowProps) {
  const [field, setField] = useState("");
  const [operator, setOperator] = useState<BuilderOperator>("exists");
  const [value, setValue] = useState("");

  const build = async () => {
    const built = await buildQuery(field, operator, value);
    if (built !== null) onChoose(built);
  };

  return (
    <div className="query__quick" role="group" aria-label="Quick filters">
      {filters.map((filter) => (
        <button
          key={filter.label + filter.value}
          type="button"
          className={`query__chip${filter.value === query ? " query__chip--active" : ""}`}
          title={filter.tip}
          onClick={() => onChoose(filter.value)}
        >
          {filter.label}
        </button>
      ))}
      {showBuilder && fields.length > 0 && (
        <div className="query__builder" role="group" aria-label="Query builder">
          <span className="query__builder-label">Builder</span>
          <select aria-label="Builder field" value={field} onChange={(e) => setField(e.target.value)}>
            <option value="">Field</option>
            {fields.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </select>
          <select aria-label="Builder operator" value={operator} onChange={(e) => setOperator(e.target.value as BuilderOperator)}>
            {BUILDER_OPERATORS.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </select>
          <input aria-label="Builder value" placeholder="value" value={value} onChange={(e) => setValue(e.target.value)} spellCheck={false} />
          <button type="button" className="query__chip" onClick={() => void build()}>
            Build
          </button>
        </div>
      )}
    </div>
  );
}
