import type { StringTable } from "./locales";

export const ja: StringTable = {
  home: "Vellumtide ホーム",
  tabs: { viewOptions: "表示オプション", tree: "ツリー", graph: "グラフ", node: "ノード", table: "テーブル", text: "テキスト", stats: "統計", jq: "JQ フィルター" },
  nav: {
    tools: "ツールナビゲーション", viewer: "ビューア", diff: "差分", diffTitle: "構造的な JSON 差分", schema: "スキーマ", types: "型",
    more: "その他", moreTools: "その他のツール", menu: "メニュー", account: "アカウント",
  },
  more: {
    encoderDecoder: "エンコーダー/デコーダー", jwtDecoder: "JWT デコーダー", textCompare: "テキスト比較", difference: "差分",
    validateSchema: "スキーマ検証", compare: "比較", compareView: "比較ビュー",
  },
  settings: {
    title: "ワークスペース設定", open: "設定を開く", appearance: "外観", appearanceToLight: "ライトモードに切り替え", appearanceToDark: "ダークモードに切り替え",
    compactMode: "コンパクトツールバー", compactModeOn: "操作ボタンのラベルを隠す", compactModeOff: "操作ボタンのラベルを表示",
    dualMode: "デュアルモード", dualModeOn: "選択したビューの横にテキスト", dualModeOff: "一度に一つのビューを表示",
    font: "エディターのフォント", language: "言語",
  },
  actions: {
    paste: "貼り付け", pasteTitle: "クリップボードから貼り付け (Ctrl+V)", copy: "コピー", beautify: "整形", beautifyTitle: "JSON を整形 (Ctrl+Shift+B)",
    minify: "圧縮", minifyTitle: "JSON を圧縮 (Ctrl+Shift+M)", stringify: "文字列化",
    stringifyTitle: "JSON をエスケープした JSON 文字列に変換 (Ctrl+Shift+Y)", parse: "解析", parseTitle: "JSON 文字列を展開 (Ctrl+Shift+P)",
    perfOn: "高速表示オン", perfOff: "高速表示オフ", perfTitle: "大きなデータの描画を最適化", fix: "JSON を修復", fixing: "修復中...",
    fixTitle: "不正な JSON を自動で修復 (Ctrl+Shift+X)", clear: "クリア", clearTitle: "エディターをクリア (Ctrl+L)", import: "インポート", export: "エクスポート",
  },
  aria: { moreTools: "その他のツール", mobileNav: "モバイルナビゲーション", toggleNav: "ナビゲーションメニューの切り替え" },
};
