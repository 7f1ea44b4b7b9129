import type { ReactNode } from "react";

import { useEditorPreferences } from "../../shell/useEditorPreferences";
import type { EditorMark } from "../../workspace/editorMark";
import { JsonEditor, type EditorLink } from "../../workspace/JsonEditor";

interface Props {
  title: string;
  tint?: "blue" | "green";
  problem?: string | null; // "Invalid JSON" or "Invalid Schema" while shown
  actions?: ReactNode;
  // The text: kept by its owner through `link` (an edited text, mirrored in the host), or
  // given whole as `value` (a read-only output).
  link?: EditorLink;
  empty?: boolean; // with `link`: whether the text is empty, for the placeholder
  value?: string;
  placeholder: string;
  readOnly?: boolean;
  mark?: EditorMark | null; // the place a list's card points to in this text
}

// One of a tool page's editors under its header: title, problem label and buttons.
export function EditorPanel({ title, tint, problem, actions, link, empty, value = "", placeholder, readOnly = false, mark = null }: Props) {
  const { fontFamily, fontSize } = useEditorPreferences();
  return (
    <section className="tool-editor" aria-label={title}>
      <header className={`tool-editor__header${tint ? ` tool-editor__header--${tint}` : ""}`}>
        <span className="tool-editor__title">{title}</span>
        {problem && <span className="tool-editor__problem">{problem}</span>}
        <span className="tool-editor__actions">{actions}</span>
      </header>
      <div className="tool-editor__body">
        <JsonEditor link={link} value={value} fontFamily={fontFamily} fontSize={fontSize} readOnly={readOnly} mark={mark} />
        {(link === undefined ? value === "" : empty) && <div className="tool-editor__placeholder" style={{ fontFamily, fontSize }} aria-hidden>{placeholder}</div>}
      </div>
    </section>
  );
}
