// The transport to the native host: one envelope {id, method, params} per call, answered
// with {id, ok, result | error}. Every failure rejects with one BridgeError.

import { BridgeError, bridgeErrorFrom } from "./bridgeError";
import type { BridgeMethod, BridgeMethods, HostReply } from "./protocol";

declare const VELLUMTIDE_DESKTOP: boolean;

// The build's desktop flag; the interface takes its desktop behaviour when it is on.
export const DESKTOP_BUILD: boolean = typeof VELLUMTIDE_DESKTOP === "boolean" ? VELLUMTIDE_DESKTOP : false;

export function isDesktopHost(): boolean {
  return DESKTOP_BUILD && window.__vellumtideHost !== undefined;
}

let nextId = 1;

export async function callBridge<M extends BridgeMethod>(
  method: M,
  params: BridgeMethods[M]["params"],
  body?: string,
): Promise<BridgeMethods[M]["result"]> {
  const host = window.__vellumtideHost;
  if (!isDesktopHost() || host === undefined) throw new BridgeError("unavailable", "The desktop host is not present.");
  let reply: HostReply;
  try {
    reply = await host.call(JSON.stringify({ id: nextId++, method, params }), body);
  } catch (failure) {
    throw new BridgeError("unavailable", failure instanceof Error ? failure.message : String(failure));
  }
  if (reply.ok) return reply.result as BridgeMethods[M]["result"];
  throw bridgeErrorFrom(reply.error);
}
