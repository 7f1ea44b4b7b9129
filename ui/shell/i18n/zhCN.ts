import type { StringTable } from "./locales";

export const zhCN: StringTable = {
  home: "Vellumtide 首页",
  tabs: { viewOptions: "视图选项", tree: "树形", graph: "图形", node: "节点", table: "表格", text: "文本", stats: "统计", jq: "JQ 过滤" },
  nav: {
    tools: "工具导航", viewer: "查看器", diff: "对比", diffTitle: "结构化 JSON 对比", schema: "Schema", types: "类型",
    more: "更多", moreTools: "更多工具", menu: "菜单", account: "账户",
  },
  more: {
    encoderDecoder: "编码/解码", jwtDecoder: "JWT 解码器", textCompare: "文本对比", difference: "差异",
    validateSchema: "校验 Schema", compare: "比较", compareView: "对比视图",
  },
  settings: {
    title: "工作区设置", open: "打开设置", appearance: "外观", appearanceToLight: "切换到浅色模式", appearanceToDark: "切换到深色模式",
    compactMode: "紧凑工具栏", compactModeOn: "隐藏操作按钮文字", compactModeOff: "显示操作按钮文字",
    dualMode: "双栏模式", dualModeOn: "文本显示在所选视图旁", dualModeOff: "一次只显示一个视图",
    font: "编辑器字体", language: "语言",
  },
  actions: {
    paste: "粘贴", pasteTitle: "从剪贴板粘贴 (Ctrl+V)", copy: "复制", beautify: "美化", beautifyTitle: "格式化 JSON (Ctrl+Shift+B)",
    minify: "压缩", minifyTitle: "压缩 JSON (Ctrl+Shift+M)", stringify: "转为字符串",
    stringifyTitle: "将 JSON 转换为转义的 JSON 字符串 (Ctrl+Shift+Y)", parse: "解析", parseTitle: "展开 JSON 字符串 (Ctrl+Shift+P)",
    perfOn: "性能模式开", perfOff: "性能模式关", perfTitle: "为大型数据优化渲染", fix: "修复 JSON", fixing: "正在修复...",
    fixTitle: "自动修复无效的 JSON (Ctrl+Shift+X)", clear: "清空", clearTitle: "清空编辑器 (Ctrl+L)", import: "导入", export: "导出",
  },
  aria: { moreTools: "更多工具", mobileNav: "移动导航", toggleNav: "切换导航菜单" },
};
