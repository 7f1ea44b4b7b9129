// The type generator, the encoder/decoder and the JWT decoder, computed by the engine.
// Failures reject with {error}; the message is the text the page shows.

import { callBridge } from "./host";

export interface Choice {
  id: string;
  label: string;
}

export interface TextToolChoices {
  languages: Choice[]; // type generation, in menu order
  schemes: Choice[]; // encoder/decoder, in menu order
  token: { maxLength: number; limitText: string; tooLargeMessage: string };
}

export interface TimeClaim {
  unix: number;
  iso: string;
  status?: "ok" | "expired" | "not_yet_valid";
}

export interface DecodedJwt {
  headerJson: string;
  payloadJson: string;
  signature: string;
  claims: { iat?: TimeClaim; nbf?: TimeClaim; exp?: TimeClaim };
}

let choices: Promise<TextToolChoices> | null = null;

/** Asked of the engine once per run; every page shares the answer. */
export function textToolChoices(): Promise<TextToolChoices> {
  choices ??= callBridge("tools.choices", {}).catch((failure: unknown) => {
    choices = null;
    throw failure;
  });
  return choices;
}

/** Type declarations from the parsed sample held by the host under `handle`. */
export function generateTypes(handle: number, language: string, name: string): Promise<string> {
  return callBridge("tools.generate_types", { handle, language, name });
}

export function encodeText(scheme: string, text: string): Promise<string> {
  return callBridge("tools.encode", { scheme }, text);
}

export function decodeText(scheme: string, text: string): Promise<string> {
  return callBridge("tools.decode", { scheme }, text);
}

/** Null for a blank token; the host reads the clock for the time claims. */
export function decodeJwt(token: string): Promise<DecodedJwt | null> {
  return callBridge("tools.decode_jwt", {}, token);
}
