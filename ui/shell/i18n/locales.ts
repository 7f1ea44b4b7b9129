// The nine interface languages, in the order of the language list.

export interface StringTable {
  [name: string]: string | StringTable;
}

export const LOCALES = [
  { id: "en", label: "English", tag: "en" },
  { id: "zh-CN", label: "简体中文", tag: "zh-CN" },
  { id: "ja", label: "日本語", tag: "ja" },
  { id: "ko", label: "한국어", tag: "ko" },
  { id: "pt-BR", label: "Português (Brasil)", tag: "pt-BR" },
  { id: "es", label: "Español", tag: "es" },
  { id: "fr", label: "Français", tag: "fr" },
  { id: "de", label: "Deutsch", tag: "de" },
  { id: "ru", label: "Русский", tag: "ru" },
] as const;

export type LocaleId = (typeof LOCALES)[number]["id"];
export const DEFAULT_LOCALE: LocaleId = "en";

export function isLocaleId(value: unknown): value is LocaleId {
  return LOCALES.some((locale) => locale.id === value);
}

export function languageTagOf(id: string): string {
  return LOCALES.find((locale) => locale.id === id)?.tag ?? "en";
}
