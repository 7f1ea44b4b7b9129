import { useState } from "react";

import { notify, notifyFailure } from "../../shell/notify";
import { useEditorPreferences } from "../../shell/useEditorPreferences";
import { useProgramRules } from "../../state/useProgramRules";
import { EditorPanel } from "../shared/EditorPanel";
import { FormatButton, ImportButton } from "../shared/FormatButton";
import { useEditorMarks } from "../shared/useEditorMarks";
import { MockControls } from "./MockControls";
import { ModeBar, type SchemaMode } from "./ModeBar";
import { SchemaLibrary } from "./SchemaLibrary";
import { DATA_PLACEHOLDER, MOCK_SCHEMA_PLACEHOLDER, SCHEMA_PLACEHOLDER, dataProblem, schemaProblem, seedFromField } from "./schemaText";
import { useSchemaTexts } from "./useSchemaTexts";
import { ValidationErrors } from "./ValidationErrors";
import { ValidationStatus } from "./ValidationStatus";
import "../shared/tools.css";
import "./jsonSchema.css";

// Validate data against a schema, generate a schema, load one from the library, or make
// mock rows from it: four modes over the same two texts.
export default function JsonSchemaPage() {
  const [mode, setMode] = useState<SchemaMode>("validate");
  const { answer, syncs, empty, fetchItems, locate, format, generate, loadFromLibrary, mock, dataChooser, schemaChooser, onDataChosen, onSchemaChosen } =
    useSchemaTexts();
  const { marks, show } = useEditorMarks(locate);
  const { fontFamily } = useEditorPreferences();
  const [profile, setProfile] = useState("users");
  const rules = useProgramRules();
  const [rows, setRows] = useState(rules.mockRows.initial);
  const [seedField, setSeedField] = useState("42");
  const [mockOutput, setMockOutput] = useState("");
  const [busy, setBusy] = useState(false);

  const dataPanel = (
    <EditorPanel title="JSON Data" link={syncs.data} empty={empty.data} placeholder={DATA_PLACEHOLDER}
      problem={dataProblem(answer)} mark={marks.data ?? null} actions={<>
        <ImportButton title="Import JSON" onClick={() => dataChooser.current?.click()} />
        <FormatButton title="Format JSON" disabled={!answer.data.valid} onFormat={() => format("data")} />
      </>} />
  );
  const schemaPanel = (title: string, placeholder: string, importable: boolean, labelled: boolean) => (
    <EditorPanel title={title} link={syncs.schema} empty={empty.schema} placeholder={placeholder}
      problem={labelled ? schemaProblem(answer) : null} actions={<>
        {importable && <ImportButton title="Import Schema" onClick={() => schemaChooser.current?.click()} />}
        <FormatButton title="Format Schema" disabled={!answer.schema.valid} onFormat={() => format("schema")} />
      </>} />
  );

  const onGenerateSchema = () =>
    void generate().then(
      () => notify("success", "Schema generated successfully!"),
      (failure: unknown) => notifyFailure(failure, "Failed to generate schema"),
    );
  const onGenerateMock = () => {
    setBusy(true);
    void mock({ profile, rows, seed: seedFromField(seedField) })
      .then(
        (output) => {
          setMockOutput(output);
          notify("success", "Generated mock data locally");
        },
        (failure: unknown) => notifyFailure(failure, "Provide a valid schema first"),
      )
      .finally(() => setBusy(false));
  };

  return (
    <section className="page page--tool tool-page json-schema">
      <ModeBar mode={mode} onMode={setMode} />
      {mode === "validate" && (
        <>
          <ValidationStatus result={answer.validation} />
          <div className="tool-editors">
            {dataPanel}
            {schemaPanel("JSON Schema", SCHEMA_PLACEHOLDER, true, true)}
          </div>
          <ValidationErrors result={answer.validation} fetchItems={fetchItems} fontFamily={fontFamily}
            onOpen={(error) => show(error.path, "error", ["data"])} />
        </>
      )}
      {mode === "generate" && (
        <>
          <div className="schema-bar">
            <div className="schema-bar__text">
              <span className="schema-bar__title">Generate Schema from JSON Data</span>
              <span className="schema-bar__hint">Provide JSON data in the left panel, then click Generate to create a schema automatically.</span>
            </div>
            <button type="button" className="schema-bar__button" disabled={!answer.data.valid} onClick={onGenerateSchema}>Generate Schema</button>
          </div>
          <div className="tool-editors">
            {dataPanel}
            {schemaPanel("Generated Schema", "Generated schema will appear here...", false, false)}
          </div>
        </>
      )}
      {mode === "library" && <SchemaLibrary onLoad={loadFromLibrary} />}
      {mode === "mock" && (
        <>
          <MockControls profile={profile} rows={rows} seedField={seedField} busy={busy} canGenerate={answer.schema.valid}
            onProfile={setProfile} onRows={setRows} onSeedField={setSeedField} onGenerate={onGenerateMock} />
          <div className="tool-editors">
            {schemaPanel("Schema Input", MOCK_SCHEMA_PLACEHOLDER, true, true)}
            <EditorPanel title="Generated Mock Data" value={mockOutput} placeholder="Generated mock data will appear here..." readOnly />
          </div>
        </>
      )}
      <input ref={dataChooser} type="file" accept={rules.import.accept} hidden aria-label="JSON Data file" onChange={(event) => void onDataChosen(event)} />
      <input ref={schemaChooser} type="file" accept={rules.import.schemaAccept} hidden aria-label="JSON Schema file" onChange={(event) => void onSchemaChosen(event)} />
    </section>
  );
}
