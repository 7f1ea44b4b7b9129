import { useCallback, useRef, useState } from "react";

import { decodeText, encodeText } from "../../bridge/typesCodecsJwt";
import { failureText } from "../../bridge/bridgeError";

export interface CodecAreas {
  encoded: string;
  decoded: string;
  scheme: string;
  typeEncoded(text: string): void;
  typeDecoded(text: string): void;
  chooseScheme(scheme: string): void;
}

// The two texts kept in step: the area typed in keeps its text, the other takes the engine's
// answer or its failure text. Only the newest request's answer is taken, so a slow answer
// never overwrites text typed after it.
export function useCodecAreas(initialScheme: string): CodecAreas {
  const [encoded, setEncoded] = useState("");
  const [decoded, setDecoded] = useState("");
  const [scheme, setScheme] = useState(initialScheme);
  const latest = useRef(0);
  const decodedNow = useRef("");

  const fill = useCallback((answer: Promise<string>, into: (text: string) => void) => {
    const request = ++latest.current;
    answer.then(
      (text) => {
        if (request === latest.current) into(text);
      },
      (failure: unknown) => {
        if (request === latest.current) into(failureText(failure) || "Unknown error");
      },
    );
  }, []);

  const typeEncoded = useCallback((text: string) => {
    setEncoded(text);
    fill(decodeText(scheme, text), (answer) => {
      decodedNow.current = answer;
      setDecoded(answer);
    });
  }, [fill, scheme]);

  const typeDecoded = useCallback((text: string) => {
    decodedNow.current = text;
    setDecoded(text);
    fill(encodeText(scheme, text), setEncoded);
  }, [fill, scheme]);

  const chooseScheme = useCallback((next: string) => {
    setScheme(next);
    fill(encodeText(next, decodedNow.current), setEncoded);
  }, [fill]);

  return { encoded, decoded, scheme, typeEncoded, typeDecoded, chooseScheme };
}
