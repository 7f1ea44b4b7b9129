import { useRef } from "react";

import { schemaStep, type SchemaAnswer, type SchemaSide } from "../../bridge/toolTexts";
import { importDataFile, importSchemaFile, takeChosenFile } from "../shared/fileImport";
import { useToolTexts } from "../shared/useToolTexts";

const BLANK: SchemaAnswer = { data: { blank: true, valid: true }, schema: { blank: true, valid: true }, validation: null };
const SIDES: readonly SchemaSide[] = ["data", "schema"];

// The page's two texts, shared by all four modes, and the engine's answer about them.
export function useSchemaTexts() {
  const { answer, syncs, empty, fetchItems, locate } = useToolTexts(SIDES, schemaStep, BLANK);
  const dataChooser = useRef<HTMLInputElement>(null);
  const schemaChooser = useRef<HTMLInputElement>(null);

  // A text the page made or read replaces the side's.
  const set = (side: SchemaSide, text: string) => syncs[side].replacedByPage(text);
  const read = (side: SchemaSide) => syncs[side].currentText();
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
  return { answer, syncs, empty, fetchItems, locate, set, read, dataChooser, schemaChooser, onDataChosen, onSchemaChosen };
}
