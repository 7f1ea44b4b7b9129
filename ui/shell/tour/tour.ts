// Runs the guided tour over the workspace with driver.js; whenever it ends it is marked done.
import "driver.js/dist/driver.css";
import "./tour.css";

import { driver, type Driver, type DriveStep } from "driver.js";

import { useAppStore } from "../../state/store";
import { writeKey } from "../storage";
import { findTarget, stepsForNow, type TourStep } from "./tourSteps";

export const TOUR_DONE_KEY = "vellumtide-tour-completed-v3";

let running: Driver | null = null;

function afterTwoFrames(task: () => void): void {
  requestAnimationFrame(() => requestAnimationFrame(task));
}

function toDriveStep(step: TourStep): DriveStep {
  const popover = { title: step.title, description: step.description, side: step.side, align: step.align };
  if (step.targets.length === 0) return { popover };
  // Looked up when the step is shown: some targets appear only after the step's signal.
  return { element: () => findTarget(step) as Element, popover };
}

// How long a step waits for what its signal opens (a panel may first load its code).
const TARGET_WAIT_MS = 3000;

// A step that asks for something is shown once the page has drawn it: its target is there
// (or the wait is over) and two more frames have settled its place.
function showStep(tour: Driver, steps: TourStep[], index: number): void {
  const step = steps[index];
  if (step?.shows === undefined) return tour.moveTo(index);
  useAppStore.getState().askForTour(step.shows);
  const giveUpAt = performance.now() + TARGET_WAIT_MS;
  const showWhenDrawn = () => {
    if (!tour.isActive()) return;
    if (step.targets.length > 0 && findTarget(step) === undefined && performance.now() < giveUpAt) {
      requestAnimationFrame(showWhenDrawn);
      return;
    }
    afterTwoFrames(() => {
      if (tour.isActive()) tour.moveTo(index);
    });
  };
  requestAnimationFrame(showWhenDrawn);
}

function markDone(): void {
  writeKey(TOUR_DONE_KEY, "true");
  useAppStore.getState().endedTour();
}

/** Ends a running tour and starts again from the first step. */
export function startTour(): void {
  endTour();
  const steps = stepsForNow();
  const tour: Driver = driver({
    steps: steps.map(toDriveStep),
    animate: true,
    allowClose: true,
    allowKeyboardControl: true,
    overlayColor: "#000",
    overlayOpacity: 0.5,
    stagePadding: 6,
    stageRadius: 8,
    showProgress: true,
    progressText: "{{current}} of {{total}}",
    showButtons: ["next", "previous", "close"],
    nextBtnText: "Next →",
    prevBtnText: "← Back",
    doneBtnText: "Done ✓",
    popoverClass: "vellumtide-tour",
    onNextClick: () => {
      const index = tour.getActiveIndex() ?? 0;
      if (index >= steps.length - 1) tour.destroy();
      else showStep(tour, steps, index + 1);
    },
    onPrevClick: () => {
      const index = tour.getActiveIndex() ?? 0;
      if (index > 0) showStep(tour, steps, index - 1);
    },
    // Panels a step opened may still be settling: place the highlight again.
    onHighlighted: () => afterTwoFrames(() => tour.isActive() && tour.refresh()),
    onDestroyed: () => {
      if (running === tour) {
        running = null;
        useAppStore.getState().setTourRunning(false);
      }
      markDone();
    },
  });
  running = tour;
  useAppStore.getState().setTourRunning(true);
  tour.drive(0);
}

/** Ends the tour if one runs (it then counts as done). */
export function endTour(): void {
  const tour = running;
  running = null;
  useAppStore.getState().setTourRunning(false);
  if (tour?.isActive()) tour.destroy();
}
