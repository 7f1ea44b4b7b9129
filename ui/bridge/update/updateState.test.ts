import assert from "node:assert/strict";
import { test } from "node:test";

import { CLOSED, downloadTarget, stateAfterCheck, type CheckOutcome, type LatestManifest, type UpdateState } from "./updateState";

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
    ["manual failure shows the host's text", { kind: "checking" }, { ok: false, error: "Update check failed (404 Not Found)" }, true, false, { kind: "error", message: "Update check failed (404 Not Found)" }],
    ["manual failure without text", { kind: "checking" }, { ok: false, error: "" }, true, false, { kind: "error", message: "generic" }],
    ["automatic failure closes", shown, { ok: false, error: "offline" }, false, false, CLOSED],
  ];
  for (const [name, before, outcome, manual, dismissed, after] of cases) {
    assert.deepEqual(stateAfterCheck(before, outcome, manual, () => dismissed, "generic"), after, name);
  }
});

test("the Linux build downloads linuxUrl, else the downloads page, never the Windows installer", () => {
  assert.equal(downloadTarget({ ...newer, linuxUrl: "https://x/app.AppImage" }), "https://x/app.AppImage");
  assert.equal(downloadTarget(newer), "https://x/downloads");
  assert.equal(downloadTarget({ ...newer, linuxUrl: "", pageUrl: "" }), null);
});
