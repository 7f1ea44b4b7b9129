import { Library } from "lucide-react";
import { useEffect, useState } from "react";

import { schemaLibrary, type SchemaTemplate } from "../../bridge/toolTexts";
import { notify, notifyFailure } from "../../shell/notify";

// The catalogue grouped by category, in the order of each category's first entry.
function grouped(entries: SchemaTemplate[]): [string, SchemaTemplate[]][] {
  const groups = new Map<string, SchemaTemplate[]>();
  for (const entry of entries) groups.set(entry.category, [...(groups.get(entry.category) ?? []), entry]);
  return [...groups];
}

// `onLoad` makes the named schema the schema text; it rejects with the reason when it cannot.
export function SchemaLibrary({ onLoad }: { onLoad: (name: string) => Promise<unknown> }) {
  const [entries, setEntries] = useState<SchemaTemplate[]>([]);
  useEffect(() => {
    let live = true;
    schemaLibrary().then((list) => live && setEntries(list), (failure: unknown) => notifyFailure(failure, "Unable to load the schema library"));
    return () => {
      live = false;
    };
  }, []);
  return (
    <div className="schema-library">
      <h2>Schema Library</h2>
      <p className="schema-library__intro">Browse and use pre-built schemas for common APIs and services. Click on any schema to load it into the Schema panel.</p>
      {grouped(entries).map(([category, members]) => (
        <section key={category} aria-label={category}>
          <h3>{category}</h3>
          <div className="schema-library__grid">
            {members.map((entry) => (
              <button key={entry.name} type="button" className="schema-card" onClick={() => {
                onLoad(entry.name).then(
                  () => notify("success", `Loaded ${entry.name} schema`),
                  (failure: unknown) => notifyFailure(failure, "Unable to load the schema"),
                );
              }}>
                <span className="schema-card__name"><Library size={16} aria-hidden />{entry.name}</span>
                <span className="schema-card__description">{entry.description}</span>
              </button>
            ))}
          </div>
        </section>
      ))}
    </div>
  );
}
