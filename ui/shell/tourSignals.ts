// Signals the guided tour sends to the header.
export const TOUR_OPEN_MORE_EVENT = "vellumtide-tour-open-more";
export const TOUR_OPEN_SETTINGS_EVENT = "vellumtide-tour-open-settings";
