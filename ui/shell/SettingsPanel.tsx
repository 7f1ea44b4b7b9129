import { Check, Columns2, Languages, Minimize2, Moon, RefreshCw, Sun, Type } from "lucide-react";
import { useRef, useState, type CSSProperties, type ReactNode, type RefObject } from "react";

import { DESKTOP_BUILD } from "../bridge/host";
import { runCommand } from "./commands/runCommand";
import { LOCALES, type LocaleId } from "./i18n/locales";
import { EDITOR_FONTS, fontNameOf } from "./preferences";
import type { EditorPreferencesApi } from "./useEditorPreferences";
import { useEscapeClose, useFadeOutRef, usePressOutside } from "./usePopup";
import { useTheme } from "./theme";

type OpenList = "font" | "language" | null;

interface Props {
  anchor: RefObject<HTMLButtonElement | null>;
  wide: boolean;
  prefs: EditorPreferencesApi;
  locale: LocaleId;
  setLocale: (id: LocaleId) => void;
  version: string;
  t: (key: string) => string;
  onClose: () => void;
}

// Presses on the guided tour's own popover and overlay leave the panel open.
function isTourElement(target: Element | null): boolean {
  return target?.closest(".driver-popover, .driver-overlay, [data-tour-overlay]") != null;
}

function Switch({ on, label, onToggle }: { on: boolean; label: string; onToggle: () => void }) {
  return (
    <button type="button" role="switch" aria-checked={on} aria-label={label} className={`switch${on ? " is-on" : ""}`} onClick={onToggle}>
      <span className="switch__knob" />
    </button>
  );
}

function Row({ icon, title, hint, hintStyle, control, active, onPress, id }: {
  icon: ReactNode; title: string; hint: string; hintStyle?: CSSProperties; control?: ReactNode;
  active?: boolean; onPress?: () => void; id?: string;
}) {
  const body = (
    <>
      <span className="settings-row__icon">{icon}</span>
      <span className="settings-row__text">
        <span className="settings-row__title">{title}</span>
        <span className="settings-row__hint" style={hintStyle}>{hint}</span>
      </span>
    </>
  );
  if (onPress !== undefined)
    return (
      <button type="button" id={id} className={`settings-row settings-row--button${active ? " is-active" : ""}`}
        aria-expanded={active} onClick={onPress}>
        {body}
      </button>
    );
  return (
    <div id={id} className="settings-row">
      {body}
      {control}
    </div>
  );
}

/** The settings panel, drawn under its button, right-aligned. */
export function SettingsPanel({ anchor, wide, prefs, locale, setLocale, version, t, onClose }: Props) {
  const { theme, toggleTheme } = useTheme();
  const [list, setList] = useState<OpenList>(null);
  const panel = useRef<HTMLDivElement>(null);
  const listBox = useRef<HTMLDivElement>(null);
  const panelRef = useFadeOutRef(panel);
  const listBoxRef = useFadeOutRef(listBox);

  usePressOutside([panel, listBox, anchor], (target) => {
    if (!isTourElement(target)) onClose();
  }, true);

  // Escape takes the open list first, then the panel.
  useEscapeClose(true, () => (list !== null ? setList(null) : onClose()), anchor);

  const rect = anchor.current?.getBoundingClientRect();
  const position = rect === undefined ? {} : { top: rect.bottom + 8, right: Math.max(8, window.innerWidth - rect.right) };
  const toggleList = (which: Exclude<OpenList, null>) => setList((open) => (open === which ? null : which));
  const dark = theme === "dark";

  return (
    <div className="settings-layer" style={position}>
      {list !== null && (
        <div ref={listBoxRef} className={`popup settings-list settings-list--${wide ? "beside" : "above"}`} role="listbox"
          aria-label={t(list === "font" ? "settings.font" : "settings.language")}>
          {list === "font"
            ? EDITOR_FONTS.map((font) => (
                <button key={font.value} type="button" role="option" aria-selected={font.value === prefs.fontFamily}
                  className="popup__item" style={{ fontFamily: font.value }}
                  onClick={() => { prefs.setFontFamily(font.value); setList(null); }}>
                  <span>{font.name}</span>
                  {font.value === prefs.fontFamily && <Check size={14} aria-hidden />}
                </button>
              ))
            : LOCALES.map((entry) => (
                <button key={entry.id} type="button" role="option" aria-selected={entry.id === locale} lang={entry.tag}
                  className="popup__item" onClick={() => { setLocale(entry.id); setList(null); }}>
                  <span>{entry.label}</span>
                  {entry.id === locale && <Check size={14} aria-hidden />}
                </button>
              ))}
        </div>
      )}
      <div ref={panelRef} id="tour-settings-panel" className="popup settings-panel" role="dialog" aria-label={t("settings.title")}>
        <h2 className="settings-panel__title">{t("settings.title")}</h2>
        <Row icon={dark ? <Moon size={16} /> : <Sun size={16} />} title={t("settings.appearance")}
          hint={t(dark ? "settings.appearanceToLight" : "settings.appearanceToDark")}
          control={<Switch on={dark} label={t("settings.appearance")} onToggle={toggleTheme} />} />
        <Row id="tour-settings-compact" icon={<Minimize2 size={16} />} title={t("settings.compactMode")}
          hint={t(prefs.compactToolbar ? "settings.compactModeOn" : "settings.compactModeOff")}
          control={<Switch on={prefs.compactToolbar} label={t("settings.compactMode")} onToggle={prefs.toggleCompactToolbar} />} />
        <Row id="tour-settings-dual" icon={<Columns2 size={16} />} title={t("settings.dualMode")}
          hint={t(prefs.dualMode ? "settings.dualModeOn" : "settings.dualModeOff")}
          control={<Switch on={prefs.dualMode} label={t("settings.dualMode")} onToggle={prefs.toggleDualMode} />} />
        <Row icon={<Type size={16} />} title={t("settings.font")} hint={fontNameOf(prefs.fontFamily)}
          hintStyle={{ fontFamily: prefs.fontFamily }} active={list === "font"} onPress={() => toggleList("font")} />
        <Row icon={<Languages size={16} />} title={t("settings.language")}
          hint={LOCALES.find((entry) => entry.id === locale)?.label ?? "English"}
          active={list === "language"} onPress={() => toggleList("language")} />
        {DESKTOP_BUILD && (
          <Row icon={<RefreshCw size={16} />} title={t("settings.checkUpdates")}
            hint={version === "" ? t("settings.updates") : `${t("settings.version")} ${version}`}
            onPress={() => { onClose(); runCommand("help_check_updates"); }} />
        )}
      </div>
    </div>
  );
}
