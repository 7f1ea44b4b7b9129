import type { StringTable } from "./locales";

export const fr: StringTable = {
  home: "Accueil Vellumtide",
  tabs: { viewOptions: "Options d’affichage", tree: "Arbre", graph: "Graphe", node: "Nœud", table: "Tableau", text: "Texte", stats: "Stats", jq: "Filtre JQ" },
  nav: {
    tools: "Navigation des outils", viewer: "Visionneuse", diff: "Diff", diffTitle: "Diff structurel de JSON", schema: "Schéma", types: "Types",
    more: "Plus", moreTools: "Plus d’outils", menu: "Menu", account: "Compte",
  },
  more: {
    encoderDecoder: "Encodeur/Décodeur", jwtDecoder: "Décodeur JWT", textCompare: "Comparer du texte", difference: "Différence",
    validateSchema: "Valider un schéma", compare: "Comparer", compareView: "Vue de comparaison",
  },
  settings: {
    title: "Paramètres de l’espace de travail", open: "Ouvrir les paramètres", appearance: "Apparence",
    appearanceToLight: "Passer en mode clair", appearanceToDark: "Passer en mode sombre",
    compactMode: "Barre d’outils compacte", compactModeOn: "Masquer les libellés des boutons", compactModeOff: "Afficher les libellés des boutons",
    dualMode: "Mode double", dualModeOn: "Texte à côté de la vue choisie", dualModeOff: "Une seule vue à la fois",
    font: "Police de l’éditeur", language: "Langue",
  },
  actions: {
    paste: "Coller", pasteTitle: "Coller depuis le presse-papiers (Ctrl+V)", copy: "Copier", beautify: "Embellir", beautifyTitle: "Formater le JSON (Ctrl+Shift+B)",
    minify: "Minifier", minifyTitle: "Minifier le JSON (Ctrl+Shift+M)", stringify: "Stringify",
    stringifyTitle: "Convertir le JSON en chaîne JSON échappée (Ctrl+Shift+Y)", parse: "Parse", parseTitle: "Déballer une chaîne JSON (Ctrl+Shift+P)",
    perfOn: "Perf activée", perfOff: "Perf désactivée", perfTitle: "Optimise l’affichage des gros volumes", fix: "Réparer le JSON", fixing: "Réparation...",
    fixTitle: "Réparer automatiquement un JSON invalide (Ctrl+Shift+X)", clear: "Effacer", clearTitle: "Effacer l’éditeur (Ctrl+L)", import: "Importer", export: "Exporter",
  },
  aria: { moreTools: "Plus d’outils", mobileNav: "Navigation mobile", toggleNav: "Afficher ou masquer le menu de navigation" },
};
