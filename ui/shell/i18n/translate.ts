import { de } from "./de";
import { en } from "./en";
import { es } from "./es";
import { fr } from "./fr";
import { ja } from "./ja";
import { ko } from "./ko";
import type { LocaleId, StringTable } from "./locales";
import { ptBR } from "./ptBR";
import { ru } from "./ru";
import { zhCN } from "./zhCN";

export const TABLES: Record<LocaleId, StringTable> = { en, "zh-CN": zhCN, ja, ko, "pt-BR": ptBR, es, fr, de, ru };

function follow(table: StringTable, key: string): string | null {
  let node: string | StringTable | undefined = table;
  for (const part of key.split(".")) {
    if (typeof node !== "object" || !Object.hasOwn(node, part)) return null;
    node = node[part];
  }
  return typeof node === "string" ? node : null;
}

/** The locale's text, else the English one, else the key itself. */
export function translate(locale: LocaleId, key: string): string {
  return follow(TABLES[locale], key) ?? follow(en, key) ?? key;
}
