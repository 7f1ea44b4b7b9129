import type { StringTable } from "./locales";

export const ru: StringTable = {
  home: "Главная Vellumtide",
  tabs: { viewOptions: "Параметры вида", tree: "Дерево", graph: "Граф", node: "Узел", table: "Таблица", text: "Текст", stats: "Статистика", jq: "JQ-фильтр" },
  nav: {
    tools: "Навигация по инструментам", viewer: "Просмотр", diff: "Сравнение", diffTitle: "Структурное сравнение JSON", schema: "Схема", types: "Типы",
    more: "Ещё", moreTools: "Другие инструменты", menu: "Меню", account: "Учётная запись",
  },
  more: {
    encoderDecoder: "Кодировщик/декодер", jwtDecoder: "Декодер JWT", textCompare: "Сравнение текста", difference: "Различия",
    validateSchema: "Проверка схемы", compare: "Сравнить", compareView: "Вид сравнения",
  },
  settings: {
    title: "Настройки рабочей области", open: "Открыть настройки", appearance: "Оформление",
    appearanceToLight: "Перейти на светлую тему", appearanceToDark: "Перейти на тёмную тему",
    compactMode: "Компактная панель", compactModeOn: "Скрыть подписи кнопок", compactModeOff: "Показать подписи кнопок",
    dualMode: "Двойной режим", dualModeOn: "Текст рядом с выбранным видом", dualModeOff: "Показывать один вид за раз",
    font: "Шрифт редактора", language: "Язык",
  },
  actions: {
    paste: "Вставить", pasteTitle: "Вставить из буфера обмена (Ctrl+V)", copy: "Копировать", beautify: "Форматировать", beautifyTitle: "Форматировать JSON (Ctrl+Shift+B)",
    minify: "Сжать", minifyTitle: "Сжать JSON (Ctrl+Shift+M)", stringify: "В строку",
    stringifyTitle: "Преобразовать JSON в экранированную строку JSON (Ctrl+Shift+Y)", parse: "Разобрать", parseTitle: "Развернуть строку JSON (Ctrl+Shift+P)",
    perfOn: "Быстрый режим вкл.", perfOff: "Быстрый режим выкл.", perfTitle: "Оптимизирует отрисовку больших данных", fix: "Исправить JSON", fixing: "Исправление...",
    fixTitle: "Автоматически исправить неверный JSON (Ctrl+Shift+X)", clear: "Очистить", clearTitle: "Очистить редактор (Ctrl+L)", import: "Импорт", export: "Экспорт",
  },
  aria: { moreTools: "Другие инструменты", mobileNav: "Мобильная навигация", toggleNav: "Показать или скрыть меню навигации" },
};
