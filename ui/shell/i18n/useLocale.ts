import { useCallback, useEffect, useState } from "react";

import { LOCALE_CHANGE_EVENT, PREF_KEYS } from "../preferences";
import { onStorageChange, readKey, writeKey } from "../storage";
import { DEFAULT_LOCALE, isLocaleId, languageTagOf, type LocaleId } from "./locales";
import { translate } from "./translate";

// The last locale seen this run: a storage that refuses writes still keeps the choice
// until the program exits.
let remembered: LocaleId = DEFAULT_LOCALE;

export function currentLocale(): LocaleId {
  const stored = readKey(PREF_KEYS.locale);
  if (isLocaleId(stored)) remembered = stored;
  return remembered;
}

export function setLocale(id: LocaleId): void {
  remembered = id;
  writeKey(PREF_KEYS.locale, id);
  window.dispatchEvent(new Event(LOCALE_CHANGE_EVENT));
}

/** The current locale and its lookup; re-read on the change signal and on changes elsewhere. */
export function useLocale(): { locale: LocaleId; setLocale: (id: LocaleId) => void; t: (key: string) => string } {
  const [locale, setCurrent] = useState(currentLocale);
  useEffect(() => {
    const reread = () => setCurrent(currentLocale());
    window.addEventListener(LOCALE_CHANGE_EVENT, reread);
    const stop = onStorageChange(reread);
    return () => {
      window.removeEventListener(LOCALE_CHANGE_EVENT, reread);
      stop();
    };
  }, []);
  useEffect(() => {
    document.documentElement.lang = languageTagOf(locale);
  }, [locale]);
  const t = useCallback((key: string) => translate(locale, key), [locale]);
  return { locale, setLocale, t };
}
