import { LoaderCircle } from "lucide-react";

import { RowsField } from "./RowsField";

interface Props {
  profile: string;
  rows: number;
  seedField: string;
  busy: boolean;
  canGenerate: boolean;
  onProfile: (profile: string) => void;
  onRows: (rows: number) => void;
  onSeedField: (field: string) => void;
  onGenerate: () => void;
}

export function MockControls(props: Props) {
  return (
    <div className="schema-bar schema-bar--mock">
      <div className="schema-bar__text">
        <span className="schema-bar__title">Mock Data Generator</span>
        <span className="schema-bar__hint">Paste or import a JSON Schema, choose row count and profile, then generate mock rows.</span>
      </div>
      <div className="mock-controls">
        <label className="mock-controls__field">
          Profile
          <input type="text" value={props.profile} placeholder="users, employees..." title="Data profile type" onChange={(event) => props.onProfile(event.target.value)} />
        </label>
        <RowsField rows={props.rows} onRows={props.onRows} />
        <input type="number" className="mock-controls__seed" value={props.seedField} title="Seed" aria-label="Seed" onChange={(event) => props.onSeedField(event.target.value)} />
        <button type="button" className="schema-bar__button" disabled={!props.canGenerate || props.busy} onClick={props.onGenerate}>
          {props.busy ? (
            <>
              <LoaderCircle size={14} className="toolbar__spinner" aria-hidden />
              Generating...
            </>
          ) : (
            "Generate"
          )}
        </button>
      </div>
    </div>
  );
}
