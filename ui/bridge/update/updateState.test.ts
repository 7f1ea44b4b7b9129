import assert from "node:assert/strict";
import { test } from "node:test";

import { BridgeError } from "../bridgeError";
import { CLOSED, downloadTarget, stateAfterCheck, stateAfterDownload, type CheckOutcome, type LatestManifest, type UpdateState } from "./updateState";

const newer: LatestManifest = { version: "v0.1.9", notes: null, url: "https://x/setup.exe", linuxUrl: null, pageUrl: "https://x/downloads" };
const found: CheckOutcome = { ok: true, result: { currentVersion: "0.1.8", update: newer } };
const current: CheckOutcome = { ok: true, result: { currentVersion: "0.1.8", update: null } };
const shown: UpdateState = { kind: "upToDate", currentVersion: "0.1.8" };
const available: UpdateState = { kind: "available", currentVersion: "0.1.8", update: newer, automatic: false };
const foundAfterStart: UpdateState = { ...available, automatic: true };

test("a finished check moves the dialog as the manual flag and the dismissed version say", () => {
  const cases: [string, UpdateState, CheckOutcome, boolean, boolean, UpdateState][] = [
    ["manual, up to date", CLOSED, current, true, false, shown],
    ["automatic, up to date, leaves the state", shown, current, false, false, shown],
    ["manual, newer, dismissed: shown again", CLOSED, found, true, true, available],
    ["automatic, newer", CLOSED, found, false, false, foundAfterStart],
    ["automatic, newer, dismissed", available, found, false, true, CLOSED],
    ["manual failure shows the host's text", { kind: "checking" }, { ok: false, error: new BridgeError("command_failed", "Update check failed (404 Not Found)") }, true, false, { kind: "error", message: "Update check failed (404 Not Found)" }],
    ["manual failure without text", { kind: "checking" }, { ok: false, error: new BridgeError("command_failed", "") }, true, false, { kind: "error", message: "generic" }],
    ["automatic failure closes", shown, { ok: false, error: new BridgeError("command_failed", "offline") }, false, false, CLOSED],
  ];
  for (const [name, before, outcome, manual, dismissed, after] of cases) {
    assert.deepEqual(stateAfterCheck(before, outcome, manual, () => dismissed, "generic"), after, name);
  }
});

test("the Linux build downloads linuxUrl, else the downloads page, never the Windows installer", () => {
  const cases: [string, Partial<LatestManifest>, string | null][] = [
    ["linuxUrl first", { linuxUrl: "https://x/app.AppImage" }, "https://x/app.AppImage"],
    ["only the Windows installer and the page", {}, "https://x/downloads"],
    ["an empty linuxUrl counts as none", { linuxUrl: "" }, "https://x/downloads"],
    ["only the Windows installer", { pageUrl: null }, null],
    ["empty texts", { linuxUrl: "", pageUrl: "" }, null],
  ];
  for (const [name, change, target] of cases) assert.equal(downloadTarget({ ...newer, ...change }), target, name);
});

test("a download closes the dialog once the browser has the address, else shows why", () => {
  const noBrowser = "No web browser could be opened. Copy this address into your browser:\nhttps://x/downloads";
  const cases: [string, Parameters<typeof stateAfterDownload>[0], UpdateState][] = [
    ["opened", { ok: true }, CLOSED],
    ["no browser: the host's text with the address", { ok: false, error: new BridgeError("command_failed", noBrowser) }, { kind: "error", message: noBrowser }],
    ["refused link", { ok: false, error: new BridgeError("command_failed", "That download link is not allowed.") }, { kind: "error", message: "That download link is not allowed." }],
    ["a failure without text", { ok: false, error: new BridgeError("command_failed", "") }, { kind: "error", message: "generic" }],
    ["a failure that is no text", { ok: false, error: { kind: "internal" } }, { kind: "error", message: "generic" }],
  ];
  for (const [name, outcome, after] of cases) assert.deepEqual(stateAfterDownload(outcome, "generic"), after, name);
});
