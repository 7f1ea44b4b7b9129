import { Settings } from "lucide-react";
import { useCallback, useEffect, useRef, useState, type MouseEvent } from "react";

import { getAppVersion } from "../bridge/app";
import { isDesktopHost } from "../bridge/host";
import { useAppStore } from "../state/store";
import { useLocale } from "./i18n/useLocale";
import { useTourAsks } from "./tour/useTourAsks";
import { LOGO_URL } from "./logo";
import { MobileNav } from "./MobileNav";
import { TOOL_ROUTES } from "./routes";
import { SettingsPanel } from "./SettingsPanel";
import { ToolNav } from "./ToolNav";
import { useEditorPreferences } from "./useEditorPreferences";
import { useWideWindow } from "./usePopup";
import { ViewTabs } from "./ViewTabs";
import { useWorkspaceHeaderInputs } from "./workspaceHeader";

// The program version is asked of the host once per run, when a settings button first shows.
// The answer is kept too, so a later page's header shows it from its first frame.
let versionRequest: Promise<string> | null = null;
let knownVersion = "";
function appVersion(): Promise<string> {
  versionRequest ??= (isDesktopHost() ? getAppVersion().catch(() => "") : Promise.resolve("")).then((text) => (knownVersion = text));
  return versionRequest;
}

/** The header at the top of every page. */
export function Header({ path }: { path: string }) {
  const { locale, setLocale, t } = useLocale();
  const prefs = useEditorPreferences();
  const workspace = useWorkspaceHeaderInputs();
  const wide = useWideWindow();
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [version, setVersion] = useState(() => knownVersion);
  const settingsButton = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    let current = true;
    void appVersion().then((text) => current && setVersion(text));
    return () => {
      current = false;
    };
  }, []);
  // A panel the tour opened closes when the tour ends; one the user had open stays.
  const tourRunning = useAppStore((state) => state.tourRunning);
  const openedByTour = useRef(false);
  const panelShown = useRef(settingsOpen);
  panelShown.current = settingsOpen;
  useTourAsks("settings", () => {
    if (settingsButton.current?.offsetParent == null || panelShown.current) return;
    openedByTour.current = true;
    setSettingsOpen(true);
  });
  useEffect(() => {
    if (tourRunning || !openedByTour.current) return;
    openedByTour.current = false;
    setSettingsOpen(false);
  }, [tourRunning]);
  const toggleSettings = () => {
    openedByTour.current = false;
    setSettingsOpen((open) => !open);
  };
  const closeSettings = useCallback(() => {
    openedByTour.current = false;
    setSettingsOpen(false);
  }, []);

  // A triple click starts the tour where the page offers one, instead of going home.
  const onHomeClick = (event: MouseEvent<HTMLAnchorElement>) => {
    if (event.detail >= 2 && workspace?.onStartTour !== undefined) event.preventDefault();
    if (event.detail === 3 && workspace?.onStartTour !== undefined) workspace.onStartTour();
  };

  const settingsButtonElement = (
    <button ref={settingsButton} id={wide ? "tour-btn-settings" : "tour-btn-settings-mobile"} type="button"
      className={`icon-button${settingsOpen ? " is-active" : ""}`} aria-label={t("settings.open")}
      aria-expanded={settingsOpen} onClick={toggleSettings}>
      <Settings size={16} aria-hidden />
    </button>
  );

  return (
    <header className="app-header">
      <div className="app-header__left">
        <a className="app-header__home" href={TOOL_ROUTES.viewer} aria-label={t("home")} title="Vellumtide JSON viewer home"
          onClick={onHomeClick}>
          <img src={LOGO_URL} width={25} height={25} alt="Vellumtide logo – Online JSON Viewer" />
        </a>
        {workspace !== null && <ViewTabs inputs={workspace} dualMode={prefs.dualMode} t={t} />}
      </div>
      <div className="app-header__right">
        {wide ? (
          <>
            <ToolNav path={path} t={t} />
            <div className="app-header__account" role="group" aria-label={t("nav.account")}>
              {settingsButtonElement}
            </div>
          </>
        ) : (
          <>
            {settingsButtonElement}
            <MobileNav path={path} t={t} />
          </>
        )}
      </div>
      {settingsOpen && (
        <SettingsPanel anchor={settingsButton} wide={wide} prefs={prefs} locale={locale} setLocale={setLocale}
          version={version} t={t} onClose={closeSettings} />
      )}
    </header>
  );
}
