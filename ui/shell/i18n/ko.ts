import type { StringTable } from "./locales";

export const ko: StringTable = {
  home: "Vellumtide 홈",
  tabs: { viewOptions: "보기 옵션", tree: "트리", graph: "그래프", node: "노드", table: "테이블", text: "텍스트", stats: "통계", jq: "JQ 필터" },
  nav: {
    tools: "도구 탐색", viewer: "뷰어", diff: "비교", diffTitle: "구조적 JSON 비교", schema: "스키마", types: "타입",
    more: "더 보기", moreTools: "더 많은 도구", menu: "메뉴", account: "계정",
  },
  more: {
    encoderDecoder: "인코더/디코더", jwtDecoder: "JWT 디코더", textCompare: "텍스트 비교", difference: "차이점",
    validateSchema: "스키마 검증", compare: "비교", compareView: "비교 보기",
  },
  settings: {
    title: "작업 공간 설정", open: "설정 열기", appearance: "모양", appearanceToLight: "라이트 모드로 전환", appearanceToDark: "다크 모드로 전환",
    compactMode: "간결한 도구 모음", compactModeOn: "작업 버튼 이름 숨기기", compactModeOff: "작업 버튼 이름 표시",
    dualMode: "듀얼 모드", dualModeOn: "선택한 보기 옆에 텍스트", dualModeOff: "한 번에 하나의 보기만 표시",
    font: "편집기 글꼴", language: "언어",
  },
  actions: {
    paste: "붙여넣기", pasteTitle: "클립보드에서 붙여넣기 (Ctrl+V)", copy: "복사", beautify: "정리", beautifyTitle: "JSON 서식 지정 (Ctrl+Shift+B)",
    minify: "압축", minifyTitle: "JSON 압축 (Ctrl+Shift+M)", stringify: "문자열화",
    stringifyTitle: "JSON을 이스케이프된 JSON 문자열로 변환 (Ctrl+Shift+Y)", parse: "파싱", parseTitle: "JSON 문자열 풀기 (Ctrl+Shift+P)",
    perfOn: "성능 모드 켬", perfOff: "성능 모드 끔", perfTitle: "대용량 데이터의 렌더링 최적화", fix: "JSON 수정", fixing: "수정 중...",
    fixTitle: "잘못된 JSON 자동 수정 (Ctrl+Shift+X)", clear: "지우기", clearTitle: "편집기 지우기 (Ctrl+L)", import: "가져오기", export: "내보내기",
  },
  aria: { moreTools: "더 많은 도구", mobileNav: "모바일 탐색", toggleNav: "탐색 메뉴 전환" },
};
