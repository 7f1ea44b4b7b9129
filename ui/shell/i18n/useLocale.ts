import { useCallback } from "react";

import { useAppStore } from "../../state/store";
import type { LocaleId } from "./locales";
import { translate } from "./translate";

export function currentLocale(): LocaleId {
  return useAppStore.getState().locale;
}

export function setLocale(id: LocaleId): void {
  useAppStore.getState().setLocale(id);
}

/** The current locale and its lookup, from the interface store. */
export function useLocale(): { locale: LocaleId; setLocale: (id: LocaleId) => void; t: (key: string) => string } {
  const locale = useAppStore((s) => s.locale);
  const t = useCallback((key: string) => translate(locale, key), [locale]);
  return { locale, setLocale, t };
}
