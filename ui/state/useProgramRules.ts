import type { ProgramRules } from "../bridge/rules";
import { selectRules } from "./rules";
import { useAppStore } from "./store";

/** The program's rules; they are in the store before the first render. */
export const useProgramRules = (): ProgramRules => useAppStore(selectRules);
