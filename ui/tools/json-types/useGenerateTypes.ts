import { useCallback, useState } from "react";

import { generateTypes } from "../../bridge/typesCodecsJwt";
import { failureText } from "../../bridge/bridgeError";
import { notify } from "../../shell/notify";
import type { TypesSample } from "./useTypesSample";

// Generate Types: the declarations for the last parsed sample, with the page's notices.
export function useGenerateTypes(sample: TypesSample, sourceText: () => string) {
  const [output, setOutput] = useState("");
  // Counts outputs: the read-only panel is drawn afresh for each one.
  const [version, setVersion] = useState(0);
  const [busy, setBusy] = useState(false);

  const generate = useCallback(async (language: string, label: string, name: string) => {
    setBusy(true);
    try {
      const handle = await sample.settled();
      if (handle === null) {
        // Every edit has been parsed already, so a text that is there did not parse.
        notify("error", sourceText() !== "" ? "Invalid JSON. Please check your JSON syntax." : "Please load valid JSON first");
        return;
      }
      try {
        setOutput(await generateTypes(handle, language, name));
        setVersion((v) => v + 1);
        notify("success", `${label} types generated!`);
      } catch (failure) {
        notify("error", failureText(failure) || "Generation failed");
        setOutput("");
        setVersion((v) => v + 1);
      }
    } finally {
      setBusy(false);
    }
  }, [sample, sourceText]);

  return { output, version, busy, generate };
}
