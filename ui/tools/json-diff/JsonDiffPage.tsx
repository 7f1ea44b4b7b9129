import { useRef } from "react";

import { diffStep, type DiffAnswer, type DiffSide } from "../../bridge/toolTexts";
import { notify } from "../../shell/notify";
import { useEditorPreferences } from "../../shell/useEditorPreferences";
import { useProgramRules } from "../../state/useProgramRules";
import { EditorPanel } from "../shared/EditorPanel";
import { FormatButton } from "../shared/FormatButton";
import { importIntoSide, takeChosenFile } from "../shared/fileImport";
import { formatSide } from "../shared/formatSide";
import { ResizablePanel } from "../shared/ResizablePanel";
import { useEditorMarks } from "../shared/useEditorMarks";
import { useToolTexts } from "../shared/useToolTexts";
import { DiffList } from "./DiffList";
import { DiffSummary } from "./DiffSummary";
import { DiffToolbar } from "./DiffToolbar";
import { exportSide } from "./exportSide";
import { swapSides } from "./swapSides";
import "../shared/tools.css";
import "./jsonDiff.css";

const EMPTY: DiffAnswer = { left: { blank: true, valid: true }, right: { blank: true, valid: true }, differences: { count: 0, list: 0, items: [] } };
const SIDE_NAMES: readonly DiffSide[] = ["left", "right"];
const SIDES: { side: DiffSide; title: string; tint: "blue" | "green" }[] = [
  { side: "left", title: "JSON 1", tint: "blue" },
  { side: "right", title: "JSON 2", tint: "green" },
];

// Two documents side by side, compared by the engine on every edit.
export default function JsonDiffPage() {
  const texts = useToolTexts("diff", SIDE_NAMES, diffStep, EMPTY);
  const { answer, syncs, empty, fetchItems, locate } = texts;
  const { marks, show } = useEditorMarks(locate);
  const { fontFamily } = useEditorPreferences();
  const importAccept = useProgramRules().import.accept;
  const choosers = { left: useRef<HTMLInputElement>(null), right: useRef<HTMLInputElement>(null) };

  const onChosen = async (side: DiffSide, event: React.ChangeEvent<HTMLInputElement>) => {
    const file = takeChosenFile(event);
    if (file !== null) await importIntoSide(texts, side, file, "data");
  };

  const differences = answer.differences;
  return (
    <section className="page page--tool tool-page json-diff">
      <DiffToolbar
        onExport={(side, kind) => exportSide(texts, side, kind)}
        onSwap={() => {
          void swapSides(texts);
          notify("information", "Panels swapped");
        }}
        onClear={() => {
          syncs.left.replaceAsEdit("");
          syncs.right.replaceAsEdit("");
          notify("information", "Both panels cleared");
        }}
        onImport={(side) => choosers[side].current?.click()}
      />
      {differences !== null && <DiffSummary count={differences.count} />}
      <div className="tool-editors">
        {SIDES.map(({ side, title, tint }) => (
          <EditorPanel key={side} title={title} tint={tint} link={syncs[side]} empty={empty[side]}
            placeholder="" problem={answer[side].valid ? null : "Invalid JSON"} mark={marks[side] ?? null}
            actions={<FormatButton title="Format JSON" disabled={!answer[side].valid} onFormat={() => formatSide(texts, side)} />} />
        ))}
      </div>
      {differences !== null && differences.count > 0 && (
        <ResizablePanel title="Differences">{() => <DiffList differences={differences} fetchItems={fetchItems} fontFamily={fontFamily}
          onOpen={(entry) => show(entry.path, entry.type, SIDE_NAMES)} />}</ResizablePanel>
      )}
      {SIDES.map(({ side, title }) => (
        <input key={side} ref={choosers[side]} type="file" accept={importAccept} hidden aria-label={`${title} file`}
          onChange={(event) => void onChosen(side, event)} />
      ))}
    </section>
  );
}
