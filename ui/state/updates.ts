// Manual update checks asked for by the menu, the keys or the settings panel; the update
// dialog answers each new number.

import type { Slice } from "./slice";

export interface UpdatesSlice {
  updateCheckRequests: number;
  requestUpdateCheck(): void;
}

export const createUpdatesSlice: Slice<UpdatesSlice> = (set) => ({
  updateCheckRequests: 0,
  requestUpdateCheck: () => set((state) => ({ updateCheckRequests: state.updateCheckRequests + 1 })),
});
