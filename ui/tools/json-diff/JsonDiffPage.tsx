import { useRef, useState } from "react";

import { diffSide, type DiffAnswer, type DiffSide } from "../../bridge/toolTexts";
import { notify } from "../../shell/notify";
import { useEditorPreferences } from "../../shell/useEditorPreferences";
import { EditorPanel } from "../shared/EditorPanel";
import { FormatButton } from "../shared/FormatButton";
import { DATA_IMPORT_ACCEPT, importDataFile, takeChosenFile } from "../shared/fileImport";
import { ResizablePanel } from "../shared/ResizablePanel";
import { useEditSession } from "../shared/useEditSession";
import { DiffList } from "./DiffList";
import { DiffSummary } from "./DiffSummary";
import { DiffToolbar } from "./DiffToolbar";
import "../shared/tools.css";
import "./jsonDiff.css";

const EMPTY: DiffAnswer = { left: { blank: true, valid: true }, right: { blank: true, valid: true }, differences: [] };
const SIDES: { side: DiffSide; title: string; tint: "blue" | "green" }[] = [
  { side: "left", title: "JSON 1", tint: "blue" },
  { side: "right", title: "JSON 2", tint: "green" },
];

// Two documents side by side, compared by the engine on every edit.
export default function JsonDiffPage() {
  const [texts, setTexts] = useState<Record<DiffSide, string>>({ left: "", right: "" });
  const { answer, edit } = useEditSession(diffSide, EMPTY);
  const { fontFamily } = useEditorPreferences();
  const choosers = { left: useRef<HTMLInputElement>(null), right: useRef<HTMLInputElement>(null) };

  const setSide = (side: DiffSide, text: string) => {
    setTexts((old) => ({ ...old, [side]: text }));
    edit(side, text);
  };
  const setBoth = (left: string, right: string) => {
    setTexts({ left, right });
    edit("left", left);
    edit("right", right);
  };
  const onChosen = async (side: DiffSide, event: React.ChangeEvent<HTMLInputElement>) => {
    const file = takeChosenFile(event);
    if (file === null) return;
    const text = await importDataFile(file);
    if (text !== null) setSide(side, text);
  };

  const differences = answer.differences;
  return (
    <section className="page page--tool tool-page json-diff">
      <DiffToolbar
        left={texts.left}
        right={texts.right}
        onSwap={() => {
          setBoth(texts.right, texts.left);
          notify("information", "Panels swapped");
        }}
        onClear={() => {
          setBoth("", "");
          notify("information", "Both panels cleared");
        }}
        onImport={(side) => choosers[side].current?.click()}
      />
      {differences !== null && <DiffSummary count={differences.length} />}
      <div className="tool-editors">
        {SIDES.map(({ side, title, tint }) => (
          <EditorPanel key={side} title={title} tint={tint} value={texts[side]} onChange={(text) => setSide(side, text)}
            placeholder="" problem={answer[side].valid ? null : "Invalid JSON"}
            actions={<FormatButton text={texts[side]} title="Format JSON" disabled={!answer[side].valid} onFormatted={(text) => setSide(side, text)} />} />
        ))}
      </div>
      {differences !== null && differences.length > 0 && (
        <ResizablePanel title="Differences">{() => <DiffList entries={differences} fontFamily={fontFamily} />}</ResizablePanel>
      )}
      {SIDES.map(({ side, title }) => (
        <input key={side} ref={choosers[side]} type="file" accept={DATA_IMPORT_ACCEPT} hidden aria-label={`${title} file`}
          onChange={(event) => void onChosen(side, event)} />
      ))}
    </section>
  );
}
