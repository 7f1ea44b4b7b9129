import { Check, ChevronDown } from "lucide-react";
import { useRef, useState } from "react";

import { TOOL_ROUTES } from "./routes";
import { useTourAsks } from "./tour/useTourAsks";
import { useEscapeClose, useFadeOutRef, usePressOutside } from "./usePopup";

const ENTRIES = [
  { path: TOOL_ROUTES.viewer, key: "nav.viewer" },
  { path: TOOL_ROUTES["json-diff"], key: "more.difference" },
  { path: TOOL_ROUTES["json-schema"], key: "more.validateSchema" },
  { path: TOOL_ROUTES["jwt-decoder"], key: "more.jwtDecoder" },
  { path: TOOL_ROUTES["compare-view"], key: "more.compare" },
  { path: TOOL_ROUTES["encoder-decoder"], key: "more.encoderDecoder" },
  { path: TOOL_ROUTES["json-types"], key: "nav.types" },
];

const BUTTON_LABELS: Record<string, string> = {
  [TOOL_ROUTES.viewer]: "nav.viewer",
  [TOOL_ROUTES["json-diff"]]: "nav.diff",
  [TOOL_ROUTES["json-schema"]]: "nav.schema",
  [TOOL_ROUTES["jwt-decoder"]]: "more.jwtDecoder",
  [TOOL_ROUTES["compare-view"]]: "more.compareView",
  [TOOL_ROUTES["encoder-decoder"]]: "nav.moreTools",
  [TOOL_ROUTES["json-types"]]: "nav.moreTools",
};

interface Props {
  path: string;
  t: (key: string) => string;
}

// The page menu of a narrow window (below 768 px), labelled with the current page.
export function MobileNav({ path, t }: Props) {
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const menuRef = useFadeOutRef(menu);
  usePressOutside([button, menu], () => setOpen(false), open);
  useEscapeClose(open, () => setOpen(false), button);
  useTourAsks("more", () => setOpen(true));
  const rect = button.current?.getBoundingClientRect();
  return (
    <>
      <button ref={button} id="tour-nav-more-mobile" type="button" className="mobile-nav__button"
        aria-label={t("aria.toggleNav")} aria-haspopup="menu" aria-expanded={open} onClick={() => setOpen((shown) => !shown)}>
        <span>{t(BUTTON_LABELS[path] ?? "nav.menu")}</span>
        <ChevronDown size={14} aria-hidden className={`chevron${open ? " is-open" : ""}`} />
      </button>
      {open && rect !== undefined && (
        <div ref={menuRef} className="popup mobile-nav" role="menu" aria-label={t("aria.mobileNav")}
          style={{ top: rect.bottom + 4, right: window.innerWidth - rect.right }}>
          {ENTRIES.map((entry) => {
            const current = entry.path === path;
            return (
              <a key={entry.path} role="menuitem" href={entry.path} onClick={() => setOpen(false)}
                className={`popup__item${current ? " is-current" : ""}`} aria-current={current ? "page" : undefined}>
                <span>{t(entry.key)}</span>
                {current && <Check size={14} aria-hidden />}
              </a>
            );
          })}
        </div>
      )}
    </>
  );
}
