// The one store of what several parts of the interface share: preferences, theme, locale,
// the current route, the workspace's tabs and commands and its document state, whether a
// first-run introduction is up, manual update checks asked for, and the program's rules.
// Components read it through selectors (`useAppStore((s) => s.theme)`); each slice lives in
// its own module.

import { create } from "zustand";

import { createDocumentSlice, type DocumentSlice } from "./document";
import { createIntroductionsSlice, type IntroductionsSlice } from "./introductions";
import { createLocaleSlice, type LocaleSlice } from "./locale";
import { createPreferencesSlice, type PreferencesSlice } from "./preferences";
import { createRouteSlice, type RouteSlice } from "./route";
import { createRulesSlice, type RulesSlice } from "./rules";
import { createThemeSlice, type ThemeSlice } from "./theme";
import { createUpdatesSlice, type UpdatesSlice } from "./updates";
import { createWorkspaceSlice, type WorkspaceSlice } from "./workspace";

export type AppState = PreferencesSlice & ThemeSlice & LocaleSlice & RouteSlice & WorkspaceSlice & DocumentSlice & IntroductionsSlice & UpdatesSlice & RulesSlice;

export const useAppStore = create<AppState>()((...store) => ({
  ...createPreferencesSlice(...store),
  ...createThemeSlice(...store),
  ...createLocaleSlice(...store),
  ...createRouteSlice(...store),
  ...createWorkspaceSlice(...store),
  ...createDocumentSlice(...store),
  ...createIntroductionsSlice(...store),
  ...createUpdatesSlice(...store),
  ...createRulesSlice(...store),
}));
