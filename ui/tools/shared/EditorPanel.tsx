import type { ReactNode } from "react";

import { useEditorPreferences } from "../../shell/useEditorPreferences";
import { JsonEditor } from "../../workspace/JsonEditor";

interface Props {
  title: string;
  tint?: "blue" | "green";
  problem?: string | null; // "Invalid JSON" or "Invalid Schema" while shown
  actions?: ReactNode;
  value: string;
  onChange?: (text: string) => void;
  placeholder: string;
  readOnly?: boolean;
}

// One of a tool page's editors under its header: title, problem label and buttons.
export function EditorPanel({ title, tint, problem, actions, value, onChange, placeholder, readOnly = false }: Props) {
  const { fontFamily, fontSize } = useEditorPreferences();
  return (
    <section className="tool-editor" aria-label={title}>
      <header className={`tool-editor__header${tint ? ` tool-editor__header--${tint}` : ""}`}>
        <span className="tool-editor__title">{title}</span>
        {problem && <span className="tool-editor__problem">{problem}</span>}
        <span className="tool-editor__actions">{actions}</span>
      </header>
      <div className="tool-editor__body">
        <JsonEditor value={value} onChange={onChange ?? (() => {})} fontFamily={fontFamily} fontSize={fontSize}
          readOnly={readOnly} />
        {value === "" && <div className="tool-editor__placeholder" style={{ fontFamily, fontSize }} aria-hidden>{placeholder}</div>}
      </div>
    </section>
  );
}
