import "./update.css";

import { LoaderCircle } from "lucide-react";
import { useCallback, useEffect, useId, useRef, useState } from "react";

import { ConfirmDialog } from "../../shell/ConfirmDialog";
import { useLocale } from "../../shell/i18n/useLocale";
import { useEscapeClose } from "../../shell/usePopup";
import { selectIntroducing } from "../../state/introductions";
import { useAppStore } from "../../state/store";
import { dismissUpdate, fetchLatestUpdate, isUpdateDismissed, openExternalUrl } from "../app";
import { isDesktopHost } from "../host";
import { CLOSED, downloadTarget, stateAfterCheck, stateAfterDownload, type DownloadOutcome, type UpdateState } from "./updateState";

const AUTOMATIC_CHECK_DELAY_MS = 8000;

// Lives as long as the shell, so an update found on one page stays shown on the next.
export function UpdateDialog() {
  const { t } = useLocale();
  const [state, setState] = useState<UpdateState>(CLOSED);
  const [opening, setOpening] = useState(false);
  const introducing = useAppStore(selectIntroducing);
  const latestT = useRef(t);
  latestT.current = t;

  // Counts the "Checking" boxes closed before their check ended; such a check's answer is
  // dropped (the host goes on checking and its answer reaches nobody).
  const closedWhileChecking = useRef(0);

  // Checks are not refused while one runs: the later completion wins.
  const check = useCallback(async (manual: boolean) => {
    if (!isDesktopHost()) return;
    if (manual) setState({ kind: "checking" });
    const closedBefore = closedWhileChecking.current;
    let outcome;
    try {
      outcome = { ok: true as const, result: await fetchLatestUpdate() };
    } catch (error) {
      outcome = { ok: false as const, error };
    }
    if (manual && closedWhileChecking.current !== closedBefore) return;
    setState((current) => stateAfterCheck(current, outcome, manual, isUpdateDismissed, latestT.current("settings.updateError")));
  }, []);

  useEffect(() => {
    if (!isDesktopHost()) return undefined;
    const timer = window.setTimeout(() => void check(false), AUTOMATIC_CHECK_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [check]);
  // The check-for-updates command (menu, keys, settings panel) asks through the store; the
  // asks made before this dialog was drawn are not answered.
  const requests = useAppStore((s) => s.updateCheckRequests);
  const answered = useRef(requests);
  useEffect(() => {
    if (requests === answered.current) return;
    answered.current = requests;
    void check(true);
  }, [requests, check]);

  const later = () => {
    if (state.kind === "available") dismissUpdate(state.update.version);
    setOpening(false);
    setState(CLOSED);
  };

  const download = async () => {
    if (opening || state.kind !== "available") return;
    const target = downloadTarget(state.update);
    if (target === null) return setState({ kind: "error", message: t("settings.noLinuxDownload") });
    setOpening(true);
    let outcome: DownloadOutcome;
    try {
      await openExternalUrl(target);
      dismissUpdate(state.update.version);
      outcome = { ok: true };
    } catch (error) {
      outcome = { ok: false, error };
    }
    setOpening(false);
    setState(stateAfterDownload(outcome, t("settings.updateError")));
  };

  if (state.kind === "closed") return null;
  if (state.kind === "available") {
    // News nobody asked for waits until the tour and the what's-new notice are closed.
    if (state.automatic && introducing) return null;
    const notes = state.update.notes?.trim() ?? "";
    const version = `${t("settings.version")} ${state.currentVersion}`;
    return (
      <ConfirmDialog
        open
        variant="accent"
        title={t("settings.updateAvailable")}
        message={
          <div className="update-message">
            <p>{`${t("settings.updateAvailableBody")} ${state.update.version}. ${version}.`}</p>
            {notes !== "" && <p className="update-message__notes">{notes}</p>}
            <p className="update-message__hint">{opening ? t("settings.openingInstaller") : t("settings.updateDownloadHint")}</p>
          </div>
        }
        confirmLabel={opening ? t("settings.openingInstaller") : t("settings.downloadUpdate")}
        cancelLabel={t("settings.updateLater")}
        onConfirm={() => void download()}
        onCancel={later}
      />
    );
  }
  const close = () => {
    if (state.kind === "checking") closedWhileChecking.current += 1;
    setState(CLOSED);
  };
  return <UpdateStatus state={state} t={t} onClose={close} />;
}

interface StatusProps {
  state: Exclude<UpdateState, { kind: "closed" } | { kind: "available" }>;
  t: (key: string) => string;
  onClose: () => void;
}

// Checking, up to date or failed: a box over a dimmed window. A slow check can be closed
// with its Later button or the backdrop.
function UpdateStatus({ state, t, onClose }: StatusProps) {
  const titleId = useId();
  const ok = useRef<HTMLButtonElement>(null);
  const checking = state.kind === "checking";
  // Only a finished check closes; the box keeps where focus was from its first state on.
  useEscapeClose(true, () => !checking && onClose());
  useEffect(() => {
    ok.current?.focus();
  }, [checking]);
  const title =
    state.kind === "checking" ? t("settings.checkingUpdates") : state.kind === "upToDate" ? t("settings.upToDate") : t("settings.updateErrorTitle");
  const body =
    state.kind === "checking"
      ? t("settings.checkingUpdatesHint")
      : state.kind === "upToDate"
        ? `${t("settings.version")} ${state.currentVersion}`
        : state.message;
  return (
    <div className="update-status__backdrop" onClick={(event) => event.target === event.currentTarget && onClose()}>
      <div className="update-status" role="dialog" aria-modal="true" aria-labelledby={titleId} aria-busy={checking} data-state={state.kind}>
        <h2 id={titleId} className="update-status__title">
          {checking && <LoaderCircle size={18} aria-hidden className="update-status__spinner" />}
          {title}
        </h2>
        <p className="update-status__body">{body}</p>
        <div className="update-status__buttons">
          <button ref={ok} type="button" className="update-status__ok" onClick={onClose}>
            {checking ? t("settings.updateLater") : t("settings.updateOk")}
          </button>
        </div>
      </div>
    </div>
  );
}
