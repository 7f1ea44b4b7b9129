import { useRef, useState } from "react";

import { schemaSide, type SchemaAnswer, type SchemaSide } from "../../bridge/toolTexts";
import { importDataFile, importSchemaFile, takeChosenFile } from "../shared/fileImport";
import { useEditSession } from "../shared/useEditSession";

const BLANK: SchemaAnswer = { data: { blank: true, valid: true }, schema: { blank: true, valid: true }, validation: null };

// The page's two texts, shared by all four modes, and the engine's answer about them.
export function useSchemaTexts() {
  const [texts, setTexts] = useState<Record<SchemaSide, string>>({ data: "", schema: "" });
  const { answer, edit } = useEditSession(schemaSide, BLANK);
  const dataChooser = useRef<HTMLInputElement>(null);
  const schemaChooser = useRef<HTMLInputElement>(null);

  const set = (side: SchemaSide, text: string) => {
    setTexts((old) => ({ ...old, [side]: text }));
    edit(side, text);
  };
  const onDataChosen = async (event: React.ChangeEvent<HTMLInputElement>) => {
    const file = takeChosenFile(event);
    const text = file === null ? null : await importDataFile(file);
    if (text !== null) set("data", text);
  };
  const onSchemaChosen = async (event: React.ChangeEvent<HTMLInputElement>) => {
    const file = takeChosenFile(event);
    const text = file === null ? null : await importSchemaFile(file);
    if (text !== null) set("schema", text);
  };
  return { texts, answer, set, dataChooser, schemaChooser, onDataChosen, onSchemaChosen };
}
