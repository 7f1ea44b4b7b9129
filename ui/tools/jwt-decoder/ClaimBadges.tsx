import type { DecodedJwt, TimeClaim } from "../../bridge/typesCodecsJwt";

type Tone = "neutral" | "warning" | "danger";

function badge(name: string, claim: TimeClaim | undefined) {
  if (claim === undefined) return null;
  let tone: Tone = "neutral";
  let text = claim.iso;
  if (claim.status === "not_yet_valid") {
    tone = "warning";
    text += " \u00b7 not yet valid";
  } else if (claim.status === "expired") {
    tone = "danger";
    text += " \u00b7 expired";
  }
  return (
    <div key={name} className={`claim-badge claim-badge--${tone}`} data-claim={name}>
      <span className="claim-badge__name">{name.toUpperCase()}</span>
      <span className="claim-badge__value">{text}</span>
    </div>
  );
}

// The time claims in the order iat, nbf, exp; the strip stays, empty, when there are none.
export function ClaimBadges({ claims }: { claims: DecodedJwt["claims"] }) {
  return (
    <div className="claim-strip" aria-label="Time claims">
      {badge("iat", claims.iat)}
      {badge("nbf", claims.nbf)}
      {badge("exp", claims.exp)}
    </div>
  );
}
