import type { StringTable } from "./locales";

export const es: StringTable = {
  home: "Inicio de Vellumtide",
  tabs: { viewOptions: "Opciones de vista", tree: "Árbol", graph: "Gráfico", node: "Nodo", table: "Tabla", text: "Texto", stats: "Estadísticas", jq: "Filtro JQ" },
  nav: {
    tools: "Navegación de herramientas", viewer: "Visor", diff: "Diff", diffTitle: "Diff estructural de JSON", schema: "Esquema", types: "Tipos",
    more: "Más", moreTools: "Más herramientas", menu: "Menú", account: "Cuenta",
  },
  more: {
    encoderDecoder: "Codificador/Decodificador", jwtDecoder: "Decodificador JWT", textCompare: "Comparar texto", difference: "Diferencia",
    validateSchema: "Validar esquema", compare: "Comparar", compareView: "Vista de comparación",
  },
  settings: {
    title: "Ajustes del espacio de trabajo", open: "Abrir ajustes", appearance: "Apariencia",
    appearanceToLight: "Cambiar al modo claro", appearanceToDark: "Cambiar al modo oscuro",
    compactMode: "Barra de herramientas compacta", compactModeOn: "Ocultar las etiquetas de los botones", compactModeOff: "Mostrar las etiquetas de los botones",
    dualMode: "Modo dual", dualModeOn: "Texto junto a la vista elegida", dualModeOff: "Mostrar una vista a la vez",
    font: "Fuente del editor", language: "Idioma",
  },
  actions: {
    paste: "Pegar", pasteTitle: "Pegar desde el portapapeles (Ctrl+V)", copy: "Copiar", beautify: "Embellecer", beautifyTitle: "Formatear JSON (Ctrl+Shift+B)",
    minify: "Minificar", minifyTitle: "Minificar JSON (Ctrl+Shift+M)", stringify: "Stringify",
    stringifyTitle: "Convertir JSON en una cadena JSON escapada (Ctrl+Shift+Y)", parse: "Parse", parseTitle: "Desenvolver una cadena JSON (Ctrl+Shift+P)",
    perfOn: "Rendimiento activado", perfOff: "Rendimiento desactivado", perfTitle: "Optimiza el renderizado de datos grandes", fix: "Reparar JSON", fixing: "Reparando...",
    fixTitle: "Reparar JSON no válido automáticamente (Ctrl+Shift+X)", clear: "Limpiar", clearTitle: "Limpiar el editor (Ctrl+L)", import: "Importar", export: "Exportar",
  },
  aria: { moreTools: "Más herramientas", mobileNav: "Navegación móvil", toggleNav: "Mostrar u ocultar el menú de navegación" },
};
