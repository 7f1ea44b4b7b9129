// Subscriptions to the host's messages. The host confirms a subscription asynchronously;
// an owner that unsubscribes before the confirmation arrives removes it as soon as it
// arrives, so no handler outlives its owner.

import { callBridge, isDesktopHost } from "./host";
import type { HostMessageName } from "./protocol";

export type Unsubscribe = () => void;

export function onHostMessage(name: HostMessageName, handler: (payload: unknown) => void): Unsubscribe {
  const host = window.__vellumtideHost;
  if (!isDesktopHost() || host === undefined) return () => {};
  let owned = true;
  let release: Unsubscribe | null = null;
  const stopLocal = host.on(name, (payload) => {
    if (owned) handler(payload);
  });
  callBridge("listen", { name }).then(
    (id) => {
      const unlisten = () => {
        stopLocal();
        void callBridge("unlisten", { id }).catch(() => {});
      };
      if (owned) release = unlisten;
      else unlisten();
    },
    () => stopLocal(),
  );
  return () => {
    owned = false;
    release?.();
    release = null;
  };
}
