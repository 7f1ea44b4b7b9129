import { useRef } from "react";

import { generateMock, generateSchema, loadLibrarySchema, schemaStep, type MockSettings, type SchemaAnswer, type SchemaSide } from "../../bridge/toolTexts";
import { isOutOfStep } from "../../bridge/workspace";
import { importIntoSide, takeChosenFile } from "../shared/fileImport";
import { formatSide } from "../shared/formatSide";
import { useToolTexts } from "../shared/useToolTexts";

const BLANK: SchemaAnswer = { data: { blank: true, valid: true }, schema: { blank: true, valid: true }, validation: null };
const SIDES: readonly SchemaSide[] = ["data", "schema"];

// The page's two texts, shared by all four modes, the engine's answer about them, and the
// page's actions on the host's copies of them.
export function useSchemaTexts() {
  const texts = useToolTexts("schema", SIDES, schemaStep, BLANK);
  const { syncs } = texts;
  const dataChooser = useRef<HTMLInputElement>(null);
  const schemaChooser = useRef<HTMLInputElement>(null);

  const onChosen = (side: SchemaSide) => async (event: React.ChangeEvent<HTMLInputElement>) => {
    const file = takeChosenFile(event);
    if (file !== null) await importIntoSide(texts, side, file, side);
  };
  // The schema of the data as the editor holds it now becomes the schema text; rejects with the reason.
  const generate = () =>
    syncs.data.onMirror((dataVersion) => texts.makeSideText("schema", (at) => generateSchema(at, dataVersion), "replace"), isOutOfStep);
  const loadFromLibrary = (name: string) => texts.makeSideText("schema", (at) => loadLibrarySchema(at, name), "replace");
  // Mock rows of the schema as the editor holds it now.
  const mock = (settings: MockSettings) =>
    syncs.schema.onMirror((version) => texts.run(async (session) => ({ text: await generateMock(session, version, settings), answer: null })), isOutOfStep);

  return {
    ...texts,
    format: (side: SchemaSide) => formatSide(texts, side),
    generate,
    loadFromLibrary,
    mock: async (settings: MockSettings) => (await mock(settings)).text,
    dataChooser,
    schemaChooser,
    onDataChosen: onChosen("data"),
    onSchemaChosen: onChosen("schema"),
  };
}
