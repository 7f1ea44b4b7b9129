// The first-run introductions: the guided tour and the what's-new notice. While one of them
// runs or is due, news found by the automatic update check waits, so that two modal layers
// never stack over the workspace.

import type { Slice } from "./slice";

export interface IntroductionsSlice {
  tourRunning: boolean;
  noticeDue: boolean; // from the moment the notice is scheduled until it is closed
  setTourRunning(running: boolean): void;
  setNoticeDue(due: boolean): void;
}

export const createIntroductionsSlice: Slice<IntroductionsSlice> = (set) => ({
  tourRunning: false,
  noticeDue: false,
  setTourRunning: (tourRunning) => set({ tourRunning }),
  setNoticeDue: (noticeDue) => set({ noticeDue }),
});

export const selectIntroducing = (state: IntroductionsSlice): boolean => state.tourRunning || state.noticeDue;
