import { Check, ChevronDown } from "lucide-react";
import { useEffect, useRef, useState } from "react";

import { TOOL_ROUTES } from "./routes";
import { useTourAsks } from "./tour/useTourAsks";
import { useEscapeClose, useFadeOutRef, usePressOutside } from "./usePopup";

const MORE_ENTRIES = [
  { id: "tour-more-encoder-decoder", path: TOOL_ROUTES["encoder-decoder"], key: "more.encoderDecoder" },
  { id: "tour-more-types", path: TOOL_ROUTES["json-types"], key: "nav.types" },
  { id: "tour-more-compare-view", path: TOOL_ROUTES["compare-view"], key: "more.textCompare" },
];

interface Props {
  path: string;
  t: (key: string) => string;
}

// The tool links of a wide window, with the More menu for the three further tools.
export function ToolNav({ path, t }: Props) {
  const [moreOpen, setMoreOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const menuRef = useFadeOutRef(menu);
  const close = () => setMoreOpen(false);
  usePressOutside([button, menu], close, moreOpen);
  useEscapeClose(moreOpen, close, button);

  useTourAsks("more", () => setMoreOpen(true));
  useEffect(() => {
    if (!moreOpen) return undefined;
    window.addEventListener("scroll", close, true);
    return () => window.removeEventListener("scroll", close, true);
  }, [moreOpen]);

  const link = (id: string, to: string, key: string, current: boolean, title?: string) => (
    <a id={id} href={to} title={title} className={`tool-nav__link${current ? " is-current" : ""}`}
      aria-current={current ? "page" : undefined}>
      {t(key)}
    </a>
  );
  const onMorePage = MORE_ENTRIES.some((entry) => entry.path === path);
  const rect = button.current?.getBoundingClientRect();

  return (
    <nav className="tool-nav" id="tour-nav-tools" aria-label={t("nav.tools")}>
      {link("tour-nav-viewer", TOOL_ROUTES.viewer, "nav.viewer", path === TOOL_ROUTES.viewer)}
      {link("tour-nav-diff", TOOL_ROUTES["json-diff"], "nav.diff",
        path === TOOL_ROUTES["json-diff"] || path === TOOL_ROUTES["compare-view"], t("nav.diffTitle"))}
      {link("tour-nav-schema", TOOL_ROUTES["json-schema"], "nav.schema", path === TOOL_ROUTES["json-schema"])}
      {link("tour-nav-jwt", TOOL_ROUTES["jwt-decoder"], "more.jwtDecoder", path === TOOL_ROUTES["jwt-decoder"])}
      <button ref={button} id="tour-nav-more" type="button" className={`tool-nav__more${onMorePage ? " is-accent" : ""}`}
        aria-haspopup="menu" aria-expanded={moreOpen} onClick={() => setMoreOpen((open) => !open)}>
        {t("nav.more")}
        <ChevronDown size={14} aria-hidden className={`chevron${moreOpen ? " is-open" : ""}`} />
      </button>
      {moreOpen && rect !== undefined && (
        <div ref={menuRef} className="popup more-menu" role="menu" aria-label={t("aria.moreTools")}
          style={{ top: rect.bottom + 4, right: window.innerWidth - rect.right }}>
          {MORE_ENTRIES.map((entry) => {
            const current = entry.path === path;
            return (
              <a key={entry.id} id={entry.id} role="menuitem" href={entry.path} onClick={close}
                className={`popup__item${current ? " is-current" : ""}`} aria-current={current ? "page" : undefined}>
                <span>{t(entry.key)}</span>
                {current && <Check size={14} aria-hidden />}
              </a>
            );
          })}
        </div>
      )}
    </nav>
  );
}
