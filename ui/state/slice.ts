import type { StateCreator } from "zustand";

import type { AppState } from "./store";

/** A part of the one store: it sees the whole state and adds its own members. */
export type Slice<T> = StateCreator<AppState, [], [], T>;
