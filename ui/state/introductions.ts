// The first-run introductions: the guided tour and the what's-new notice. While one of them
// runs or is due, news found by the automatic update check waits, so that two modal layers
// never stack over the workspace. The tour asks the header for what its steps point at here.

import type { Slice } from "./slice";

/** What a tour step asks the page to show before it is shown. */
export type TourOpens = "tree" | "settings" | "more";

export interface IntroductionsSlice {
  tourRunning: boolean;
  noticeDue: boolean; // from the moment the notice is scheduled until it is closed
  toursEnded: number; // grows each time a tour ends
  tourAsks: { opens: TourOpens; serial: number } | null; // the header's latest ask, numbered so a repeat is heard
  setTourRunning(running: boolean): void;
  setNoticeDue(due: boolean): void;
  endedTour(): void;
  askForTour(opens: TourOpens): void;
}

export const createIntroductionsSlice: Slice<IntroductionsSlice> = (set, get) => ({
  tourRunning: false,
  noticeDue: false,
  toursEnded: 0,
  tourAsks: null,
  setTourRunning: (tourRunning) => set({ tourRunning }),
  setNoticeDue: (noticeDue) => set({ noticeDue }),
  endedTour: () => set((state) => ({ toursEnded: state.toursEnded + 1 })),
  askForTour(opens) {
    if (opens !== "tree") return set((state) => ({ tourAsks: { opens, serial: (state.tourAsks?.serial ?? 0) + 1 } }));
    // The workspace shows the tree at once, without a parse (the last parsed value stays).
    if (get().workspaceCommands === null) return;
    get().showViewType("tree");
    get().showTab("viewer");
  },
});

export const selectIntroducing = (state: IntroductionsSlice): boolean => state.tourRunning || state.noticeDue;
