// The program's rules, asked of the host once at start; the first render waits for them.

import type { ProgramRules } from "../bridge/rules";
import type { Slice } from "./slice";

export interface RulesSlice {
  rules: ProgramRules | null;
  setRules(rules: ProgramRules): void;
}

export const createRulesSlice: Slice<RulesSlice> = (set) => ({
  rules: null,
  setRules: (rules) => set({ rules }),
});

export function selectRules(state: RulesSlice): ProgramRules {
  if (state.rules === null) throw new Error("The program's rules were read before they arrived.");
  return state.rules;
}
