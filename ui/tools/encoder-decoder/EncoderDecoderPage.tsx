import { ArrowLeftRight } from "lucide-react";

import type { Choice } from "../../bridge/typesCodecsJwt";
import { useEditorPreferences } from "../../shell/useEditorPreferences";
import { ChoiceMenu } from "../ChoiceMenu";
import { useTextToolChoices } from "../useTextToolChoices";
import { useCodecAreas } from "./useCodecAreas";
import "../text-tool.css";
import "./encoder-decoder.css";

const FIRST_SCHEME = "base64";

// Converts text to and from nine encodings; the two areas stay in step as either is typed in.
export default function EncoderDecoderPage() {
  const choices = useTextToolChoices();
  const areas = useCodecAreas(FIRST_SCHEME);
  const { fontFamily } = useEditorPreferences();
  const schemes: Choice[] = choices?.schemes ?? [];
  const label = schemes.find((scheme) => scheme.id === areas.scheme)?.label ?? "";
  const lower = label.toLowerCase();

  return (
    <section className="page text-tool codec-page">
      <p className="text-tool__subtitle">Base64 &amp; URL Encoder/Decoder - Encode and decode instantly</p>
      <div className="text-tool__toolbar">
        <ArrowLeftRight size={16} aria-hidden className="text-tool__icon" />
        <span className="text-tool__toolbar-label">Encoder/Decoder:</span>
        <ChoiceMenu choices={schemes} current={areas.scheme} onChoose={areas.chooseScheme}
          listLabel="Select scheme" buttonLabel="Encoding scheme" />
      </div>
      <div className="codec-page__areas">
        <label className="codec-area">
          <span className="codec-area__heading">{label} Encoded</span>
          <textarea className="codec-area__text" spellCheck={false} style={{ fontFamily }} value={areas.encoded}
            placeholder={`Enter ${lower} encoded text...`} onChange={(event) => areas.typeEncoded(event.target.value)} />
        </label>
        <label className="codec-area">
          <span className="codec-area__heading">{label} Decoded</span>
          <textarea className="codec-area__text" spellCheck={false} style={{ fontFamily }} value={areas.decoded}
            placeholder={`Enter ${lower} decoded text...`} onChange={(event) => areas.typeDecoded(event.target.value)} />
        </label>
      </div>
    </section>
  );
}
