import { useCallback, useRef, useState } from "react";

import { decodeJwt, type DecodedJwt } from "../../bridge/typesCodecsJwt";
import { failureText } from "../../bridge/bridgeError";

export interface JwtDecodeState {
  token: string;
  decoded: DecodedJwt | null;
  error: string | null;
  setToken(text: string): void;
}

// The token text and its decode, redone on every accepted change; only the newest answer
// counts. The time claims are judged once per decode, as the host reads its clock then.
export function useJwtDecode(): JwtDecodeState {
  const [token, setTokenText] = useState("");
  const [decoded, setDecoded] = useState<DecodedJwt | null>(null);
  const [error, setError] = useState<string | null>(null);
  const latest = useRef(0);

  const setToken = useCallback((text: string) => {
    setTokenText(text);
    const request = ++latest.current;
    decodeJwt(text).then(
      (answer) => {
        if (request !== latest.current) return;
        setDecoded(answer);
        setError(null);
      },
      (failure: unknown) => {
        if (request !== latest.current) return;
        setDecoded(null);
        setError(failureText(failure) || "Unknown error");
      },
    );
  }, []);

  return { token, decoded, error, setToken };
}
