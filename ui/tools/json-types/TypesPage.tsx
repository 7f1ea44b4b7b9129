import { Play } from "lucide-react";
import { useCallback, useRef, useState } from "react";

import { writeClipboardText } from "../../bridge/clipboard";
import { CopyLabel, useCopiedMark } from "../../shell/copyMark";
import { notify, notifyFailure } from "../../shell/notify";
import { JsonEditor } from "../../workspace/JsonEditor";
import { useEditorPreferences } from "../../shell/useEditorPreferences";
import { ChoiceMenu } from "../ChoiceMenu";
import { useTextToolChoices } from "../useTextToolChoices";
import { useGenerateTypes } from "./useGenerateTypes";
import { useTypesSample } from "./useTypesSample";
import "./typeLanguages";
import "../text-tool.css";
import "./json-types.css";

// Type declarations for one of nine languages from a sample document.
export default function TypesPage() {
  const choices = useTextToolChoices();
  const { fontFamily } = useEditorPreferences();
  const [source, setSource] = useState("");
  const sourceRef = useRef(source);
  sourceRef.current = source;
  const [language, setLanguage] = useState("typescript");
  const [typeName, setTypeName] = useState("Root");
  const sample = useTypesSample();
  const types = useGenerateTypes(sample, useCallback(() => sourceRef.current, []));
  const [copied, markCopied] = useCopiedMark<"types">();
  const label = choices?.languages.find((entry) => entry.id === language)?.label ?? "";

  const edit = (text: string) => {
    setSource(text);
    sample.edit(text);
  };
  const copy = () => {
    writeClipboardText(types.output).then(() => {
      notify("success", `${label} code copied to clipboard!`);
      markCopied("types");
    }, (failure: unknown) => notifyFailure(failure, "Could not copy to the clipboard."));
  };

  return (
    <section className="page text-tool types-page">
      <div className="text-tool__toolbar">
        <ChoiceMenu choices={choices?.languages ?? []} current={language} onChoose={setLanguage}
          listLabel="Select language" buttonLabel="Language" checkMark />
        <input className="types-page__name" type="text" aria-label="Type name" placeholder="Class/Interface name"
          spellCheck={false} value={typeName} onChange={(event) => setTypeName(event.target.value)} />
        <button type="button" className="text-tool-button text-tool-button--accent" disabled={types.busy}
          onClick={() => void types.generate(language, label, typeName)}>
          <Play size={14} aria-hidden />
          Generate Types
        </button>
        {types.output !== "" && (
          <button type="button" className="text-tool-button" onClick={copy}>
            <CopyLabel copied={copied === "types"} label="Copy" />
          </button>
        )}
      </div>
      <div className="types-page__panels">
        <section className="text-tool-panel" aria-label="Source JSON">
          <h2 className="text-tool-panel__heading">Source JSON</h2>
          <div className="text-tool-panel__body">
            <JsonEditor value={source} onChange={edit} fontFamily={fontFamily} fontSize={13} placeholder="{}" />
            {source === "" && <span className="types-page__empty" aria-hidden style={{ fontFamily }}>{"{}"}</span>}
          </div>
        </section>
        <section className="text-tool-panel" aria-label={`${label} Types`}>
          <h2 className="text-tool-panel__heading">{label} Types</h2>
          <div className="text-tool-panel__body types-page__output">
            <JsonEditor key={`${language}:${types.version}`} value={types.output !== "" ? types.output : `// ${label} types will appear here`}
              onChange={() => {}} fontFamily={fontFamily} fontSize={13} language={language} readOnly />
          </div>
        </section>
      </div>
    </section>
  );
}
