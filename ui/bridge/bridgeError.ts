// One failure of a bridge call. Callers tell failures apart by `kind`, never by the words of
// `message`, which is the text shown to the user.

import type { BridgeErrorKind, HostFailureKind } from "./protocol";

export class BridgeError extends Error {
  readonly kind: BridgeErrorKind;

  constructor(kind: BridgeErrorKind, message: string) {
    super(message);
    this.name = "BridgeError";
    this.kind = kind;
  }
}

export function isBridgeError(failure: unknown, kind?: BridgeErrorKind): failure is BridgeError {
  return failure instanceof BridgeError && (kind === undefined || failure.kind === kind);
}

// The error value of a failed reply: {kind, message} from a method, the plain text from a
// host command.
export function bridgeErrorFrom(value: unknown): BridgeError {
  if (typeof value === "string") return new BridgeError("command_failed", value);
  if (typeof value === "object" && value !== null && "kind" in value && "message" in value) {
    return new BridgeError(value.kind as HostFailureKind, String(value.message));
  }
  return new BridgeError("invalid_input", "The host answered an unknown failure.");
}

// The text to show for a failed call: a BridgeError's message, or a thrown text; "" when it
// carries none.
export function failureText(failure: unknown): string {
  if (failure instanceof BridgeError) return failure.message;
  return typeof failure === "string" ? failure : "";
}
