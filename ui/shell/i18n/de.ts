import type { StringTable } from "./locales";

export const de: StringTable = {
  home: "Vellumtide Startseite",
  tabs: { viewOptions: "Ansichtsoptionen", tree: "Baum", graph: "Graph", node: "Knoten", table: "Tabelle", text: "Text", stats: "Statistik", jq: "JQ-Filter" },
  nav: {
    tools: "Werkzeugnavigation", viewer: "Betrachter", diff: "Diff", diffTitle: "Strukturelles JSON-Diff", schema: "Schema", types: "Typen",
    more: "Mehr", moreTools: "Weitere Werkzeuge", menu: "Menü", account: "Konto",
  },
  more: {
    encoderDecoder: "Encoder/Decoder", jwtDecoder: "JWT-Decoder", textCompare: "Textvergleich", difference: "Unterschied",
    validateSchema: "Schema prüfen", compare: "Vergleichen", compareView: "Vergleichsansicht",
  },
  settings: {
    title: "Arbeitsbereich-Einstellungen", open: "Einstellungen öffnen", appearance: "Darstellung",
    appearanceToLight: "Zum hellen Modus wechseln", appearanceToDark: "Zum dunklen Modus wechseln",
    compactMode: "Kompakte Werkzeugleiste", compactModeOn: "Beschriftungen der Aktionsknöpfe ausblenden", compactModeOff: "Beschriftungen der Aktionsknöpfe anzeigen",
    dualMode: "Doppelmodus", dualModeOn: "Text neben der gewählten Ansicht", dualModeOff: "Jeweils eine Ansicht zeigen",
    font: "Editor-Schriftart", language: "Sprache",
  },
  actions: {
    paste: "Einfügen", pasteTitle: "Aus der Zwischenablage einfügen (Ctrl+V)", copy: "Kopieren", beautify: "Verschönern", beautifyTitle: "JSON formatieren (Ctrl+Shift+B)",
    minify: "Minimieren", minifyTitle: "JSON minimieren (Ctrl+Shift+M)", stringify: "Stringify",
    stringifyTitle: "JSON in einen maskierten JSON-String umwandeln (Ctrl+Shift+Y)", parse: "Parse", parseTitle: "Einen JSON-String entpacken (Ctrl+Shift+P)",
    perfOn: "Perf an", perfOff: "Perf aus", perfTitle: "Optimiert die Darstellung großer Daten", fix: "JSON reparieren", fixing: "Wird repariert...",
    fixTitle: "Ungültiges JSON automatisch reparieren (Ctrl+Shift+X)", clear: "Leeren", clearTitle: "Editor leeren (Ctrl+L)", import: "Importieren", export: "Exportieren",
  },
  aria: { moreTools: "Weitere Werkzeuge", mobileNav: "Mobile Navigation", toggleNav: "Navigationsmenü umschalten" },
};
