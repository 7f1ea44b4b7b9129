import type { StringTable } from "./locales";

export const ptBR: StringTable = {
  home: "Início Vellumtide",
  tabs: { viewOptions: "Opções de visualização", tree: "Árvore", graph: "Gráfico", node: "Nó", table: "Tabela", text: "Texto", stats: "Estatísticas", jq: "Filtro JQ" },
  nav: {
    tools: "Navegação de ferramentas", viewer: "Visualizador", diff: "Diff", diffTitle: "Diff estrutural de JSON", schema: "Schema", types: "Tipos",
    more: "Mais", moreTools: "Mais ferramentas", menu: "Menu", account: "Conta",
  },
  more: {
    encoderDecoder: "Codificador/Decodificador", jwtDecoder: "Decodificador JWT", textCompare: "Comparar texto", difference: "Diferença",
    validateSchema: "Validar schema", compare: "Comparar", compareView: "Visão de comparação",
  },
  settings: {
    title: "Configurações do espaço de trabalho", open: "Abrir configurações", appearance: "Aparência",
    appearanceToLight: "Mudar para o modo claro", appearanceToDark: "Mudar para o modo escuro",
    compactMode: "Barra de ferramentas compacta", compactModeOn: "Ocultar rótulos dos botões de ação", compactModeOff: "Mostrar rótulos dos botões de ação",
    dualMode: "Modo duplo", dualModeOn: "Texto ao lado da visualização escolhida", dualModeOff: "Mostrar uma visualização por vez",
    font: "Fonte do editor", language: "Idioma",
  },
  actions: {
    paste: "Colar", pasteTitle: "Colar da área de transferência (Ctrl+V)", copy: "Copiar", beautify: "Embelezar", beautifyTitle: "Formatar JSON (Ctrl+Shift+B)",
    minify: "Minificar", minifyTitle: "Minificar JSON (Ctrl+Shift+M)", stringify: "Stringify",
    stringifyTitle: "Converter JSON em uma string JSON escapada (Ctrl+Shift+Y)", parse: "Parse", parseTitle: "Desembrulhar uma string JSON (Ctrl+Shift+P)",
    perfOn: "Desempenho ligado", perfOff: "Desempenho desligado", perfTitle: "Otimiza a renderização de dados grandes", fix: "Corrigir JSON", fixing: "Corrigindo...",
    fixTitle: "Corrigir JSON inválido automaticamente (Ctrl+Shift+X)", clear: "Limpar", clearTitle: "Limpar editor (Ctrl+L)", import: "Importar", export: "Exportar",
  },
  aria: { moreTools: "Mais ferramentas", mobileNav: "Navegação móvel", toggleNav: "Alternar menu de navegação" },
};
