import { KeyRound } from "lucide-react";

import { notify } from "../../shell/notify";
import { useEditorPreferences } from "../../shell/useEditorPreferences";
import { useTextToolChoices } from "../useTextToolChoices";
import { ClaimBadges } from "./ClaimBadges";
import { useJwtDecode } from "./useJwtDecode";
import "../text-tool.css";
import "./jwt-decoder.css";

const NOTHING = "\u2014";

function Box({ title, text, fontFamily }: { title: string; text: string | undefined; fontFamily: string }) {
  return (
    <section className="jwt-box" aria-label={title}>
      <h3 className="jwt-box__title">{title}</h3>
      <pre className="jwt-box__text" style={{ fontFamily }}>{text ?? NOTHING}</pre>
    </section>
  );
}

// Decodes a pasted JSON Web Token without verifying it: header, payload, raw signature and
// the time claims.
export default function JwtDecoderPage() {
  const choices = useTextToolChoices();
  const jwt = useJwtDecode();
  const { fontFamily } = useEditorPreferences();
  const family = `${fontFamily}, "DejaVu Sans Mono", monospace`;

  const change = (text: string) => {
    if (choices !== null && text.length > choices.token.maxLength) {
      notify("error", choices.token.tooLargeMessage);
      return;
    }
    jwt.setToken(text);
  };

  return (
    <section className="page text-tool jwt-page">
      <p className="text-tool__subtitle">JWT Decoder — Inspect header, payload, and claims locally</p>
      <div className="text-tool__toolbar jwt-page__title">
        <KeyRound size={16} aria-hidden className="text-tool__icon" />
        <h2 className="jwt-page__heading">JWT Decoder</h2>
        <span className="jwt-page__note">Decode only — signature is not verified</span>
      </div>
      <div className="jwt-page__columns">
        <div className="jwt-page__column">
          <div className="jwt-token__bar">
            <span>Token</span>
            <span className="jwt-token__limit">{choices !== null ? `Max ${choices.token.limitText}` : ""}</span>
          </div>
          <textarea className="jwt-token__text" aria-label="Token" spellCheck={false} style={{ fontFamily: family }}
            placeholder="Paste a JWT (header.payload.signature)…" value={jwt.token}
            onChange={(event) => change(event.target.value)} />
          {jwt.error !== null && <div className="jwt-token__error" role="alert">{jwt.error}</div>}
        </div>
        <div className="jwt-page__column">
          {jwt.decoded !== null && <ClaimBadges claims={jwt.decoded.claims} />}
          <div className="jwt-page__boxes">
            <Box title="Header" text={jwt.decoded?.headerJson} fontFamily={family} />
            <Box title="Payload" text={jwt.decoded?.payloadJson} fontFamily={family} />
            <Box title="Signature (raw)" text={jwt.decoded?.signature} fontFamily={family} />
          </div>
        </div>
      </div>
    </section>
  );
}
