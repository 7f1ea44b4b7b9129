// The interface language. The last choice holds for the run even when the storage refuses it:
// it is kept in the same memory as the editor preferences.

import { DEFAULT_LOCALE, isLocaleId, languageTagOf, type LocaleId } from "../shell/i18n/locales";
import { PREF_KEYS } from "../shell/preferences";
import { preferenceStorage } from "./preferences";
import type { Slice } from "./slice";

export interface LocaleSlice {
  locale: LocaleId;
  setLocale(id: LocaleId): void;
  rereadLocale(): void;
}

function storedLocale(): LocaleId | null {
  const stored = preferenceStorage.read(PREF_KEYS.locale);
  return isLocaleId(stored) ? stored : null;
}

function markLanguage(id: LocaleId): void {
  if (typeof document !== "undefined") document.documentElement.lang = languageTagOf(id);
}

export const createLocaleSlice: Slice<LocaleSlice> = (set, get) => ({
  locale: storedLocale() ?? DEFAULT_LOCALE,
  setLocale(id) {
    preferenceStorage.write(PREF_KEYS.locale, id);
    markLanguage(id);
    set({ locale: id });
  },
  rereadLocale() {
    const stored = storedLocale();
    if (stored !== null && stored !== get().locale) {
      markLanguage(stored);
      set({ locale: stored });
    }
  },
});
