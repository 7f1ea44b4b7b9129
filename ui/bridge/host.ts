// The transport to the native host: one envelope {id, method, params} per call, answered
// with {id, ok, result | error}. Failures reject with the host's error value unchanged:
// a plain string for host commands, {error} for engine calls.

import type { BridgeMethod, BridgeMethods, HostCommandName, HostCommands } from "./protocol";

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
  if (!isDesktopHost() || host === undefined) throw "The desktop host is not present.";
  const reply = await host.call(JSON.stringify({ id: nextId++, method, params }), body);
  if (reply.ok) return reply.result as BridgeMethods[M]["result"];
  throw reply.error;
}

export async function invoke<C extends HostCommandName>(
  name: C,
  args: HostCommands[C]["args"],
): Promise<HostCommands[C]["result"]> {
  return (await callBridge("command", { name, args })) as HostCommands[C]["result"];
}
