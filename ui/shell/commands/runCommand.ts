import { useAppStore } from "../../state/store";
import type { Command } from "./commandTable";
import { findCommand } from "./commandTable";

/** Whether the command applies now: workspace commands only while the viewer page is shown. */
export function isAvailable(command: Command): boolean {
  return command.when === "window" || useAppStore.getState().workspaceCommands !== null;
}

export function run(command: Command): void {
  if (command.when === "window") return command.run();
  const workspace = useAppStore.getState().workspaceCommands;
  if (workspace !== null) command.run(workspace);
}

/** Runs the command named; one that does not apply now does nothing. */
export function runCommand(id: string): void {
  const command = findCommand(id);
  if (command === undefined) throw new Error(`No command ${id}`);
  run(command);
}
